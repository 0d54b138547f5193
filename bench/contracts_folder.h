/*
 * Prepares a temporary program folder for the contract benchmarks and fills its register.
 * openContractsFolder has to run first: it copies the files, points the program folder and the
 * global DM at the copy and creates the data module, and insertContracts then writes through that
 * module's UniCon1.
 */
#pragma once
// A program folder in a temporary directory with a copy of the delivered database,
// the engine and the report templates, the data module open on it, and n generated
// contracts in the register (one transaction).
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool openContractsFolder(const QTemporaryDir &folder, polan::TDM &dm)
{
    using namespace polan;
    const QString source = QStringLiteral(POLAN_PROGRAM_DIR "/");
    QFile::copy(source + DatabaseFileName, folder.filePath(DatabaseFileName));
    QFile::link(source + QStringLiteral("vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    QDir(folder.path()).mkdir(QStringLiteral("report"));
    const QDir reports(source + QStringLiteral("report"));
    for (const QString &name : reports.entryList({QStringLiteral("*.rmf")}, QDir::Files))
        QFile::copy(reports.filePath(name), folder.filePath(QStringLiteral("report/") + name));
    setProgramFolder(folder.path());
    DM = &dm;
    return dm.DataModuleCreate();
}

inline void insertContracts(polan::TDM &dm, int contracts)
{
    polan::db::TransactionGuard transaction(dm.UniCon1);
    // Categories 2 and 3 under parent 1 carry the two names that the generated rows put in htfl.
    dm.UniCon1.execute(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售')"));
    // The series runs i from 1 to contracts, and SELECT 1 always yields the first row, so a count
    // below 1 still inserts one contract. For i = 42 this gives the number HT-20240101-00042, the
    // amount 52.5, the category 采购 and the signing date 2020-02-12.
    dm.UniCon1.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO pactinfo (htbh, htmc, htfl, sfklx, htje, htjf, htyf, htzt, htqdrq, end_date, lrr, "
            "htlrrq, htzynr) SELECT printf('HT-20240101-%05d', i), '合同' || ((i * 7919) % 100003), "
            "CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END, '付款', (i % 10000) * 1.25, '甲方单位' || (i % 500), "
            "'乙方单位' || (i % 700), '执行中', date('2020-01-01', '+' || (i % 1500) || ' days'), "
            "date('2021-01-01', '+' || (i % 1500) || ' days'), '系统管理员', '2024-01-01', "
            "'主要内容说明文字' FROM n")
            .arg(contracts));
    transaction.commit();
}
