#pragma once
// Printing contracts from the main window and previewing them from the report
// designer window: the refusals, the print queries for the current contract of the
// grid, the template, and the modal preview.
#include "register/contract_reports.h"

class QWidget;

namespace polan {

enum class PrintFrom { Menu, Designer };

// The right is the caller's (the menu's command table checks it; the designer's
// preview needs none). Refuses when the grid has no contract (or the table none, for
// the list) with the texts of the menu or of the designer.
void previewContractReport(ContractReport report, PrintFrom from, QWidget *parent);

} // namespace polan
