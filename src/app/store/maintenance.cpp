#include "app/store/maintenance.h"

#include "app/store/settings_row.h"
#include "platform/db/connection.h"

namespace polan {
namespace {
const QString BackPathColumn = QStringLiteral("BackPath");
const QString LastBackDateColumn = QStringLiteral("LastBackDate");
} // namespace

void vacuumDatabase(db::Connection &connection) { connection.execute(QStringLiteral("VACUUM;")); }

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
