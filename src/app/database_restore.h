#pragma once
// Puts a backup in place of velmar.mdb so that no data can be lost: the backup is first
// copied beside the database and probed with the program's key, the current file goes
// to the safety copy, and the swap is one rename. Whatever fails, the database in place
// is a whole one and the connection is open on it again.
#include "platform/shell/staged_copy.h"

#include <QDate>

namespace polan {

// The program folder + "backup/Velmar" + the day as mmdd + "_bak.bak"
QString safetyCopyPath(const QDate &day);

class DatabaseRestore
{
public:
    // Copies the backup beside the database; raises an Error when it cannot.
    explicit DatabaseRestore(const QString &backupFile);

    // Whether the copy opens with the program's key, is sound and holds the
    // program's tables.
    bool holdsProgramDatabase() const;
    // Writes the safety copy, swaps the files and reopens the connection; returns the
    // safety copy's path. Raises an Error with the former database in place and open.
    QString replaceDatabase(const QDate &today);

private:
    StagedCopy m_staged;
};

} // namespace polan
