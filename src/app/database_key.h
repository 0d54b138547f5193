#pragma once
#include <QByteArray>

namespace polan {

// The fixed key of velmar.mdb. Applied at every opening; never changed.
inline const QByteArray DatabaseKey = QByteArrayLiteral("vel_mar_qzk274");

} // namespace polan
