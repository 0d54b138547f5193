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

// Rebuilds the database of the connection into the empty file at path, without its
// free pages, encrypted as it is: every table and row, the indexes, the sequences of
// the numbered tables and the header's settings. The engine writes the new file page
// by page as it goes, never holding it in memory, and does not sync it: the caller
// makes it durable. The connection is as it was after.
void rebuildDatabaseInto(db::Connection &connection, const QString &path);
// The bytes of the database's pages in use: about the size of a rebuilt file.
qint64 bytesInUse(db::Connection &connection);

struct BackupRecord
{
    QString folder;   // NoBackupFolderMarker before the first backup
    QString lastTime; // "yyyy-MM-dd HH:mm:ss", empty before the first backup
};
BackupRecord lastBackup(db::Connection &connection);
// Records a backup made into the folder at the time.
void recordBackup(db::Connection &connection, const QString &folder, const QDateTime &when);

} // namespace polan
