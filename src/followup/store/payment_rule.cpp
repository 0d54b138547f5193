/*
 * Checks a payment against the contract's amount by summing the contract's stored sfkjl payments
 * in the database, then taking off the payment being replaced.
 */
#include "followup/store/payment_rule.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace polan {
namespace {

db::Money sumOfPayments(db::Connection &connection, const QString &contractNumber)
{
    // Added exactly in ten-thousandths; a total beyond the money range is refused.
    db::Query sum(connection);
    sum.setSql(QStringLiteral("select %1 as sjzje from sfkjl where htbh=").arg(db::moneyUnitsSumSql(QStringLiteral("sjje")))
               + db::quoted(contractNumber));
    sum.setMoneyUnitColumns({QStringLiteral("sjzje")});
    sum.open();
    return sum.field(QStringLiteral("sjzje")).asMoney();
}

} // namespace

PaymentRoom paymentRoom(db::Connection &connection, const QString &contractNumber, db::Money contractAmount,
                        db::Money amount, db::Money replaced)
{
    const db::Money others = sumOfPayments(connection, contractNumber) - replaced;
    // The payment fits when amount plus others does not exceed the contract's amount. For example,
    // with 70 paid of which 30 is replaced, others is 40; a payment of 100 gives 140 against 150,
    // so it fits, and remaining is 110.
    return PaymentRoom{!(contractAmount < amount + others), contractAmount - others};
}

} // namespace polan
