#pragma once
// Restore: puts a chosen backup in place of the database file, after a safety copy of
// the current one, and ends the program so the user logs in to the restored data.
#include "app/maintenance_window.h"

namespace polan {

inline const QString NotABackupText = QStringLiteral("所选文件不是本软件的备份数据文件，不能恢复！");
inline const QString DatabaseInUseText = QStringLiteral(
    "所选文件就是软件正在使用的数据库文件“velmar.mdb”，不能用它恢复！"
    "请选择一个备份文件（备份文件夹中的 velmar年月日.bak）。");

class Tfrmdatarestore : public FileMaintenanceWindow
{
    Q_OBJECT
public:
    explicit Tfrmdatarestore(QWidget *parent = nullptr);

private:
    void PathSearchBtnClick();
    void BackBtnClick();

    QLineEdit *RestorePathEdt;
};

} // namespace polan
