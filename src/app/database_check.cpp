#include "app/database_check.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/engine_error.h"
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace polan {
namespace {
// Every table of the delivered database.
const char *const ProgramTables[] = {
    "pactinfo", "sfkjl",   "htzxqk",       "htwyqk",    "htspqk",  "htbgqk",   "tongzhi",  "htfl",
    "xmgl",     "dwfl",    "wldwzl",       "htztset",   "htxsset", "htzxfsset", "jsfsset", "moneytypeset",
    "departset", "zrrset", "ywyset",       "ybqh",      "operator", "baseset",  "fieldshow", "zdsz",
};

QStringList missingTables(db::Connection &connection)
{
    QStringList present;
    db::Query query(connection);
    query.setSql(QStringLiteral("select lower(name) from sqlite_master where type='table'"));
    query.open();
    for (query.first(); !query.eof(); query.next())
        present.append(query.field(0).asString());
    QStringList missing;
    for (const char *table : ProgramTables) {
        if (!present.contains(QLatin1String(table)))
            missing.append(QLatin1String(table));
    }
    return missing;
}

// The quick check's findings; empty when it says "ok".
QStringList damagedPages(db::Connection &connection)
{
    db::Query query(connection);
    query.setSql(QStringLiteral("pragma quick_check(5)"));
    query.open();
    QStringList findings;
    for (query.first(); !query.eof(); query.next())
        findings.append(query.field(0).asString());
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return findings;
}

QString damagedText(const QString &shownName)
{
    return QStringLiteral("数据库文件“") + shownName + QStringLiteral("”已损坏：其中有数据页无法完整读出，继续使用会丢失数据。");
}
} // namespace

QString DatabaseProblem::text() const
{
    return detail.isEmpty() ? what : what + QStringLiteral("\n详细信息：") + detail;
}

DatabaseProblem checkDatabase(db::Connection &connection, const QString &shownName)
{
    try {
        const QStringList missing = missingTables(connection);
        if (missing.size() == int(std::size(ProgramTables))) {
            if (QFileInfo(connection.database()).size() == 0)
                return {QStringLiteral("数据库文件“") + shownName + QStringLiteral("”是空的（0 字节），其中没有任何数据。"), {}};
            return {QStringLiteral("文件“") + shownName + QStringLiteral("”中没有本软件的数据表，它不是本软件的数据库文件。"), {}};
        }
        if (!missing.isEmpty())
            return {QStringLiteral("数据库文件“") + shownName + QStringLiteral("”缺少本软件的数据表，已被改坏。"),
                    QStringLiteral("缺少的数据表：") + missing.join(QStringLiteral("、"))};
        const QStringList findings = damagedPages(connection);
        if (!findings.isEmpty())
            return {damagedText(shownName), findings.join(QStringLiteral("；"))};
    } catch (const db::EngineError &e) {
        if (!db::isDamagedFileCode(e.code()))
            throw;
        return {damagedText(shownName), e.engineText()};
    }
    return {};
}

QString restoreAdvice()
{
    return QStringLiteral("如有备份，可以用它恢复数据：把备份文件夹（默认是“")
           + QDir::toNativeSeparators(programFolder() + QStringLiteral("backup"))
           + QStringLiteral("”）中最近的备份文件（velmar年月日.bak）复制到程序文件夹“")
           + QDir::toNativeSeparators(programFolder())
           + QStringLiteral("”，改名为 velmar.mdb 替换这个文件，再重新启动软件；"
                            "软件启动后也可以用“数据维护→数据恢复”换用其他备份。");
}

} // namespace polan
