#include "platform/db/engine_settings.h"

#include <algorithm>

namespace polan::db {

QByteArray sessionSettings(qint64 fileBytes)
{
    // Room for the file and a quarter more for pages written while it grows; never
    // below the engine's own 2 MiB.
    const qint64 kib = std::clamp<qint64>(fileBytes / 1024 * 5 / 4, 2048, MaxPageCacheKiB);
    return QByteArray(DurableCommitSettings) + "PRAGMA cache_size=-" + QByteArray::number(kib) + ';';
}

} // namespace polan::db
