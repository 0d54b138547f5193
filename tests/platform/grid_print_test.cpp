// A grid printed as a list: numbers the program makes, amounts and dates stay on one
// line however narrow the grid drew their columns; the other columns give the room.
#include "grid_fixture.h"

#include "platform/report/grid_print.h"
#include "platform/report/report_render.h"

using namespace polan;

namespace {

// Fixture whose helpers read the print template built from the fixture's grid, so each call
// reflects the columns the grid holds at that moment.
class GridPrintTest : public test::GridTest
{
protected:
    // The widths (mm) of the data row's cells, in column order.
    QVector<double> printedWidths()
    {
        // The template is rebuilt on every call. A test that changes the columns and then calls
        // this helper sees the new widths.
        const report::ReportTemplate t = report::gridReportTemplate(*grid, QStringLiteral("列表"));
        for (const report::Band &band : t.bands) {
            // Only the first MasterData band is read. Without one, the helper returns an empty
            // vector, so the size assertion in each test fails instead of an index running out of
            // range.
            if (band.kind == report::BandKind::MasterData) {
                QVector<double> widths;
                for (const report::ReportObject &o : band.objects)
                    widths.append(o.geometry.width());
                return widths;
            }
        }
        return {};
    }

    // At 1000 mm every value in these tests fits on one line, so this height is the reference for
    // a single line. A value that wraps at its printed width measures taller than this.
    double oneLineHeight(const QString &value) const { return report::TextMeasure(style()).heightMm(value, 1000); }

    report::TextStyle style() const
    {
        const report::ReportTemplate t = report::gridReportTemplate(*grid, QStringLiteral("列表"));
        // Reads the style of the first object in band 1, the band the last test also treats as the
        // data row. It assumes that band has at least one object.
        return t.bands.at(1).objects.at(0).style;
    }
};

} // namespace

TEST_F(GridPrintTest, NumbersAmountsAndDatesPrintOnOneLineAndTheRestTakesTheRoom)
{
    // One row whose name of 200 characters would wrap at any width. That keeps the name column
    // wanting all the room it can get.
    addRows({{QStringLiteral("HT-20261212-9999"), QString(200, QChar(u'合')), QStringLiteral("999999999.99"),
              QStringLiteral("2026-12-31"), 0}});
    open();
    // Only 20 pixels wide in the grid, narrower than its text. `widest` gives the longest code,
    // which must still print on one line.
    ui::GridColumn code{QStringLiteral("code"), QStringLiteral("合同编号"), 20};
    code.widest = QStringLiteral("HT-20261212-9999");
    grid->setColumns({code,
                      {QStringLiteral("name"), QStringLiteral("合同名称"), 400},
                      {QStringLiteral("amount"), QStringLiteral("金额"), 20, Qt::AlignRight},
                      {QStringLiteral("day"), QStringLiteral("日期"), 20}});
    const QVector<double> widths = printedWidths();
    ASSERT_EQ(widths.size(), 4);
    const report::TextMeasure measure(style());
    // Each value paired with the column it must fit on one line. Column 2 is also checked with
    // 4999999999.95, one character longer than the row's amount.
    const struct
    {
        int column;
        QString value;
    } whole[] = {{0, QStringLiteral("HT-20261212-9999")},
                 {2, QStringLiteral("999999999.99")},
                 {2, QStringLiteral("4999999999.95")},
                 {3, QStringLiteral("2026-12-31")}};
    for (const auto &w : whole)
        EXPECT_DOUBLE_EQ(measure.heightMm(w.value, widths[w.column]), oneLineHeight(w.value)) << w.value.toStdString();
    EXPECT_GT(widths[1], widths[0] + widths[2] + widths[3]) << "the name keeps the most room";
    // The four widths together fill 190 mm.
    EXPECT_NEAR(widths[0] + widths[1] + widths[2] + widths[3], 190.0, 0.01) << "across the portrait page";
}

TEST_F(GridPrintTest, TextColumnsKeepTheGridsProportions)
{
    addRows(sampleRows());
    open();
    grid->setColumns(
        {{QStringLiteral("code"), QStringLiteral("编号"), 100}, {QStringLiteral("name"), QStringLiteral("名称"), 300}});
    const QVector<double> widths = printedWidths();
    ASSERT_EQ(widths.size(), 2);
    // Plain text columns of 100 and 300 pixels share 190 mm by proportion: 190 × 100 / 400 = 47.5
    // and 190 × 300 / 400 = 142.5.
    EXPECT_NEAR(widths[0], 47.5, 0.01);
    EXPECT_NEAR(widths[1], 142.5, 0.01);
}

TEST_F(GridPrintTest, WhereNumbersWouldCrushTheOtherColumnsTheGridsProportionsStay)
{
    addRows(sampleRows());
    open();
    // A 10-pixel code column with a 16-character widest value, beside a 500-pixel date. Widening
    // the code to one line would take room the name cannot spare.
    ui::GridColumn code{QStringLiteral("code"), QStringLiteral("编号"), 10};
    code.widest = QStringLiteral("HT-20261212-9999");
    grid->setColumns(
        {code, {QStringLiteral("name"), QStringLiteral("名称"), 10}, {QStringLiteral("day"), QStringLiteral("日期"), 500}});
    const QVector<double> widths = printedWidths();
    ASSERT_EQ(widths.size(), 3);
    // The grid keeps a column at least as wide as its title: proportions of the widths it shows.
    const QVector<ui::GridColumn> shown = grid->columns();
    const double pixels = shown[0].width + shown[1].width + shown[2].width;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(widths[i], 190.0 * shown[i].width / pixels, 0.01) << i;
    EXPECT_LT(widths[0], 10.0) << "the number wraps rather than crush its neighbour";
}

// Three sums of fifteen digits take more than a portrait page leaves the other columns:
// the page turns sideways, and each total prints whole on one line in #,##0.00.
TEST_F(GridPrintTest, TotalsTooWideForAPortraitPageTurnItSideways)
{
    // Inserts 5000 rows of 99999999999.99 through a recursive CTE. The sum is 5000 ×
    // 99999999999.99 = 499999999999950.00, fifteen digits before the point.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<5000) "
                        "insert into grid_rows(code,name,amount) select 'C'||i,'名称',99999999999.99 from n"));
    // The amount is selected three times, so the three money columns carry the same sum.
    query->setSql(QStringLiteral("select code,name,amount as paid,amount as due,amount,day,done from grid_rows"));
    open();
    ui::GridColumn code{QStringLiteral("code"), QStringLiteral("合同编号"), 110};
    code.widest = QStringLiteral("HT-20261212-9999");
    QVector<ui::GridColumn> columns{code, {QStringLiteral("name"), QStringLiteral("合同名称"), 180}};
    for (const char *field : {"amount", "paid", "due"}) {
        ui::GridColumn amount{QLatin1String(field), QStringLiteral("金额"), 90, Qt::AlignRight, true, true,
                              ui::Footer::Sum};
        amount.money = true;
        columns.append(amount);
    }
    columns.append({QStringLiteral("day"), QStringLiteral("日期"), 80});
    columns.append({QStringLiteral("done"), QStringLiteral("完成"), 50});
    grid->setColumns(columns);

    const report::ReportTemplate t = report::gridReportTemplate(*grid, QStringLiteral("列表"));
    EXPECT_EQ(t.page.orientation, QPageLayout::Landscape);
    const report::Band &summary = t.bands.at(2);
    ASSERT_EQ(summary.kind, report::BandKind::ReportSummary);
    // Columns 2 to 4 are amount, paid and due, in the order they were appended after code and
    // name.
    for (int column = 2; column <= 4; ++column) {
        const report::ReportObject &total = summary.objects.at(column);
        EXPECT_EQ(total.text, QStringLiteral("499,999,999,999,950.00"));
        const report::TextMeasure measure(total.style);
        // The total measures the same at its printed width as at 1000 mm, so the formatted total
        // fits on one line.
        EXPECT_DOUBLE_EQ(measure.heightMm(total.text, total.geometry.width()), measure.heightMm(total.text, 1000));
        // The data cells of the same columns carry the grouping format with two places.
        EXPECT_EQ(t.bands.at(1).objects.at(column).format, QStringLiteral("#,##0.00"));
    }
}
