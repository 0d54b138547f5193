#include "platform/ui/save_file.h"

#include <QFileDialog>
#include <QFileInfo>

namespace polan::ui {
namespace {

SaveFileHandler &handler()
{
    static SaveFileHandler h;
    return h;
}

} // namespace

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &defaultSuffix)
{
    QString name = handler() ? handler()(caption, filter) : QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    // The desktop's dialog may return a name as typed, so the suffix is completed here
    // for every chooser alike.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}

void setSaveFileHandler(SaveFileHandler handler_) { handler() = std::move(handler_); }

} // namespace polan::ui
