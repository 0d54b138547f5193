#pragma once
// A workbook of contracts to import: its columns found by the header names of the
// first row, each data row checked and written into a new contract row.
#include "platform/sheet/workbook_reader.h"

#include <QHash>

namespace polan {
namespace db {
class DataSet;
}

class ContractSheet
{
public:
    // Raises polan::Error when one of the 31 header names is missing.
    explicit ContractSheet(sheet::FirstSheet sheet);

    int rowCount() const { return int(m_sheet.rows.size()); }
    // The first fault of a data row (0 is the row below the header) as the text that
    // follows the row number, e.g. "行的合同名称为空，不能导入！"; empty when the row
    // passes. The duplicate test counts on DM->UniQuery9, so rows stored earlier in
    // the same transaction count.
    QString fault(int row) const;
    // Appends the row to contracts and posts it; nothing stays pending on an error.
    void append(int row, db::DataSet &contracts) const;

private:
    bool hasValue(int row, const QString &header) const;
    QString text(int row, const QString &header) const; // trimmed; "" for an empty cell

    sheet::FirstSheet m_sheet;
    QHash<QString, int> m_columns; // header name -> column
};

} // namespace polan
