/*
 * Restores the database from a chosen backup file. BackBtnClick refuses an empty path, a path
 * without VE in it, or the database file itself, and then asks for confirmation. With the buttons
 * off and the connection held by LongWork, it has DatabaseRestore check the file and replace the
 * database, getting back the path of the safety copy. On success it shows that path, closes, and
 * terminates the application so the next login reads the restored data.
 */
#include "app/datarestore.h"

#include "app/database_restore.h"
#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/long_work.h"
#include "platform/shell/program_folder.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/file_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace polan {
namespace {
const QString Hint = QStringLiteral("提示");

// Disables the given buttons for its lifetime and re-enables all of them in its destructor, so
// they come back on early returns and exceptions too. Copying is deleted so that no second object
// re-enables the buttons while the first still holds them.
class ButtonsOff
{
public:
    explicit ButtonsOff(std::initializer_list<QPushButton *> buttons) : m_buttons(buttons)
    {
        for (QPushButton *button : m_buttons)
            button->setEnabled(false);
    }
    ~ButtonsOff()
    {
        for (QPushButton *button : m_buttons)
            button->setEnabled(true);
    }
    ButtonsOff(const ButtonsOff &) = delete;
    ButtonsOff &operator=(const ButtonsOff &) = delete;

private:
    QVector<QPushButton *> m_buttons;
};
} // namespace

Tfrmdatarestore::Tfrmdatarestore(QWidget *parent)
    : FileMaintenanceWindow(QStringLiteral("数据恢复"), "frmdatarestore", "RestorePathEdt",
                            QStringLiteral("请选择一个要恢复的数据库文件："), true, QStringLiteral("恢复(&R)"), parent),
      RestorePathEdt(pathEdit())
{
    auto *warning = new QLabel(QStringLiteral("数据恢复是不可逆的，请谨慎操作！恢复前，软件将自动备份一次数据。"), this);
    warning->setStyleSheet(QStringLiteral("color: #c00000;"));
    addNote(warning);

    onClick(PathSearchBtn, [this] { PathSearchBtnClick(); });
    onClick(BackBtn, [this] { BackBtnClick(); });
}

void Tfrmdatarestore::PathSearchBtnClick()
{
    // The dialog opens in the backup subfolder of the program folder and offers *.bak files. A
    // cancelled dialog returns an empty string and leaves the path as it was.
    const QString file = ui::chooseOpenFile({this, QStringLiteral("打开"), programFolder() + QStringLiteral("backup/"),
                                             QStringLiteral("备份数据库文件(*.bak)|*.bak")});
    if (!file.isEmpty())
        RestorePathEdt->setText(file);
}

void Tfrmdatarestore::BackBtnClick()
{
    const QString file = trimmedEntry(RestorePathEdt->text());
    if (file.isEmpty()) {
        refuse(QStringLiteral("选择要恢复的备份数据文件！"), Hint, ui::Icon::Warning);
        return;
    }
    // toUpper makes the test ignore case: "ve" anywhere in the path, folder names included, lets
    // the file through.
    if (CountOccurrences(file.toUpper(), QStringLiteral("VE")) == 0) {
        refuse(QStringLiteral("准备恢复的备份数据文件可能不合法，不能恢复！"), Hint, ui::Icon::Error);
        return;
    }
    if (isDatabaseInUse(file)) {
        refuse(DatabaseInUseText, Hint, ui::Icon::Error);
        return;
    }
    if (!confirmed(QStringLiteral("恢复数据将导致现在的数据文件被覆盖，确认吗？")))
        return;

    // The busy cursor, ButtonsOff and LongWork all end when the lambda returns. That happens
    // before any message box appears, so the buttons are enabled again when the user reads the
    // result.
    const std::optional<QString> safetyCopy = [&]() -> std::optional<QString> {
        ui::BusyCursor busy;
        // Nothing here can be pressed while the files are copied and checked.
        const ButtonsOff off({BackBtn, CancelBtn, PathSearchBtn});
        const db::LongWork work(DM->UniCon1); // the file is replaced under the connection
        DatabaseRestore restore(DM->UniCon1, file, [this](qint64 done, qint64 total) { followProgress(done, total); });
        // A file that is not a program database yields no value, which is reported with
        // NotABackupText.
        if (!restore.holdsProgramDatabase())
            return std::nullopt;
        return restore.replaceDatabase(QDate::currentDate());
    }();
    if (!safetyCopy) {
        refuse(NotABackupText, Hint, ui::Icon::Error);
        return;
    }
    ui::messageBox(QStringLiteral("数据恢复成功！请重新登陆软件。。。为保证您的数据安全，软件在恢复数据前\n\n"
                                  "已备份了一次数据，存放在：")
                       + *safetyCopy,
                   Hint, ui::Icon::Information);
    accept();
    // accept runs first, and then the application terminates with exit code 0, so the user must
    // log in again.
    ui::terminateApplication(0);
}

} // namespace polan
