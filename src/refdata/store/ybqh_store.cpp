/*
 * Builds and runs the postcode lookup's statements on ybqh. The search column is picked by index
 * from Columns, whose order matches the captions. saveYbqhRow trims the names and then, in one
 * transaction, tests the province and city pair for a duplicate and writes the row through
 * db::writeRow.
 */
#include "refdata/store/ybqh_store.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_write.h"
#include "platform/text/entry_text.h"

namespace polan {
namespace {
// Index 0 is province, 1 city, 2 tel_id and 3 post_id, so basis must lie in 0 to 3.
const char *const Columns[] = {"province", "city", "tel_id", "post_id"};
} // namespace

const QStringList &ybqhSearchCaptions()
{
    static const QStringList captions{QStringLiteral("省份"), QStringLiteral("城市"), QStringLiteral("区号"),
                                      QStringLiteral("邮编")};
    return captions;
}

QString ybqhSearchSql(int basis, const QString &text)
{
    const QString all = QStringLiteral("select * from ybqh");
    const QString wanted = trimmedEntry(halfWidth(text));
    if (wanted.isEmpty())
        return all;
    return all + QStringLiteral(" where ") + db::containsCondition(QLatin1String(Columns[basis]), wanted);
}

bool ybqhPairTaken(db::Connection &connection, const QString &province, const QString &city)
{
    db::Query count(connection);
    count.setSql(QStringLiteral("select count(*) as Yb_Count from ybqh where province=") + db::quoted(province)
                 + QStringLiteral(" and city=") + db::quoted(city));
    count.open();
    // Read by the Yb_Count alias given in the select.
    return count.field(QStringLiteral("Yb_Count")).asInteger() > 0;
}

YbqhSave saveYbqhRow(db::Connection &connection, db::DataSet &list, bool adding, const YbqhRow &row)
{
    // The names are trimmed but not converted to half-width, unlike the two codes below.
    const QString province = trimmedEntry(row.province);
    const QString city = trimmedEntry(row.city);
    db::TransactionGuard transaction(connection);
    // A change that keeps both names is the row's own pair: no duplicate test.
    const bool samePair = !adding && province == list.field(QLatin1String(Columns[0])).asString()
                          && city == list.field(QLatin1String(Columns[1])).asString();
    // A taken pair returns before anything is written or committed.
    if (!samePair && ybqhPairTaken(connection, province, city))
        return YbqhSave::PairTaken;
    db::writeRow(list, adding ? db::RowWrite::Append : db::RowWrite::Change,
                 {{QLatin1String(Columns[0]), province},
                  {QLatin1String(Columns[1]), city},
                  {QLatin1String(Columns[2]), trimmedEntry(halfWidth(row.areaCode))},
                  {QLatin1String(Columns[3]), trimmedEntry(halfWidth(row.postcode))}});
    transaction.commit();
    return YbqhSave::Saved;
}

} // namespace polan
