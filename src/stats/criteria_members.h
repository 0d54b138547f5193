#pragma once
// The criteria dialogs' designs: each member's criteria in the order their pieces
// are added, and its catch-all number column.
#include "stats/criteria_dialog.h"

namespace polan::stats {

// Tfrmhtsfkhztj_search, shared by the three payment summaries; it has no catch-all.
const CriteriaDialogDesign &paymentSummaryCriteria();

} // namespace polan::stats
