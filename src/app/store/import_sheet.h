#pragma once
// A workbook's first sheet as rows to import: its columns found by the header names of
// the first row (order free, other columns ignored) once for the whole sheet, each data
// row checked and then written into a new row of the target list, as one import kind
// defines.
#include "platform/sheet/workbook_reader.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace polan {
namespace db {
class DataSet;
}

// The value an import reads from a cell: trimmed text, a number as people write it,
// TRUE or FALSE; "" for an empty cell.
QString importedText(const QVariant &cell);
// Whether a number cell has lost digits the user typed: spreadsheets keep 15
// significant digits, so a longer ID or account typed as a number is already changed.
bool lostTypedDigits(double value);

// A column an import reads: its header, and whether it stores the cell as text (a name,
// a number, an account) rather than reading a value of its own kind from it (an amount,
// a date, 是 or 否).
struct ImportColumn
{
    QString header;
    bool text = true;
};

class ImportSheet
{
public:
    virtual ~ImportSheet() = default;

    int rowCount() const { return int(m_rows.size()); }
    // The first fault of a data row (0 is the row below the header) as the text that
    // follows the row number, e.g. "行的合同名称为空，不能导入！"; empty when the row
    // passes. Rows appended earlier in the same transaction count as stored. An empty
    // row is one: the rows below it would be taken for data of another kind (blank rows
    // below the last data row are dropped). A cell whose value would not be stored as
    // the sheet shows it is one too: an error value, a number that lost digits the user
    // typed, a number in a text column whose format cannot be shown as the sheet does,
    // text the database cannot keep exactly.
    QString fault(int row) const;
    // Appends the row to the list and posts it; nothing stays pending on an error.
    virtual void append(int row, db::DataSet &list) const = 0;
    // Frees the cells of a row that is stored, so the sheet shrinks while the list grows.
    void release(int row) { m_rows[row] = {}; }

protected:
    // The sheet as the workbook reader gives it. Raises polan::Error naming the first
    // of the columns the sheet lacks and the sheet that was read. The cells are asked
    // for by a column's place in this list.
    ImportSheet(sheet::FirstSheet sheet, const QVector<ImportColumn> &columns);

    // The fault of a row that is not empty, as fault() describes it.
    virtual QString rowFault(int row) const = 0;
    // The value stored from the cell, as importedText() gives it; a formatted number as
    // the sheet shows it in a text column, else as the number or the day it stands for.
    QString text(int row, int column) const;
    // Where the cell is and what it holds, to follow a fault about its value:
    // "单元格H5的内容是“12,5元”。", "单元格H5是空的。"
    QString cellShown(int row, int column) const;

private:
    const QVariant &cell(int row, int column) const;
    QString cellName(int row, int column) const;
    QString cellFault(int row, int column) const;
    QString numberFault(const QVariant &value) const;

    QVector<QVector<QVariant>> m_rows;
    QVector<int> m_sheetColumns; // per import column: its column in the sheet
    QVector<bool> m_textColumns; // per import column: stored as text
    QStringList m_formats;       // what FormattedNumber::format stands for
    bool m_date1904 = false;
};

} // namespace polan
