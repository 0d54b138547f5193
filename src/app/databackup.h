#pragma once
// Backup: copies the database file into a chosen folder as one file per day.
#include "app/database_check.h"
#include "app/maintenance_window.h"
#include "app/store/maintenance.h"

#include <QDate>
#include <QDateTime>

namespace polan {

// "velmar" + the day as yyyymmdd + ".bak"
QString backupFileName(const QDate &day);

class Tfrmdatabackup : public FileMaintenanceWindow
{
    Q_OBJECT
public:
    explicit Tfrmdatabackup(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void PathSearchBtnClick();
    void BackBtnClick();
    // Checks the database, copies it to the target and then records the backup in the
    // settings row; returns why it failed, empty on success or when 取消 stopped it.
    QString copyDatabaseTo(const QString &target, const QString &folder, const QDateTime &now);
    QString checkedCopy(const QString &target);
    // Waits for the check with the bar following it; false once 取消 was pressed.
    bool followCheck(const PageCheckRun &pages, qint64 fileBytes);
    // Buttons while the work runs: only 取消, and only until the copy begins.
    void setWorking(bool working);

    QLineEdit *BackPathEdt;
    QLabel *Lbllastback;
    bool m_cancelled = false;
};

} // namespace polan
