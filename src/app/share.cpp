#include "app/share.h"

namespace polan {

QString ContractSearchFilter;
QString PasswordPassphrase;
QString CurrentOperator;
QString OldNodeName;

bool TzsjtxAddMode = false;
bool DwflAddMode = false;
bool HtflAddMode = false;
bool XmglAddMode = false;

} // namespace polan
