/*
 * Both statement builders select every column of pactinfo, so the register's query has the same
 * columns whichever one is loaded.
 */
#include "register/store/register_statements.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace polan {

QString allContractsStatement() { return QStringLiteral("select * from pactinfo"); }

QString categoryContractsStatement(const QString &category)
{
    return QStringLiteral("select * from pactinfo where htfl=") + db::quoted(category);
}

void loadRegister(db::Query &contracts, const QString &sql)
{
    // The hold spans close, setSql and open, and is released when the function returns.
    const db::RowSignalHold held(contracts);
    contracts.close();
    contracts.setSql(sql);
    contracts.open();
}

qint64 storedContractCount(db::Connection &connection)
{
    db::Statement count(connection.handle(), QStringLiteral("select count(*) from pactinfo"));
    // A statement that yields no row gives 0 instead of failing.
    return count.next() ? count.value(0).toLongLong() : 0;
}

} // namespace polan
