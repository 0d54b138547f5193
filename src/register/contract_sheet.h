#pragma once
// A workbook of contracts to import: 31 columns, each data row checked and written
// into a new contract row.
#include "app/import_sheet.h"

namespace polan {

class ContractSheet : public ImportSheet
{
public:
    // Raises polan::Error when one of the 31 header names is missing.
    explicit ContractSheet(sheet::FirstSheet sheet);

    // The duplicate test counts on DM->UniQuery9.
    QString fault(int row) const override;
    void append(int row, db::DataSet &contracts) const override;
};

} // namespace polan
