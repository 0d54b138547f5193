#include "platform/report/grid_print.h"

#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"

namespace polan::report {

namespace {

constexpr double kRowMm = 6.5;
constexpr double kHeadRowMm = 8;
constexpr double kTitleMm = 12;
constexpr int kLandscapeAbovePixels = 900; // wider grids print across the page
const QString kLink = QStringLiteral("RMDBDataSet1");

ReportObject cell(QRectF rect, const QString &text, Qt::Alignment horizontal, bool bold = false)
{
    ReportObject o;
    o.geometry = rect;
    o.text = text;
    o.style.fontFamily = QStringLiteral("宋体");
    o.style.fontSize = 9;
    o.style.bold = bold;
    o.style.alignment = (horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    o.style.frame.setAll(true);
    return o;
}

} // namespace

ReportTemplate gridReportTemplate(const ui::DataGrid &grid, const QString &title)
{
    QVector<ui::GridColumn> columns;
    int pixels = 0;
    for (const ui::GridColumn &c : grid.columns())
        if (c.visible) {
            columns.append(c);
            pixels += qMax(1, c.width);
        }

    ReportTemplate t;
    t.page.margins = QMarginsF(10, 12, 10, 12);
    t.page.orientation = pixels > kLandscapeAbovePixels ? QPageLayout::Landscape : QPageLayout::Portrait;
    const double width = t.page.contentRectMm().width();

    Band head{QStringLiteral("页头"), BandKind::PageHeader, kTitleMm + kHeadRowMm, {}, {}};
    ReportObject heading;
    heading.geometry = QRectF(0, 0, width, kTitleMm - 2);
    heading.text = title;
    heading.style.fontFamily = QStringLiteral("宋体");
    heading.style.fontSize = 14;
    heading.style.bold = true;
    heading.style.alignment = Qt::AlignCenter;
    head.objects.append(heading);
    Band rows{QStringLiteral("数据"), BandKind::MasterData, kRowMm, kLink, {}};
    Band footer{QStringLiteral("合计"), BandKind::ReportSummary, kRowMm, {}, {}};
    bool hasFooter = false;
    double x = 0;
    for (const ui::GridColumn &c : columns) {
        const double w = width * qMax(1, c.width) / pixels;
        ReportObject columnTitle = cell(QRectF(x, kTitleMm, w, kHeadRowMm), c.title, Qt::AlignHCenter, true);
        columnTitle.style.wordWrap = true; // a long title takes two lines in a narrow column
        columnTitle.stretch = true;
        head.objects.append(columnTitle);
        ReportObject value = cell(QRectF(x, 0, w, kRowMm), fieldReference(kLink, c.field), c.alignment);
        value.style.wordWrap = true;
        value.stretch = true;
        rows.objects.append(value);
        const QString total = grid.footerText(c.field);
        hasFooter = hasFooter || !total.isEmpty();
        ReportObject totalCell = cell(QRectF(x, 0, w, kRowMm), total, c.footerAlignment, true);
        totalCell.style.wordWrap = true;
        totalCell.stretch = true;
        footer.objects.append(totalCell);
        x += w;
    }
    ReportObject pageNumber;
    pageNumber.geometry = QRectF(0, 1, width, 5);
    pageNumber.text = QStringLiteral("第 [Page#] 页 共 [TotalPages] 页");
    pageNumber.style.fontSize = 9;
    pageNumber.style.alignment = Qt::AlignCenter;
    ReportObject printed = pageNumber;
    printed.text = QStringLiteral("打印日期：[Date]");
    printed.style.alignment = Qt::AlignRight | Qt::AlignVCenter;

    t.bands = {head, rows};
    if (hasFooter)
        t.bands.append(footer);
    t.bands.append(Band{QStringLiteral("页脚"), BandKind::PageFooter, 7, {}, {pageNumber, printed}});
    return t;
}

void previewGrid(const ui::DataGrid &grid, const QString &title, QWidget *parent)
{
    if (!grid.dataSet())
        return;
    Report r;
    {
        ui::BusyCursor busy;
        r.setLayout(gridReportTemplate(grid, title));
        r.bind(kLink, *grid.dataSet());
        r.setTitle(title);
    }
    r.showPreview(parent);
}

} // namespace polan::report
