#pragma once
// The statement of the counterparty query: every criterion typed must hold, each a
// part of its column (fuzzy) or the whole column (exact), values taken literally.
#include <QString>
#include <QVector>

namespace polan {

struct CounterpartyCriterion
{
    QString column; // of wldwzl
    QString value;  // as typed; trimmed here, an empty one is no criterion
};

// "select * from wldwzl" with the criteria's condition, or without one when none is given.
QString counterpartyQuerySql(const QVector<CounterpartyCriterion> &criteria, bool fuzzy);

} // namespace polan
