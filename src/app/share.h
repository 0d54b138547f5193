#pragma once
// Program-wide state through which windows hand information to one another: the
// logged-in operator, the cipher passphrase and the last combined search. Windows take their mode and what to pick for
// as constructor arguments instead (see refdata/pick.h).
#include <QString>

namespace polan {

extern QString ContractSearchFilter;
extern QString PasswordPassphrase;
extern QString CurrentOperator;

} // namespace polan
