#pragma once
// The code proposed for a new counterparty: one more than the code of the counterparty
// added last, zero-padded to the width kept in the settings row.
#include <QString>
#include <optional>

namespace polan {
namespace db {
class Connection;
}

// The code after lastCode (nothing: no counterparty yet), `width` characters wide.
// Nothing is proposed when the last code is not a whole number of digits, or when
// the width is unusable.
std::optional<QString> NextCounterpartyCode(const std::optional<QString> &lastCode, int width);

// Reads baseset.wldwid_length and the code of the counterparty with the highest id.
std::optional<QString> ProposedCounterpartyCode(db::Connection &connection);

} // namespace polan
