#pragma once
// Statements of the postcode and area-code lookup (table ybqh): the list filtered by
// one column, the test whether a province and city pair is taken, and the save of a
// row into the list the window shows.
#include <QString>
#include <QStringList>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// The search bases of the lookup in the order the window offers them.
const QStringList &ybqhSearchCaptions(); // "省份", "城市", "区号", "邮编"

// Every row whose column of the basis (province, city, tel_id, post_id) holds the
// text (full-width digits and letters read as ASCII, blanks at the ends dropped, '%'
// and '_' as typed); every row for an empty text.
QString ybqhSearchSql(int basis, const QString &text);

// Whether a row with this province and city is stored (exact, case-sensitive).
bool ybqhPairTaken(db::Connection &connection, const QString &province, const QString &city);

struct YbqhRow
{
    QString province;
    QString city;
    QString areaCode;
    QString postcode;
};

enum class YbqhSave { Saved, PairTaken };

// Appends the row (adding) or changes the list's current row, the values trimmed. A
// pair other than the row's own that is stored already is refused; the test and the
// write stand or fall together, and a failed post leaves nothing pending and raises.
YbqhSave saveYbqhRow(db::Connection &connection, db::DataSet &list, bool adding, const YbqhRow &row);

} // namespace polan
