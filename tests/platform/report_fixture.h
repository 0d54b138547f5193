/*
 * Builds small report pieces for tests. text makes a named text object in a rectangle, and
 * numberedRows makes a three-column table link of numbered contract rows. listTemplate stacks a
 * title, page header, master data band, page footer and summary. listReport sets that template and
 * binds numberedRows under the link name the band and summary expressions use, so a caller gets a
 * ready report from a row count alone.
 */
#pragma once
// Small templates and rows for the report tests.
#include "platform/db/money.h"
#include "platform/report/report.h"

namespace polan::report {

inline ReportObject text(const QString &expression, QRectF rect, const QString &name = {})
{
    ReportObject o;
    o.name = name;
    o.geometry = rect;
    o.text = expression;
    return o;
}

inline std::shared_ptr<TableLink> numberedRows(int count)
{
    QVector<QVector<QVariant>> rows;
    // Row i gets a zero-padded four-digit number, a name and Money::fromUnits(i * 10000). For
    // example, i = 7 gives HT0007, 合同7 and 70000 units. A count of zero or less yields no rows.
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("HT%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("合同%1").arg(i),
                     QVariant::fromValue(db::Money::fromUnits(i * 10000))});
    // The column names follow the order of the values in each row above.
    return std::make_shared<TableLink>(QStringList{"htbh", "htmc", "htje"}, rows);
}

// A list: title, column head on every page, one band per row, page footer, summary.
inline ReportTemplate listTemplate()
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::ReportTitle, 15, {}, {text("合同资料列表", QRectF(0, 0, 180, 12), "Title")}});
    t.bands.append(Band{"", BandKind::PageHeader, 8, {}, {text("合同编号", QRectF(0, 0, 40, 8))}});
    t.bands.append(Band{"",
                        BandKind::MasterData,
                        8,
                        "RMDBDataSet1",
                        {text("[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 40, 8)),
                         text("[Line#]. [RMDBDataSet1.\"htmc\"]", QRectF(40, 0, 80, 8))}});
    t.bands.append(Band{"", BandKind::PageFooter, 8, {}, {text("第 [Page#] 页 共 [TotalPages] 页", QRectF(0, 0, 180, 8))}});
    t.bands.append(Band{"",
                        BandKind::ReportSummary,
                        8,
                        {},
                        {text("合计：[COUNT(RMDBDataSet1)] 份，[SUM(RMDBDataSet1.\"htje\")] 元", QRectF(0, 0, 180, 8))}});
    return t;
}

inline Report listReport(int rows)
{
    Report r;
    r.setLayout(listTemplate());
    // This name must match RMDBDataSet1 as written in the master band's dataLink and in the
    // summary's COUNT and SUM expressions, or those fields find no data.
    r.bind("RMDBDataSet1", numberedRows(rows));
    return r;
}

} // namespace polan::report
