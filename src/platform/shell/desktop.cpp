#include "platform/shell/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace polan::shell {
namespace {
OpenHandler &openHandler()
{
    static OpenHandler h;
    return h;
}
StartHandler &startHandler()
{
    static StartHandler h;
    return h;
}
} // namespace

bool openWithDesktop(const QString &pathOrAddress)
{
    if (openHandler())
        return openHandler()(pathOrAddress);
    const QUrl url = QFileInfo::exists(pathOrAddress) ? QUrl::fromLocalFile(pathOrAddress)
                                                      : QUrl::fromUserInput(pathOrAddress);
    return QDesktopServices::openUrl(url);
}

bool startFirstAvailable(const QStringList &programs)
{
    for (const QString &program : programs) {
        if (startHandler()) {
            if (startHandler()(program))
                return true;
            continue;
        }
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return true;
    }
    return false;
}

void setOpenHandler(OpenHandler handler) { openHandler() = std::move(handler); }
void setStartHandler(StartHandler handler) { startHandler() = std::move(handler); }

} // namespace polan::shell
