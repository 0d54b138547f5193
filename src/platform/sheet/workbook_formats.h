#pragma once
// The two file formats behind readFirstSheet. Each returns the first worksheet as a
// grid of cells, row by row from the sheet's first row; rows may differ in width.
#include "platform/sheet/workbook_reader.h"

namespace polan::sheet {

struct SheetGrid
{
    QString name;
    QVector<SheetRow> rows;
    QVector<CellRange> merged;
    QStringList formats; // what the places of FormattedNumber cells stand for
    bool date1904 = false;
};

// Collects a sheet's cells as a reader finds them. Only cells with a value take room,
// so the grid costs what the cells hold; a value far from all others would still
// widen its row or lengthen the sheet by every empty cell before it, so past a budget
// of such empty cells per cell held the sheet is refused, naming the far cell.
class GridBuilder
{
public:
    explicit GridBuilder(const QString &path) : m_path(path) {}
    void put(int row, int column, const QVariant &value);
    SheetGrid &grid() { return m_grid; }

private:
    QString m_path;
    SheetGrid m_grid;
    qint64 m_slots = 0; // the rows and the cells of every row, empty ones included
    qint64 m_cells = 0; // the cells that hold a value
};

SheetGrid readXlsGrid(const QString &path);
SheetGrid readXlsxGrid(const QString &path);

// What a user can do about a file that is no workbook that can be read.
extern const QString WorkbookAdvice;
// "文件“…”不是可读取的EXCEL文件：" + reason, then WorkbookAdvice on a line of its own.
QString unreadableText(const QString &path, const QString &reason);
// A workbook that is encrypted with a password: the way to import it, not a repair.
QString passwordText(const QString &path);

} // namespace polan::sheet
