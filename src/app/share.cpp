#include "app/share.h"

namespace polan {

QString ContractSearchFilter;
QString PasswordPassphrase;
QString CurrentOperator;
QString OldNodeName;

bool DwflAddMode = false;
bool HtflAddMode = false;
bool XmglAddMode = false;

} // namespace polan
