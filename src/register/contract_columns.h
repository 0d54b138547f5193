#pragma once
// The contract grid's 38 columns in design order, with their field-bound properties.
#include "platform/ui/data_grid.h"

namespace polan {

const QVector<ui::GridColumn> &contractGridColumns();

} // namespace polan
