#pragma once
// The rule of the payments: a contract's actual payments never exceed its amount.
#include "platform/db/money.h"

#include <QString>

namespace polan {
namespace db {
class Connection;
}

struct PaymentRoom
{
    bool fits = true;    // the payment keeps the total within the contract's amount
    db::Money remaining; // the contract's amount less its other payments (below 0 when lowered)
};

// Whether a payment of this amount fits the contract: its payments so far, less the
// one being replaced (an edited payment's stored amount; 0 for a new one), plus this one.
PaymentRoom paymentRoom(db::Connection &connection, const QString &contractNumber, db::Money contractAmount,
                        db::Money amount, db::Money replaced = db::Money());

} // namespace polan
