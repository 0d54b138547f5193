#pragma once
// The folder and open-file dialogs. Tests replace them with a script so that no test
// ever waits for a dialog; an empty answer means the user cancelled.
#include <QString>
#include <functional>

class QWidget;

namespace polan::ui {

struct FileDialogRequest
{
    QWidget *parent = nullptr;
    QString title;
    QString startFolder;
    QString filter; // open-file dialogs only, e.g. "备份数据库文件(*.bak)|*.bak"
};

using FileDialogHandler = std::function<QString(const FileDialogRequest &)>;

// The chosen folder as the system gives it (no trailing '/' but for the root), or "".
QString chooseFolder(const FileDialogRequest &request);
// The chosen file's full path, or "".
QString chooseOpenFile(const FileDialogRequest &request);

// Replace the real dialogs (tests); an empty handler restores them.
void setFolderChooser(FileDialogHandler handler);
void setOpenFileChooser(FileDialogHandler handler);

} // namespace polan::ui
