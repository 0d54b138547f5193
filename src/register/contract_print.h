#pragma once
// Printing contracts from the main window and previewing them from the report
// designer window: the refusals, the print queries for the current contract of the
// grid, the template, and the modal preview.
#include "register/contract_reports.h"

class QWidget;

namespace polan {

namespace report {
struct ReportTemplate;
}

enum class PrintFrom { Menu, Designer };

// The right is the caller's (the menu's command table checks it; the designer's
// preview needs none). Refuses when the grid has no contract (or the table none, for
// the list) with the texts of the menu or of the designer. design, when given, is
// previewed in place of the template file (the designer's 预览 of what it edits).
void previewContractReport(ContractReport report, PrintFrom from, QWidget *parent,
                           const report::ReportTemplate *design = nullptr);

} // namespace polan
