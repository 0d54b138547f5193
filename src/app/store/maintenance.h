#pragma once
// The data maintenance's work on the database: compaction and the bookkeeping of
// backups in the settings row.
#include <QDateTime>
#include <QString>

namespace polan {
namespace db {
class Connection;
}

// The names of backup files ("velmar" + the day as yyyymmdd + ".bak"), as a wildcard pattern.
inline const QString BackupFilePattern = QStringLiteral("velmar????????.bak");

// What the settings row holds as the backup folder until the first backup chose one.
inline const QString NoBackupFolderMarker = QStringLiteral("<?>");

// Rebuilds the database file without its free pages.
void vacuumDatabase(db::Connection &connection);

struct BackupRecord
{
    QString folder;   // NoBackupFolderMarker before the first backup
    QString lastTime; // "yyyy-MM-dd HH:mm:ss", empty before the first backup
};
BackupRecord lastBackup(db::Connection &connection);
// Records a backup made into the folder at the time.
void recordBackup(db::Connection &connection, const QString &folder, const QDateTime &when);

} // namespace polan
