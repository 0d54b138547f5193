/*
 * Builds the save dialog's starting path from the documents folder and a dated name with unfit
 * characters replaced. It then asks either the test handler or QFileDialog for a name, and adds
 * the default suffix when the name has none.
 */
#include "platform/ui/save_file.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace polan::ui {
namespace {

SaveFileHandler &handler()
{
    static SaveFileHandler h;
    return h;
}

QString offeredName(const QString &what, const QString &suffix)
{
    // Matches path separators, the other characters Windows forbids and control characters; for
    // example what "A/B:C" with suffix "csv" gives "A_B_C-<today>.csv".
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString name = what;
    name.replace(unfit, QStringLiteral("_"));
    return name + QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('.') + suffix;
}

} // namespace

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // falls back to home.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QDir::homePath();
    return folder;
}

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &filter, const QString &defaultSuffix,
                       const QString &what)
{
    const FileDialogRequest request{parent, caption,
                                    documentsFolder() + QLatin1Char('/') + offeredName(what, defaultSuffix), filter};
    QString name = handler() ? handler()(request)
                             : QFileDialog::getSaveFileName(parent, caption, request.startFolder, filter);
    // The desktop's dialog may return a name as typed, so the suffix is completed here
    // for every chooser alike.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}

void setSaveFileHandler(SaveFileHandler handler_) { handler() = std::move(handler_); }

} // namespace polan::ui
