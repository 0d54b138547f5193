#pragma once
// Writing one row through a data set: appended, or its current row changed, and posted
// at once, so the grids over it show the row without a reload.
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace polan::db {

class DataSet;

// Columns and their values, in the order they are written.
using ColumnValues = QVector<QPair<QString, QVariant>>;

enum class RowWrite { Append, Change };

// Appends a row (Append) or edits the current one (Change), sets the values and posts.
// A failure leaves no half-made row pending in the data set and raises.
void writeRow(DataSet &rows, RowWrite how, const ColumnValues &values);

} // namespace polan::db
