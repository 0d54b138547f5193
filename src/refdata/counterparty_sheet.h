#pragma once
// A workbook of counterparties to import: fifteen columns; a row needs a code free of
// quotes that is not stored yet (rows of the same run count) and a name, both tested
// after trimming; it is stored with the name's pinyin initials and the id of the
// category of that name, when there is one.
#include "app/store/import_sheet.h"
#include "platform/sheet/workbook_reader.h"

namespace polan {

class CounterpartySheet : public ImportSheet
{
public:
    // Raises polan::Error when one of the fifteen header names is missing.
    explicit CounterpartySheet(sheet::FirstSheet sheet);

    void append(int row, db::DataSet &counterparties) const override;

private:
    QString rowFault(int row) const override;
};

} // namespace polan
