/*
 * Builds the statements of the postcode and area-code lookup: a select over ybqh, narrowed by a
 * contains-condition on one chosen column, and a count that tells whether a province and city pair
 * is already stored.
 */
#include "refdata/ybqh_store.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {
// Indexed by the search basis, in the same order as the captions, so the basis must lie in 0..3;
// e.g. basis 2 filters on tel_id.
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
    if (text.isEmpty())
        return all;
    return all + QStringLiteral(" where ") + db::containsCondition(QLatin1String(Columns[basis]), text);
}

bool ybqhPairTaken(const QString &province, const QString &city)
{
    db::Query count(DM->UniCon1);
    count.setSql(QStringLiteral("select count(*) as Yb_Count from ybqh where province=") + db::quoted(province)
                 + QStringLiteral(" and city=") + db::quoted(city));
    count.open();
    // Any count above zero, duplicates included, means the pair is taken.
    return count.field(QStringLiteral("Yb_Count")).asInteger() > 0;
}

} // namespace polan
