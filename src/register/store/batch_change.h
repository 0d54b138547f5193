#pragma once
// One column set to one value on many contracts of the register at once.
#include <QString>
#include <QVector>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

enum class BatchField { Category, Department };

// Sets the category or department of the contracts on the given rows of the register,
// in one transaction: all of them or none. The register is read again with its own
// statement (so a search or filter stays in force), and its views follow once.
void changeContracts(db::Connection &connection, db::DataSet &contracts, const QVector<int> &rows, BatchField field,
                     const QString &value);

} // namespace polan
