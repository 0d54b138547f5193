#pragma once
// The statements of the counterparty list: every counterparty or one category's, and
// the query where every criterion typed must hold, each a part of its column (fuzzy)
// or the whole column (exact), values taken literally.
#include <QString>
#include <QVector>
#include <optional>

namespace polan {

struct CounterpartyCriterion
{
    QString column; // of wldwzl
    QString value;  // as typed; trimmed here, an empty one is no criterion
};

// Every counterparty, or only those filed directly under the category of that id.
QString counterpartyListSql(std::optional<qint64> categoryId = std::nullopt);

// "select * from wldwzl" with the criteria's condition, or without one when none is given.
QString counterpartyQuerySql(const QVector<CounterpartyCriterion> &criteria, bool fuzzy);

} // namespace polan
