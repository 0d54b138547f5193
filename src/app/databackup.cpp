/*
 * The backup window shows the last backup from the settings row, lets the user pick a folder and,
 * after confirmation, copies the database file there. BackBtnClick validates the folder and
 * confirms, then copyDatabaseTo disables the buttons and holds writes through db::LongWork while
 * checkedCopy runs. checkedCopy checks the tables on the program's connection, then the pages on a
 * worker thread with the bar following it, and only then copies. m_cancelled is set by the
 * dialog's rejection and read at each step, so 取消 during the check stops the work without writing
 * anything.
 */
#include "app/databackup.h"

#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/long_work.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"
#include "platform/text/entry_text.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/file_dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <thread>

namespace polan {
namespace {
const QString Hint = QStringLiteral("提示");
} // namespace

QString backupFileName(const QDate &day)
{
    // The name holds only the day, so a second backup on the same day replaces the first in the
    // same folder.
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

    connect(this, &QDialog::rejected, this, [this] { m_cancelled = true; });
    onClick(PathSearchBtn, [this] { PathSearchBtnClick(); });
    onClick(BackBtn, [this] { BackBtnClick(); });
}

void Tfrmdatabackup::FormShow()
{
    const BackupRecord last = lastBackup(DM->UniCon1);
    // Without a recorded folder, the default is the backup subfolder of the program folder.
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
    // Trimmed, so an entry of only spaces counts as empty.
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
    // Checked before the failure text, because a cancelled run also returns an empty failure and
    // would otherwise show the success message.
    if (m_cancelled)
        return; // 取消 before the copy began: the window has closed and nothing was written
    if (!failure.isEmpty()) {
        ui::messageBox(QStringLiteral("备份失败！\n") + failure, Hint, ui::Icon::Error);
        return;
    }
    ui::messageBox(QStringLiteral("数据已成功备份为〖") + target + QStringLiteral("〗文件！"), Hint, ui::Icon::Information);
    accept();
}

QString Tfrmdatabackup::copyDatabaseTo(const QString &target, const QString &folder, const QDateTime &now)
{
    // Reset at the start of each run, so an earlier rejection does not count against this one.
    m_cancelled = false;
    setWorking(true);
    QString failure;
    {
        const db::LongWork work(DM->UniCon1); // nothing written to the file while it is copied
        failure = checkedCopy(target);
    }
    setWorking(false);
    // Recorded only once the backup is in place, so a backup that failed or was cut
    // short never shows as made.
    if (failure.isEmpty() && !m_cancelled)
        recordBackup(DM->UniCon1, folder, now);
    return failure;
}

QString Tfrmdatabackup::checkedCopy(const QString &target)
{
    const QString source = programFolder() + DatabaseFileName;
    // The bar's total is twice this size: the page check fills the first half and the copy the
    // second. For a 10 MB file, the check moves the bar from 0 to 10 of 20 and the copy from 10 to
    // 20.
    const qint64 bytes = QFileInfo(source).size();
    try {
        // The cheap schema check runs first; when it finds a problem, the page check is never
        // started.
        DatabaseProblem problem = checkTables(DM->UniCon1, DatabaseFileName);
        if (!problem.found()) {
            // On a connection of its own, as at start-up: the register's cache keeps its pages.
            const PageCheckRun pages(source, DatabaseKey, DatabaseFileName);
            if (!followCheck(pages, bytes))
                return {};
            problem = pages.problem();
        }
        if (problem.found()) {
            return DatabaseProblem{problem.what
                                       + QStringLiteral("损坏的文件不能备份，以免它替换完好的备份。"
                                                        "请用“数据维护→数据恢复”从以前的备份恢复数据。"),
                                   problem.detail}
                .text();
        }
        CancelBtn->setEnabled(false); // a copy begun is seen through
        ui::BusyCursor busy;
        copyFileReplacing(source, target, [&](qint64 copied) { followProgress(bytes + copied, 2 * bytes); });
    } catch (const Error &e) {
        // Errors from either check or from the copy become the failure text shown to the user.
        return e.text();
    }
    return {};
}

bool Tfrmdatabackup::followCheck(const PageCheckRun &pages, qint64 fileBytes)
{
    // Events are let through at least once: a 取消 pressed before the check ended counts.
    for (;;) {
        followProgress(pages.bytesRead(), 2 * fileBytes);
        QCoreApplication::processEvents(); // hears 取消
        if (m_cancelled)
            return false;
        // Tested after the events, so a 取消 pressed during the last interval still stops the work.
        if (pages.finished())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Snaps the bar to the end of the check's half, since the count of bytes read may stop short
    // of the file size.
    followProgress(fileBytes, 2 * fileBytes);
    return true;
}

void Tfrmdatabackup::setWorking(bool working)
{
    BackBtn->setEnabled(!working);
    PathSearchBtn->setEnabled(!working);
    // Re-enabled in both states, because checkedCopy turns it off once the copy begins.
    CancelBtn->setEnabled(true);
}

} // namespace polan
