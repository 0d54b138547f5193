#pragma once
// The notice columns as the notice list and the reminder window show them, and the
// footer both give their grids: "合计：" under the first column, the row count under
// the second.
#include "platform/ui/data_grid.h"

#include <initializer_list>

namespace polan {

QVector<ui::GridColumn> withTotalFooter(QVector<ui::GridColumn> columns);

// The columns of these notice fields, in this order, with the total footer.
QVector<ui::GridColumn> noticeColumns(std::initializer_list<const char *> fields);

} // namespace polan
