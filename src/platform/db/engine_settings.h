#pragma once
// Settings every connection to the database runs right after its key: a page cache
// that holds the whole file when it fits within a bound, so a second scan of the
// register reads pages from memory instead of deciphering the file again.
#include <QByteArray>
#include <sqlite3.h>

namespace polan::db {

// Largest page cache asked for, in KiB.
inline constexpr qint64 MaxPageCacheKiB = 256 * 1024;

// The statements for a file of fileBytes bytes.
QByteArray sessionSettings(qint64 fileBytes);

// What the engine is told once, before its first use, through its sqlite3_config:
// no memory statistics. Counting them takes one lock around every allocation of every
// connection in the process, and the page check's thread and the program's thread
// would wait on each other for it while both read.
template <typename Config> void configureEngine(Config config) { config(SQLITE_CONFIG_MEMSTATUS, 0); }

} // namespace polan::db
