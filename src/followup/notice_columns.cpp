/*
 * Builds notice grid columns from one fixed catalogue. noticeColumns picks the catalogue entries
 * whose field matches each requested name, and withTotalFooter then puts a caption footer under
 * the first column and a row count under the second.
 */
#include "followup/notice_columns.h"

#include "app/helpers.h"

namespace polan {

QVector<ui::GridColumn> withTotalFooter(QVector<ui::GridColumn> columns)
{
    // At least two columns are needed. With zero or one column the list comes back unchanged and
    // gets no footer.
    if (columns.size() > 1) {
        columns[0].footer = ui::Footer::Text;
        columns[0].footerText = QStringLiteral("合计：");
        columns[1].footer = ui::Footer::Count;
    }
    return columns;
}

QVector<ui::GridColumn> noticeColumns(std::initializer_list<const char *> fields)
{
    // field, title, width, alignment
    static const QVector<ui::GridColumn> all{
        numberColumn({QStringLiteral("tzbh"), QStringLiteral("通知编号"), 120}, QStringLiteral("TZ")),
        {QStringLiteral("tzmc"), QStringLiteral("通知名称"), 150},
        {QStringLiteral("tznr"), QStringLiteral("通知内容"), 200},
        {QStringLiteral("tzry"), QStringLiteral("通知人员"), 100},
        {QStringLiteral("zycd"), QStringLiteral("重要程度"), 70, Qt::AlignHCenter},
        {QStringLiteral("tznb"), QStringLiteral("通知类别"), 70, Qt::AlignHCenter},
        {QStringLiteral("kstx_date"), QStringLiteral("开始提醒时间"), 90, Qt::AlignHCenter},
        {QStringLiteral("jstx_date"), QStringLiteral("结束提醒时间"), 90, Qt::AlignHCenter},
        {QStringLiteral("bz"), QStringLiteral("备注"), 120},
        {QStringLiteral("lrrq"), QStringLiteral("录入日期"), 80, Qt::AlignHCenter},
        {QStringLiteral("lrr"), QStringLiteral("录入人"), 70, Qt::AlignHCenter},
        {QStringLiteral("xgrq"), QStringLiteral("修改日期"), 80, Qt::AlignHCenter},
        {QStringLiteral("xgr"), QStringLiteral("修改人"), 70, Qt::AlignHCenter},
    };
    // The outer loop walks the requested fields, so the result follows the caller's order, not the
    // catalogue's. A name missing from the catalogue adds nothing, and a name asked for twice
    // yields its column twice.
    QVector<ui::GridColumn> columns;
    for (const char *field : fields) {
        for (const ui::GridColumn &column : all) {
            if (column.field == QLatin1String(field))
                columns.append(column);
        }
    }
    return withTotalFooter(columns);
}

} // namespace polan
