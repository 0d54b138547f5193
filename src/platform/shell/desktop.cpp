#include "platform/shell/desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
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
// The program a desktop entry starts ("Exec=libreoffice --calc %U" -> libreoffice).
QString programOf(const QString &entryPath)
{
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1String("Exec="))) {
            const QStringList words = QProcess::splitCommand(line.mid(5));
            return words.isEmpty() ? QString() : words.first();
        }
    }
    return QString();
}

// Whether the desktop has a program for the file's type whose executable is there. The
// opener itself cannot say: it reports success as soon as it starts, before it looks.
bool hasProgramFor(const QString &path)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query.waitForFinished() || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    const QString entryName = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (entryName.isEmpty())
        return false;
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryName);
    const QString program = entry.isEmpty() ? QString() : programOf(entry);
    return !program.isEmpty() && !QStandardPaths::findExecutable(program).isEmpty();
}
} // namespace

bool openWithDesktop(const QString &pathOrAddress)
{
    if (openHandler())
        return openHandler()(pathOrAddress);
    if (!QFileInfo::exists(pathOrAddress))
        return QDesktopServices::openUrl(QUrl::fromUserInput(pathOrAddress));
    // The same tool that named the program hands it the file.
    return hasProgramFor(pathOrAddress) && QProcess::startDetached(QStringLiteral("xdg-open"), {pathOrAddress});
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
