#include "app/database_restore.h"

#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace polan {
namespace {
QString databasePath() { return programFolder() + DatabaseFileName; }

QString firstValue(db::Connection &connection, const QString &sql)
{
    db::Query query(connection);
    query.setSql(sql);
    query.open();
    return query.field(0).asString();
}
} // namespace

QString safetyCopyPath(const QDate &day)
{
    return programFolder() + QStringLiteral("backup/Velmar") + day.toString(QStringLiteral("MMdd"))
           + QStringLiteral("_bak.bak");
}

DatabaseRestore::DatabaseRestore(const QString &backupFile) : m_staged(backupFile, databasePath()) {}

bool DatabaseRestore::holdsProgramDatabase() const
{
    db::Connection probe;
    probe.setDatabase(m_staged.path());
    probe.setEncryptionKey(DatabaseKey);
    try {
        probe.open();
        return firstValue(probe, QStringLiteral("pragma quick_check")) == QLatin1String("ok")
               && firstValue(probe, QStringLiteral("select count(*) from sqlite_master where type='table' "
                                                   "and name in ('baseset', 'operator', 'pactinfo')"))
                      == QLatin1String("3");
    } catch (const Error &) {
        return false; // another key, no database at all, or a damaged one
    }
}

QString DatabaseRestore::replaceDatabase(const QDate &today)
{
    const QString safetyCopy = safetyCopyPath(today);
    QDir().mkpath(QFileInfo(safetyCopy).absolutePath());
    copyFileReplacing(databasePath(), safetyCopy);

    db::Connection &connection = DM->UniCon1;
    connection.close();
    try {
        m_staged.putInPlace();
    } catch (const Error &) {
        connection.open(); // the former file is still in place
        throw;
    }
    try {
        connection.open();
    } catch (const Error &) {
        copyFileReplacing(safetyCopy, databasePath());
        connection.open();
        throw;
    }
    return safetyCopy;
}

} // namespace polan
