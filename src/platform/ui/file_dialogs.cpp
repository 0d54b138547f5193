/*
 * Sends each dialog call to a replaceable handler kept in a function-local static, and falls back
 * to QFileDialog when that handler is empty. Before the real open-file dialog is shown, the filter
 * is converted from the program's "description|pattern" form.
 */
#include "platform/ui/file_dialogs.h"

#include <QFileDialog>

namespace polan::ui {
namespace {
FileDialogHandler &folderChooser()
{
    static FileDialogHandler h;
    return h;
}

FileDialogHandler &openFileChooser()
{
    static FileDialogHandler h;
    return h;
}

// "描述|模式" as the program writes its filters becomes Qt's "描述 (模式)".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A filter without exactly one '|', including the empty one, passes unchanged; "备份|*.bak"
    // becomes "备份 (*.bak)".
    if (parts.size() != 2)
        return filter;
    return parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')');
}
} // namespace

QString chooseFolder(const FileDialogRequest &request)
{
    if (folderChooser())
        return folderChooser()(request);
    return QFileDialog::getExistingDirectory(request.parent, request.title, request.startFolder);
}

QString chooseOpenFile(const FileDialogRequest &request)
{
    if (openFileChooser())
        return openFileChooser()(request);
    // Only the real dialog gets the converted filter; a handler sees request.filter as written.
    return QFileDialog::getOpenFileName(request.parent, request.title, request.startFolder, qtFilter(request.filter));
}

void setFolderChooser(FileDialogHandler handler) { folderChooser() = std::move(handler); }
void setOpenFileChooser(FileDialogHandler handler) { openFileChooser() = std::move(handler); }

} // namespace polan::ui
