#include "app/store/data_clearing.h"

#include "platform/db/connection.h"
#include "platform/text/typed_date.h"

namespace polan {
namespace {
// The statement of each kind in the order of the enumeration; a dated one ends in its
// date column.
const char *const Statements[] = {
    "delete from sfkjl where sfrq ",
    "delete from htzxqk where rq ",
    "delete from htbgqk where bgrq ",
    "delete from htwyqk where wyksrq ",
    "delete from htspqk where sprq ",
    "delete from tongzhi where kstx_date ",
    "delete from pactinfo where htqdrq ",
    "delete from wldwzl",
    "delete from dwfl where pid>=0",
    "delete from htfl where pid>=0",
    "delete from xmgl where pid>=0",
    "delete from departset",
    "delete from zrrset",
    "delete from ywyset",
};
static_assert(std::size(Statements) == int(ClearableData::Salespeople) + 1);
} // namespace

bool isDated(ClearableData data) { return data <= ClearableData::Contracts; }

void clearData(db::Connection &connection, const QVector<ClearRequest> &requests)
{
    db::TransactionGuard transaction(connection);
    for (const ClearRequest &request : requests) {
        QString statement = QString::fromLatin1(Statements[int(request.data)]);
        if (isDated(request.data)) {
            statement += QStringLiteral("between ") + db::quoted(storedDateText(request.from)) + QStringLiteral(" and ")
                         + db::quoted(storedDateText(request.to));
        }
        connection.execute(statement);
    }
    transaction.commit();
}

} // namespace polan
