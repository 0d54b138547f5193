#pragma once
// A workbook's first sheet as rows to import: its columns found by the header names of
// the first row (order free, other columns ignored), each data row checked and then
// written into a new row of the target list, as one import kind defines.
#include "platform/sheet/workbook_reader.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace polan {
namespace db {
class DataSet;
}

class ImportSheet
{
public:
    virtual ~ImportSheet() = default;

    int rowCount() const { return int(m_rows.size()); }
    // The first fault of a data row (0 is the row below the header) as the text that
    // follows the row number, e.g. "行的合同名称为空，不能导入！"; empty when the row
    // passes. Rows appended earlier in the same transaction count as stored. An empty
    // row is one: the rows below it would be taken for data of another kind.
    QString fault(int row) const;
    // Appends the row to the list and posts it; nothing stays pending on an error.
    virtual void append(int row, db::DataSet &list) const = 0;
    // Frees the cells of a row that is stored, so the sheet shrinks while the list grows.
    void release(int row) { m_rows[row] = {}; }

protected:
    // The sheet as the workbook reader gives it. Raises polan::Error naming the first
    // of the headers the sheet lacks and the sheet that was read.
    ImportSheet(sheet::FirstSheet sheet, const QStringList &headers);

    // The fault of a row that is not empty, as fault() describes it.
    virtual QString rowFault(int row) const = 0;
    bool hasValue(int row, const QString &header) const; // the cell is not empty
    QString text(int row, const QString &header) const;  // trimmed; "" for an empty cell
    // Where the cell is and what it holds, to follow a fault about its value:
    // "单元格H5的内容是“12,5元”。", "单元格H5是空的。"
    QString cellShown(int row, const QString &header) const;

private:
    QVector<QVector<QVariant>> m_rows;
    QHash<QString, int> m_columns; // header name -> column
};

} // namespace polan
