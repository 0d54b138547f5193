#include "register/field_show.h"

#include "app/vmdata.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"
#include "register/contract_columns.h"
#include "register/store/field_layout.h"

#include <algorithm>

namespace polan {

void ApplyFieldShow(ui::DataGrid *grid)
{
    QVector<ui::GridColumn> unplaced = contractGridColumns();
    QVector<ui::GridColumn> ordered;
    for (const FieldShowRow &row : fieldShowRows(DM->UniCon1)) {
        const auto design = std::find_if(unplaced.begin(), unplaced.end(),
                                         [&](const ui::GridColumn &c) { return c.field == row.field; });
        if (design == unplaced.end())
            continue; // not a grid column, or a second row for one already placed
        ui::GridColumn column = *design;
        unplaced.erase(design);
        column.title = row.caption;
        column.visible = row.shown;
        if (row.width > 0)
            column.width = row.width;
        ordered.append(column);
    }
    // A column without a row cannot be set by the user; it stays as designed, last.
    ordered += unplaced;
    grid->setColumns(ordered);
}

void saveGridLayout(ui::DataGrid *grid)
{
    {
        ui::BusyCursor busy;
        QVector<ColumnPlacement> placements;
        const QVector<ui::GridColumn> columns = grid->columns();
        for (int position = 0; position < columns.size(); ++position) {
            if (columns[position].visible) // hidden columns keep what they had
                placements.append({columns[position].field, columns[position].width, position});
        }
        storeColumnPlacements(DM->UniCon1, placements);
    }
    ui::messageBox(QStringLiteral("表格属性保存成功！"), QStringLiteral("提示"), ui::Icon::Information);
}

bool mustShowField(const QString &field) { return field == QLatin1String("htbh") || field == QLatin1String("htmc"); }

} // namespace polan
