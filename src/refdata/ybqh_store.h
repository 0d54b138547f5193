#pragma once
// Statements of the postcode and area-code lookup (table ybqh): the list filtered by
// one column, and the test whether a province and city pair is taken.
#include <QString>
#include <QStringList>

namespace polan {

// The search bases of the lookup in the order the window offers them.
const QStringList &ybqhSearchCaptions(); // "省份", "城市", "区号", "邮编"

// Every row whose column of the basis (province, city, tel_id, post_id) holds the
// text (as typed, '%' and '_' too); every row for an empty text.
QString ybqhSearchSql(int basis, const QString &text);

// Whether a row with this province and city is stored (exact, case-sensitive).
bool ybqhPairTaken(const QString &province, const QString &city);

} // namespace polan
