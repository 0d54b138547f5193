#include "app/share.h"

namespace polan {

QString ContractSearchFilter;
QString PasswordPassphrase;
QString CurrentOperator;
QString OldNodeName;

bool TzsjtxAddMode = false;

} // namespace polan
