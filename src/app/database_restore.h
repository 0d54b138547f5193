#pragma once
// Puts a backup in place of velmar.mdb so that no data can be lost: the backup is first
// copied beside the database and probed with the program's key, the current file goes
// to a safety copy of its own name, and the swap is one rename. Whatever fails, the
// database in place is a whole one and the connection is open on it again.
#include "platform/shell/staged_copy.h"

#include <QDate>
#include <functional>

namespace polan {
namespace db {
class Connection;
}

// The program folder + "backup/Velmar" + the day as mmdd + "_bak.bak"; from the second
// copy of a day on, "(2)", "(3)" … before ".bak", so no safety copy replaces another.
QString safetyCopyPath(const QDate &day, int number = 1);
// The names of safety copies, as a wildcard pattern.
inline const QString SafetyCopyPattern = QStringLiteral("Velmar????_bak*.bak");

// Whether the path names the database file in use (also through another name for it).
bool isDatabaseInUse(const QString &path);

// Bytes copied or read so far of all the restore copies and reads.
using RestoreProgress = std::function<void(qint64 done, qint64 total)>;

class DatabaseRestore
{
public:
    // Copies the backup beside the database the connection is open on; raises an Error
    // when it cannot. progress hears of the copies and the check as they go.
    DatabaseRestore(db::Connection &connection, const QString &backupFile, RestoreProgress progress = {});

    // Whether the copy opens with the program's key, is sound and holds the
    // program's tables.
    bool holdsProgramDatabase() const;
    // Writes the safety copy, swaps the files and reopens the connection; returns the
    // safety copy's path. Raises an Error with the former database in place and open.
    QString replaceDatabase(const QDate &today);

private:
    QString writeSafetyCopy(const QDate &today) const;
    void report(qint64 done) const;

    db::Connection &m_connection;
    QString m_backupFile;
    RestoreProgress m_progress;
    qint64 m_backupBytes;
    qint64 m_total; // the backup copied and read back, the database copied
    StagedCopy m_staged;
};

} // namespace polan
