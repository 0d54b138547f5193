/*
 * Defines the shared strings declared in share.h, each starting empty.
 */
#include "app/share.h"

namespace polan {

QString ContractSearchFilter;
QString PasswordPassphrase;
QString CurrentOperator;

} // namespace polan
