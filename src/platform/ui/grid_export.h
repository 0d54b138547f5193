#pragma once
// The export behind every "导出" / "导出到Excel" button: the grid's visible columns
// (titles in the first row) and its rows in display order go to a new .xlsx file in a
// new temporary folder, which is then opened with the desktop's spreadsheet program.
// Rows are written one after the other to the file, so memory stays flat however long
// the grid. Money and other numbers are written as numbers (money, a money field or a
// column marked money, in the format "0.00"),
// dates of a date column as date cells shown yyyy-mm-dd (an empty one as an empty cell),
// booleans as the text "是" or "否", all other values as text.
#include <QString>
#include <functional>

namespace polan::ui {

class DataGrid;

// What a grid without rows (closed, or open and empty) exports.
enum class EmptyGrid {
    NoFile,    // nothing: the window has refused already and said why
    HeaderRow, // a workbook with the titles alone
};

// Hears done of total rows written and says whether to go on; false stops the export.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the workbook and returns its path; "" (and no file) for a grid without a
// data set or without visible columns, for one without rows unless the titles alone
// are asked for, and for an export stopped by progress. While the file is packed at
// the end, progress hears all rows written, again and again. Raises polan::Error when
// the file cannot be written.
QString writeGridWorkbook(const DataGrid &grid, EmptyGrid empty = EmptyGrid::NoFile, const ExportProgress &progress = {});

// Writes the workbook under a progress window with 取消 (after 取消 no file is left)
// and opens it through shell::openWithDesktop (tests replace that), under the busy
// cursor; when it cannot be opened, moves the file into the user's documents folder,
// makes its name there durable and tells the user its full path. Errors reach the
// exception dialog.
void exportGridToExcel(DataGrid *grid, EmptyGrid empty = EmptyGrid::NoFile);

} // namespace polan::ui
