#pragma once
// Writing one row of a list that a window shows (the counterparty, flat-list and
// postcode grids): appended or the current row changed, posted at once, so the grid
// shows the save without a reload.
#include <QString>
#include <QVariant>
#include <QVector>
#include <utility>

namespace polan {
namespace db {
class DataSet;
}

using ListValues = QVector<std::pair<QString, QVariant>>; // column, value

// Appends a row (adding) or edits the current one, sets the values and posts; a failed
// post leaves no half-made row pending in the list and raises.
void postListRow(db::DataSet &list, bool adding, const ListValues &values);

} // namespace polan
