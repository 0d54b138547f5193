/*
 * Implements the counterparty statements on wldwzl and dwfl. saveCounterparty takes the code and
 * category name out of the editor's pairs and looks up the category's id. Then, in one
 * transaction, it tests the code for a duplicate and writes the row into the shown list through
 * db::writeRow.
 */
#include "refdata/store/counterparties.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/row_write.h"
#include "platform/text/entry_text.h"

namespace polan {
namespace {
const QString CodeColumn = QStringLiteral("dwbh");
const QString CategoryColumn = QStringLiteral("flmc");

// The first pair of that column wins, trimmed; a column that is absent gives "".
QString valueOf(const CounterpartyValues &values, const QString &column)
{
    for (const auto &[name, value] : values) {
        if (name == column)
            return trimmedEntry(value);
    }
    return QString();
}
} // namespace

bool counterpartyCodeTaken(db::Connection &connection, const QString &code)
{
    db::Query count(connection);
    count.setSql(QStringLiteral("select count(*) from wldwzl where dwbh=") + db::quoted(code));
    count.open();
    // count(*) always yields exactly one row, so field 0 is read without checking the row count.
    return count.field(0).asInteger() > 0;
}

std::optional<qint64> counterpartyCategoryId(db::Connection &connection, const QString &category)
{
    db::Query q(connection);
    q.setSql(QStringLiteral("select id from dwfl where fl_name=") + db::quoted(category));
    q.open();
    // nullopt lets callers tell a missing category apart from a stored id.
    if (q.recordCount() == 0)
        return std::nullopt;
    return q.field(0).asInteger();
}

QStringList counterpartyCategoryNames(db::Connection &connection)
{
    db::Query categories(connection);
    // pid -1 marks the root, which this leaves out.
    categories.setSql(QStringLiteral("select fl_name from dwfl where pid<>-1 order by id"));
    categories.open();
    QStringList names;
    for (categories.first(); !categories.eof(); categories.next())
        names.append(categories.field(0).asString());
    return names;
}

CounterpartySave saveCounterparty(db::Connection &connection, db::DataSet &list, bool adding, const CounterpartyValues &values)
{
    const QString code = valueOf(values, CodeColumn);
    const QString category = valueOf(values, CategoryColumn);
    // An empty name skips the query, and a name dwfl lacks also gives 0.
    const qint64 lbid = category.isEmpty() ? 0 : counterpartyCategoryId(connection, category).value_or(0);
    db::TransactionGuard transaction(connection);
    // list.field reads the current row's stored code. An edit that keeps its code therefore skips
    // a test that would find the row itself.
    const bool codeChanged = adding || code != list.field(CodeColumn).asString();
    if (codeChanged && counterpartyCodeTaken(connection, code))
        return CounterpartySave::CodeTaken;
    db::ColumnValues row;
    for (const auto &[column, value] : values)
        row.append({column, trimmedEntry(value)});
    // lbid is appended after the editor's columns, so it is set last.
    row.append({QStringLiteral("lbid"), lbid});
    db::writeRow(list, adding ? db::RowWrite::Append : db::RowWrite::Change, row);
    transaction.commit();
    return CounterpartySave::Saved;
}

} // namespace polan
