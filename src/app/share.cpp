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
bool WldwzlAddMode = false;
bool DwflPickMode = false;
bool HtxsAddMode = false;
bool ZxfsAddMode = false;
bool JsfsAddMode = false;
bool MoneytypeAddMode = false;
bool DepartAddMode = false;
bool ZrrAddMode = false;
bool YwyAddMode = false;
bool HtztAddMode = false;
bool HtglAddMode = false;
bool HtglCopyMode = false;
bool HtglViewMode = false;
bool HtflPickForContract = false;
bool XmglPickForContract = false;
bool WldwzlPickMode = false;
bool WldwzlPickPartyA = false;
bool HtxsPickMode = false;
bool ZxfsPickMode = false;
bool JsfsPickMode = false;
bool MoneytypePickMode = false;
bool DepartPickMode = false;
bool ZrrPickMode = false;
bool YwyPickMode = false;
bool HtflPickForBatch = false;
bool SfkjlAddMode = false;
bool ZxqkAddMode = false;
bool HtbgAddMode = false;
bool HtwyAddMode = false;
bool HtspAddMode = false;
bool HtflPickForChangeBefore = false;
bool HtflPickForChangeAfter = false;
bool XmglPickForChangeBefore = false;
bool XmglPickForChangeAfter = false;
bool WldwzlPickChangeBefore = false;
bool WldwzlPickForContract = false;
bool YbqhAddMode = false;
bool SummaryByContract = false;
bool SummaryByParty = false;
bool SummaryBySalesperson = false;

} // namespace polan
