#pragma once
// Backup: copies the database file into a chosen folder as one file per day.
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
    // settings row; returns why it failed, empty on success.
    QString copyDatabaseTo(const QString &target, const QString &folder, const QDateTime &now);

    QLineEdit *BackPathEdt;
    QLabel *Lbllastback;
};

} // namespace polan
