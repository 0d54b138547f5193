#pragma once
// The registers the speed and export benchmarks work on, built once through the raw
// engine into $POLAN_BENCH_REGISTERS (else beside the benchmark) and reused by later
// runs. The full register: n contracts with every column filled and a record in each of
// the five follow-up tables, register-<n>.mdb.
#include "app/database_key.h"
#include "app/share.h"
#include "app/store/database_indexes.h"
#include "platform/db/connection.h"
#include "platform/db/engine_settings.h"
#include "platform/shell/program_folder.h"

#include "raw_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace polan {

// An expression filling one column of row i, by the column's name and declared type.
inline QString filler(const QString &table, const QString &column, const QString &type)
{
    if (column == QLatin1String("htbh"))
        return QStringLiteral("printf('HT-%06d', i)");
    if (table == QLatin1String("pactinfo")) {
        if (column == QLatin1String("htfl"))
            return QStringLiteral("CASE i % 2 WHEN 0 THEN '采购' ELSE '销售' END");
        if (column == QLatin1String("sfklx"))
            return QStringLiteral("CASE i % 2 WHEN 0 THEN '付款' ELSE '收款' END");
        if (column == QLatin1String("htmc"))
            return QStringLiteral("'合同名称' || ((i * 7919) % 100003)");
        if (column == QLatin1String("htzt"))
            return QStringLiteral("CASE i % 3 WHEN 0 THEN '执行中' WHEN 1 THEN '已完成' ELSE '未执行' END");
    }
    const QString t = type.toUpper();
    if (t.contains(QLatin1String("BOOL")))
        return QStringLiteral("i % 2");
    if (t.contains(QLatin1String("DECIMAL")))
        return QStringLiteral("((i * 7919) % 1000000) / 100.0");
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("i");
    if (t.contains(QLatin1String("CHAR(10)")))
        return QStringLiteral("date('now', ((i * 37) % 3000 - 1500) || ' days')");
    return QStringLiteral("'%1内容' || ((i * 31 + %2) % 99991)").arg(column).arg(column.size());
}

inline void fillTable(RawEngine &raw, const QString &table, int rows)
{
    QStringList columns, values;
    sqlite3_stmt *info = raw.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 2)));
        if (column == QLatin1String("id"))
            continue;
        columns << column;
        values << filler(table, column, type);
    }
    sqlite3_finalize(info);
    raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO %2 (%3) SELECT %4 FROM n")
                 .arg(rows)
                 .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')))
                 .toUtf8()
                 .constData());
}

// Where built registers are kept: POLAN_BENCH_REGISTERS, else beside the benchmark.
inline QString registerFolder()
{
    const QString chosen = qEnvironmentVariable("POLAN_BENCH_REGISTERS");
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
}

inline void fillFull(RawEngine &raw, int contracts)
{
    for (const char *table : {"pactinfo", "sfkjl", "htzxqk", "htwyqk", "htspqk", "htbgqk"})
        fillTable(raw, QLatin1String(table), contracts);
}

using RegisterFill = std::function<void(RawEngine &raw, int contracts)>;

// <name>-<contracts>.mdb in the register folder: a copy of the delivered database with
// the two contract categories, the contracts fill writes, 2,000 notices and the
// program's indexes. Built under another name and renamed, so a run stopped halfway
// leaves no register behind.
inline QString builtRegister(const QString &name, int contracts, const RegisterFill &fill)
{
    QDir().mkpath(registerFolder());
    const QString path = registerFolder() + QStringLiteral("/%1-%2.mdb").arg(name).arg(contracts);
    if (QFileInfo::exists(path))
        return path;
    std::printf("building %s ...\n", qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    QFile::copy(QStringLiteral(POLAN_PROGRAM_DIR "/") + DatabaseFileName, partial);
    QFile(partial).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        RawEngine raw(partial, DatabaseKey, db::sessionSettings(0));
        raw.exec("BEGIN");
        raw.exec("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售')");
        fill(raw, contracts);
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO tongzhi (tzbh, tzmc, tznr, tzry, zycd, tznb, kstx_date, jstx_date, bz, lrr, lrrq) "
                 "SELECT printf('TZ%05d', i), '通知' || i, '通知内容' || i, '系统管理员', '一般', '内部', "
                 "date('now', (i % 120 - 60) || ' days'), date('now', (i % 120 - 30) || ' days'), '', "
                 "'系统管理员', date('now') FROM n");
        raw.exec("COMMIT");
        for (const QString &index : programIndexes())
            raw.exec(index.toUtf8().constData());
        raw.exec("VACUUM");
    }
    QFile::rename(partial, path);
    return path;
}

inline QString registerFile(int contracts) { return builtRegister(QStringLiteral("register"), contracts, fillFull); }

// A copy of a built register in a program folder of its own, with the program's
// indexes (a register built before they existed gets them, as at start-up). Returns
// the database file's path.
inline QString registerCopy(const QTemporaryDir &folder, const QString &cached)
{
    const QString database = folder.filePath(DatabaseFileName);
    QFile::copy(cached, database);
    QFile::link(QStringLiteral(POLAN_PROGRAM_DIR "/vm_data.so"), folder.filePath(QStringLiteral("vm_data.so")));
    setProgramFolder(folder.path());
    db::Connection connection;
    connection.setDatabase(database);
    connection.setEncryptionKey(DatabaseKey);
    ensureIndexes(connection);
    return database;
}

} // namespace polan
