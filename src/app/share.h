#pragma once
// Program-wide state through which windows hand information to one another: the
// logged-in operator, the cipher passphrase, the last combined search, the old name
// of a tree node being renamed, and the mode and pick flags an opener sets just
// before it creates a window.
#include <QString>

namespace polan {

extern QString ContractSearchFilter;
extern QString PasswordPassphrase;
extern QString CurrentOperator;
extern QString OldNodeName;

extern bool TzsjtxAddMode;
extern bool DwflAddMode;
extern bool HtflAddMode;
extern bool XmglAddMode;
extern bool WldwzlAddMode;
extern bool DwflPickMode;
extern bool HtxsAddMode;
extern bool ZxfsAddMode;
extern bool JsfsAddMode;
extern bool MoneytypeAddMode;
extern bool DepartAddMode;
extern bool ZrrAddMode;
extern bool YwyAddMode;
extern bool HtztAddMode;
extern bool HtglAddMode;
extern bool HtglCopyMode;
extern bool HtglViewMode;
extern bool HtflPickForContract;
extern bool XmglPickForContract;
extern bool WldwzlPickMode;
extern bool WldwzlPickPartyA;
extern bool HtxsPickMode;
extern bool ZxfsPickMode;
extern bool JsfsPickMode;
extern bool MoneytypePickMode;
extern bool DepartPickMode;
extern bool ZrrPickMode;
extern bool YwyPickMode;
extern bool HtflPickForBatch;
extern bool SfkjlAddMode;
extern bool ZxqkAddMode;
extern bool HtbgAddMode;
extern bool HtwyAddMode;
extern bool HtspAddMode;
extern bool HtflPickForChangeBefore;
extern bool HtflPickForChangeAfter;
extern bool XmglPickForChangeBefore;
extern bool XmglPickForChangeAfter;
extern bool WldwzlPickChangeBefore;
extern bool WldwzlPickForContract;
extern bool YbqhAddMode;
extern bool SummaryByContract;
extern bool SummaryByParty;
extern bool SummaryBySalesperson;

} // namespace polan
