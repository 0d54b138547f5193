#pragma once
// The criteria dialogs' designs: each member's criteria in the order their pieces
// are added, its catch-all number column and its dates' default start.
#include "stats/criteria_dialog.h"

namespace polan::stats {

const CriteriaDialogDesign &paymentDetailCriteria(); // Tfrmhtsfkmxtj_search
// Tfrmhtsfkhztj_search, shared by the three payment summaries; it has no catch-all.
const CriteriaDialogDesign &paymentSummaryCriteria();
const CriteriaDialogDesign &executionCriteria();      // Tfrmhtzxqkinfo_search
const CriteriaDialogDesign &changeCriteria();         // Tfrmhtbgqkinfo_search
const CriteriaDialogDesign &breachCriteria();         // Tfrmhtwyqkinfo_search
const CriteriaDialogDesign &claimCriteria();          // Tfrmhtspqkinfo_search
const CriteriaDialogDesign &contractSearchCriteria(); // Tfrmhtzhsearch, over the register

} // namespace polan::stats
