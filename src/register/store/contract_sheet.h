#pragma once
// A workbook of contracts to import: 31 columns, each data row checked and written
// into a new contract row.
#include "app/store/import_sheet.h"
#include "platform/db/money.h"
#include "register/store/stored_contract_numbers.h"

#include <QDate>

namespace polan {

class ContractSheet : public ImportSheet
{
public:
    // Raises polan::Error when one of the 31 header names is missing. The numbers are
    // tested against the contracts stored on the connection.
    ContractSheet(sheet::FirstSheet sheet, db::Connection &connection);

    void append(int row, db::DataSet &contracts) const override;

private:
    // A row read once for its checks and its append: every cell's stored text, and the
    // amount and dates read from it.
    struct ReadRow
    {
        int row = -1;
        QStringList texts;
        QVector<QDate> dates; // per column; invalid outside the date columns
        db::Money amount;
        bool amountRead = false;
    };
    const ReadRow &readRow(int row) const;
    QString rowFault(int row) const override;

    mutable StoredContractNumbers m_stored;
    mutable ReadRow m_read;
    mutable QVector<int> m_fields; // per column, its place in the list, found at the first row
};

} // namespace polan
