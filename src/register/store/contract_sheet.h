#pragma once
// A workbook of contracts to import: 31 columns, each data row checked and written
// into a new contract row.
#include "app/store/import_sheet.h"
#include "register/store/stored_contract_numbers.h"

namespace polan {

class ContractSheet : public ImportSheet
{
public:
    // Raises polan::Error when one of the 31 header names is missing. The numbers are
    // tested against the contracts stored on the connection.
    ContractSheet(sheet::FirstSheet sheet, db::Connection &connection);

    void append(int row, db::DataSet &contracts) const override;

private:
    QString rowFault(int row) const override;

    mutable StoredContractNumbers m_stored;
    mutable QVector<int> m_fields; // per column, its place in the list, found at the first row
};

} // namespace polan
