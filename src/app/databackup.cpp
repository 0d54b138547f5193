#include "app/databackup.h"

#include "app/database_check.h"
#include "app/vmdata.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/file_dialogs.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace polan {
namespace {
const QString Hint = QStringLiteral("提示");
} // namespace

QString backupFileName(const QDate &day)
{
    return QStringLiteral("velmar") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".bak");
}

Tfrmdatabackup::Tfrmdatabackup(QWidget *parent)
    : FileMaintenanceWindow(QStringLiteral("数据备份"), "frmdatabackup", "BackPathEdt", QStringLiteral("备份路径："),
                            false, QStringLiteral("备份(&S)"), parent),
      BackPathEdt(pathEdit()), Lbllastback(new QLabel(this))
{
    Lbllastback->setObjectName(QStringLiteral("Lbllastback"));
    auto *lastBackup = new QWidget(this);
    auto *row = new QHBoxLayout(lastBackup);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("上次备份数据时间："), lastBackup));
    row->addWidget(Lbllastback, 1);
    addNote(lastBackup);

    onClick(PathSearchBtn, [this] { PathSearchBtnClick(); });
    onClick(BackBtn, [this] { BackBtnClick(); });
}

void Tfrmdatabackup::FormShow()
{
    const BackupRecord last = lastBackup(DM->UniCon1);
    BackPathEdt->setText(last.folder == NoBackupFolderMarker ? programFolder() + QStringLiteral("backup/") : last.folder);
    Lbllastback->setText(last.lastTime.isEmpty() ? QStringLiteral("暂时还未备份过数据") : last.lastTime);
}

void Tfrmdatabackup::PathSearchBtnClick()
{
    const QString folder = ui::chooseFolder({this, QStringLiteral("选择备份路径"), BackPathEdt->text(), {}});
    if (folder.isEmpty())
        return;
    // The root already ends in the separator.
    BackPathEdt->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

void Tfrmdatabackup::BackBtnClick()
{
    const QString folder = trimmedEntry(BackPathEdt->text());
    if (folder.isEmpty()) {
        refuse(QStringLiteral("请选择数据备份路径！"), Hint, ui::Icon::Information);
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        refuse(QStringLiteral("存放备份文件的目标文件夹不存在！"), QStringLiteral("请检查"), ui::Icon::Warning);
        return;
    }
    if (!confirmed(QStringLiteral("确实要备份数据吗？")))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString target = folder + backupFileName(now.date());
    const QString failure = copyDatabaseTo(target, folder, now);
    if (!failure.isEmpty()) {
        ui::messageBox(QStringLiteral("备份失败！\n") + failure, Hint, ui::Icon::Error);
        return;
    }
    ui::messageBox(QStringLiteral("数据已成功备份为〖") + target + QStringLiteral("〗文件！"), Hint, ui::Icon::Information);
    accept();
}

QString Tfrmdatabackup::copyDatabaseTo(const QString &target, const QString &folder, const QDateTime &now)
{
    ui::BusyCursor busy;
    try {
        const DatabaseProblem problem = checkDatabase(DM->UniCon1, DatabaseFileName);
        if (problem.found()) {
            return DatabaseProblem{problem.what
                                       + QStringLiteral("损坏的文件不能备份，以免它替换完好的备份。"
                                                        "请用“数据维护→数据恢复”从以前的备份恢复数据。"),
                                   problem.detail}
                .text();
        }
        showProgress();
        copyFileReplacing(programFolder() + DatabaseFileName, target);
    } catch (const Error &e) {
        return e.text();
    }
    // Recorded only once the backup is in place, so a backup that failed or was cut
    // short never shows as made.
    recordBackup(DM->UniCon1, folder, now);
    return {};
}

} // namespace polan
