#include "app/store/maintenance.h"

#include "app/store/settings_row.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/error.h"

namespace polan {
namespace {
const QString BackPathColumn = QStringLiteral("BackPath");
const QString LastBackDateColumn = QStringLiteral("LastBackDate");

qint64 pragmaNumber(db::Connection &connection, const QString &pragma)
{
    db::Statement statement(connection.handle(), QStringLiteral("PRAGMA ") + pragma);
    return statement.next() ? statement.value(0).toLongLong() : 0;
}

// The header's values the engine's export leaves at their defaults.
const char *const HeaderSettings[] = {"user_version", "application_id"};
} // namespace

void rebuildDatabaseInto(db::Connection &connection, const QString &path)
{
    connection.open();
    // Attached without a key of its own, the new file takes the key and the cipher
    // settings of the database.
    db::Statement attach(connection.handle(), QStringLiteral("ATTACH DATABASE ? AS rebuilt"));
    attach.bind(1, path);
    attach.runToEnd();
    try {
        // Nothing to roll back in a file that is put in place only when whole, and the
        // caller makes it durable; the auto-vacuum mode must be set before its first table.
        connection.execute(QStringLiteral("PRAGMA rebuilt.journal_mode=OFF; PRAGMA rebuilt.synchronous=OFF; "
                                          "PRAGMA rebuilt.auto_vacuum=%1")
                               .arg(pragmaNumber(connection, QStringLiteral("main.auto_vacuum"))));
        connection.execute(QStringLiteral("select sqlcipher_export('rebuilt')"));
        for (const char *setting : HeaderSettings) {
            const QString name = QLatin1String(setting);
            connection.execute(
                QStringLiteral("PRAGMA rebuilt.%1=%2").arg(name).arg(pragmaNumber(connection, QStringLiteral("main.") + name)));
        }
    } catch (...) {
        try {
            connection.execute(QStringLiteral("DETACH DATABASE rebuilt"));
        } catch (const Error &) {
            // The first failure is the one to tell; the file goes with the connection.
        }
        throw;
    }
    connection.execute(QStringLiteral("DETACH DATABASE rebuilt"));
}

qint64 bytesInUse(db::Connection &connection)
{
    connection.open();
    const qint64 pages = pragmaNumber(connection, QStringLiteral("page_count"))
                         - pragmaNumber(connection, QStringLiteral("freelist_count"));
    return pages * pragmaNumber(connection, QStringLiteral("page_size"));
}

BackupRecord lastBackup(db::Connection &connection)
{
    return {readSetting(connection, BackPathColumn).toString(), readSetting(connection, LastBackDateColumn).toString()};
}

void recordBackup(db::Connection &connection, const QString &folder, const QDateTime &when)
{
    writeSettings(connection,
                  {{BackPathColumn, folder}, {LastBackDateColumn, when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

} // namespace polan
