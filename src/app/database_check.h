#pragma once
// Whether a database file is the program's and whole: it must hold every table of the
// program, and each of its pages must read back sound (the engine's quick check).
// Start-up, the backup and the restore ask it before they trust a file.
#include <QString>

namespace polan {
namespace db {
class Connection;
}

struct DatabaseProblem
{
    QString what;   // what is wrong, for the user; empty when nothing is
    QString detail; // the engine's own words, when it gave any

    bool found() const { return !what.isEmpty(); }
    // what, then the detail line.
    QString text() const;
};

// Checks the database open on the connection; shownName is the file as the user knows
// it. Raises an Error for faults that are not the file's (a disk error, say).
DatabaseProblem checkDatabase(db::Connection &connection, const QString &shownName);

// How to put a backup in place of a file the program cannot use, once it has ended.
QString restoreAdvice();

} // namespace polan
