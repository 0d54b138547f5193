#pragma once
// Settings every connection to the database runs right after its key: a page cache
// that holds the whole file when it fits within a bound, so a second scan of the
// register reads pages from memory instead of deciphering the file again.
#include <QByteArray>

namespace polan::db {

// Largest page cache asked for, in KiB.
inline constexpr qint64 MaxPageCacheKiB = 256 * 1024;

// The statements for a file of fileBytes bytes.
QByteArray sessionSettings(qint64 fileBytes);

} // namespace polan::db
