#pragma once
// The data module: the program's one database connection and every shared data
// object through which the windows read and write the database.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QObject>

namespace polan {

inline const QString DatabaseFileName = QStringLiteral("velmar.mdb");
inline const QString MissingDatabaseText = QStringLiteral(
    "没有找到数据库文件“velmar.mdb”，重新安装软件可能会解决问题。");
inline const QString DamagedDatabaseText = QStringLiteral("数据库文件“velmar.mdb”已损坏，或者不是本软件的数据库文件。");

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Opens velmar.mdb from the program folder and checks that it is the program's and
    // whole. On failure it says what is wrong and how to restore a backup, asks the
    // program to end and returns false. On success it clears what interrupted copies
    // left behind. A large file's pages are checked beside the start: nothing is written
    // before that has passed, and a failure is reported in the same words then.
    bool DataModuleCreate();
    void DataModuleDestroy();

    db::Connection UniCon1;
    db::Query UniQuery8;
    db::Table UniTable1;
    db::Query UniQry1;
    db::Query Uni_Sfkjl;
    db::Query Uni_Zxqk;
    db::Query Uni_Htbg;
    db::Query Uni_Htwy;
    db::Query Uni_Htsp;
    db::Query UniQuery7;
    db::Query Uni_dqprint;
    db::Query Uni_PrintSfkinfo;
    db::Query Uni_PrintZxqkinfo;
    db::Query Uni_PrintHtwyinfo;
    db::Query Uni_PrintHtspinfo;
    db::Query Uni_PrintHtbginfo;
    db::Query UniQuery;
    db::Query Uni_Httx_1;
    db::Query Uni_Httx_2;
    db::Query Uni_Httx_3;
    db::Query Uni_Httx_4;
    db::Query Uni_Httx_5;

private:
    // Reports why the database cannot be used in the exception dialog and asks the
    // program to end; returns false.
    bool refuseDatabase(const QString &text);
};

extern TDM *DM;

} // namespace polan
