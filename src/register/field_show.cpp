#include "register/field_show.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message.h"
#include "register/contract_columns.h"

#include <algorithm>

namespace polan {

void ApplyFieldShow(ui::DataGrid *grid)
{
    QVector<ui::GridColumn> unplaced = contractGridColumns();
    QVector<ui::GridColumn> ordered;
    db::Query &rows = DM->Uni_Field;
    rows.close();
    // Hidden rows keep the position they last had, so positions may tie; id breaks
    // the tie in design order.
    rows.setSql(QStringLiteral("select * from fieldshow order by index_id, id"));
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString field = rows.field(QStringLiteral("field")).asString();
        const auto design = std::find_if(unplaced.begin(), unplaced.end(),
                                         [&](const ui::GridColumn &c) { return c.field == field; });
        if (design == unplaced.end())
            continue; // not a grid column, or a second row for one already placed
        ui::GridColumn column = *design;
        unplaced.erase(design);
        column.title = rows.field(QStringLiteral("f_name")).asString();
        column.visible = rows.field(QStringLiteral("is_show")).asBoolean();
        const int width = int(rows.field(QStringLiteral("f_width")).asInteger());
        if (width > 0)
            column.width = width;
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
        db::TransactionGuard transaction(DM->UniCon1);
        const QVector<ui::GridColumn> columns = grid->columns();
        for (int position = 0; position < columns.size(); ++position) {
            const ui::GridColumn &column = columns[position];
            if (!column.visible)
                continue;
            DM->UniCon1.execute(QStringLiteral("update fieldshow set f_width=") + QString::number(column.width) +
                                QStringLiteral(",index_id=") + QString::number(position) +
                                QStringLiteral(" where field=") + db::quoted(column.field));
        }
        transaction.commit();
    }
    ui::messageBox(QStringLiteral("表格属性保存成功！"), QStringLiteral("提示"), ui::Icon::Information);
}

bool mustShowField(const QString &field)
{
    return field == QLatin1String("htbh") || field == QLatin1String("htmc");
}

} // namespace polan
