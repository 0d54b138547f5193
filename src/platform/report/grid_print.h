#pragma once
// The grid printer behind the "打印" buttons of list windows: the grid's visible
// columns in display order with their titles and alignment, widths fitted to the
// page width (landscape for wide grids) with program-made numbers, amounts and dates
// kept on one line, its rows in display order, every cell
// wrapping and growing with its text, the grid's footer row, a bold page head and
// page numbers; shown in the report preview. Printing lives with the reports, so the
// widgets know nothing of them.
#include "platform/report/report_template.h"

#include <QString>

class QWidget;

namespace polan::ui {
class DataGrid;
}

namespace polan::report {

// The layout for the grid; its rows come from the link "RMDBDataSet1".
ReportTemplate gridReportTemplate(const ui::DataGrid &grid, const QString &title);
// Shows the grid's rows in the preview. Does nothing for a grid without a data set.
void previewGrid(const ui::DataGrid &grid, const QString &title, QWidget *parent);

} // namespace polan::report
