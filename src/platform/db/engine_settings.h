#pragma once
// Settings every connection to the database runs right after its key: a commit that
// survives a power cut, and a page cache that holds the whole file when it fits within
// a bound, so a second scan of the register reads pages from memory instead of
// deciphering the file again.
#include <QByteArray>
#include <sqlite3.h>

namespace polan::db {

// Largest page cache asked for, in KiB.
inline constexpr qint64 MaxPageCacheKiB = 256 * 1024;

// In the rollback-journal mode a commit is the removal of the journal; EXTRA syncs the
// folder after that removal, so a commit that returned cannot come back as a hot
// journal and be rolled back at the next opening. Anything that writes to the database
// outside a Connection applies the same.
inline constexpr char DurableCommitSettings[] = "PRAGMA synchronous=EXTRA;";

// The statements for a file of fileBytes bytes: DurableCommitSettings and the cache.
QByteArray sessionSettings(qint64 fileBytes);

// What the engine is told once, before its first use, through its sqlite3_config:
// - no memory statistics: counting them takes one lock around every allocation of
//   every connection in the process, and the page check's thread and the program's
//   thread would wait on each other for it while both read;
// - no lock per connection (the multi-thread mode): every connection is used by one
//   thread only (the page checks open their own), and the lock the engine otherwise
//   takes on each value read costs a fifth of a register's load once the process has
//   a second thread.
template <typename Config> void configureEngine(Config config)
{
    config(SQLITE_CONFIG_MEMSTATUS, 0);
    config(SQLITE_CONFIG_MULTITHREAD);
}

} // namespace polan::db
