#pragma once
// Statements of the counterparties (table wldwzl) and their categories (dwfl): the
// code and category tests the editor and the import share, the categories the query
// offers, and the editor's save into the rows of the list the window shows.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace polan {
namespace db {
class Connection;
class DataSet;
} // namespace db

// Whether a counterparty with this code is stored; rows of an open transaction count.
bool counterpartyCodeTaken(db::Connection &connection, const QString &code);
// The id of the category of that name; nothing when dwfl holds none.
std::optional<qint64> counterpartyCategoryId(db::Connection &connection, const QString &category);
// Every category name but the root's, by id.
QStringList counterpartyCategoryNames(db::Connection &connection);

// The editor's boxes: column and text as typed, the code (dwbh) and the category's
// name (flmc) among them.
using CounterpartyValues = QVector<std::pair<QString, QString>>;

enum class CounterpartySave { Saved, CodeTaken };

// Appends a counterparty (adding) or changes the list's current row: every value
// trimmed, the category's id (0 for none or one dwfl does not hold) into lbid. The
// duplicate test of a new or changed code and the write stand or fall together in one
// transaction; a failed post leaves the list's rows as they were and raises.
CounterpartySave saveCounterparty(db::Connection &connection, db::DataSet &list, bool adding,
                                  const CounterpartyValues &values);

} // namespace polan
