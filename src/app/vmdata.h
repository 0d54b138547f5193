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

    // Each member names the windows that use it and what it holds between their uses.
    // The one connection to velmar.mdb and the program's only transaction scope; every
    // data object below runs on it.
    db::Connection UniCon1;
    // The list of a modal list window, one at a time: 操作员列表 (setquanxian_add), custom
    // captions (zdsz, zdsz_edit), notices (tzsjtx*), the eight flat lists (flat_list*),
    // postcodes (ybqhinfo*). Each closes it when it closes; nothing in between.
    db::Query UniQuery8;
    // The operators of 操作员及权限设置 (setquanxian), opened when it opens.
    db::Table UniTable1;
    // The register: the contracts the main window shows, for the whole run. The contract
    // editor, search bar, batch changes, imports, prints and the change editor read and
    // write its rows.
    db::Query UniQry1;
    // The current contract's payments, execution notes, changes, breaches and claims:
    // the detail tabs (detail_tab_designs) keep them open; each record editor appends to
    // and edits its own.
    db::Query Uni_Sfkjl;
    db::Query Uni_Zxqk;
    db::Query Uni_Htbg;
    db::Query Uni_Htwy;
    db::Query Uni_Htsp;
    // The counterparty list of 往来单位资料 (wldwzl), its dialogs, query and import;
    // closed when that window closes.
    db::Query UniQuery7;
    // The contracts being printed (when the register does not hold them all) and their
    // five kinds of follow-up records, bound to RMDBDataSet1..6 by the contract reports
    // (contract_reports); they keep the last printed rows until the next print.
    db::Query Uni_dqprint;
    db::Query Uni_PrintSfkinfo;
    db::Query Uni_PrintZxqkinfo;
    db::Query Uni_PrintHtwyinfo;
    db::Query Uni_PrintHtspinfo;
    db::Query Uni_PrintHtbginfo;
    // The rows of the statistics or query result window that is open (result_window,
    // result_query, httjfx), filled by its criteria dialog; closed when it closes.
    db::Query UniQuery;
    // The five pages of the reminder window (httx, httx_pages), loaded whenever it runs
    // its queries (opening, 刷新).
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
