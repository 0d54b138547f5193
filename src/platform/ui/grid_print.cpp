/*
 * Builds a report template that prints a grid's visible columns as a framed table, then previews
 * it. The page's content width is shared among columns in proportion to their grid widths in
 * pixels, and the page turns landscape past a total width. The template holds a header band with
 * the title and column titles, a data band whose cells refer to fields under a link name, a
 * summary band of footer texts only when one is not empty, and a page footer with page numbers and
 * the print date. previewGrid binds the grid's data set under that same link name.
 */
#include "platform/ui/grid_print.h"

#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"

namespace polan::ui {

namespace {

// Heights in millimetres; stretching cells let a row grow past kRowMm when its text wraps.
constexpr double kRowMm = 6.5;
constexpr double kHeadRowMm = 8;
constexpr double kTitleMm = 12;
constexpr int kLandscapeAbovePixels = 900; // wider grids print across the page
// The field references in the template and the bind in previewGrid must use this same name.
const QString kLink = QStringLiteral("RMDBDataSet1");

// Every table cell gets the same font, size and full frame, and is always centred vertically,
// whatever vertical bits the caller passes.
report::ReportObject cell(QRectF rect, const QString &text, Qt::Alignment horizontal, bool bold = false)
{
    report::ReportObject o;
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

report::ReportTemplate gridReportTemplate(const DataGrid &grid, const QString &title)
{
    QVector<GridColumn> columns;
    int pixels = 0;
    for (const GridColumn &c : grid.columns())
        if (c.visible) {
            columns.append(c);
            // qMax(1, ...) gives a zero-width column a share too and keeps pixels above zero
            // whenever a column is visible.
            pixels += qMax(1, c.width);
        }

    report::ReportTemplate t;
    t.page.margins = QMarginsF(10, 12, 10, 12);
    // Example: five columns of 200 pixels make 1000, above 900, so the page prints landscape.
    t.page.orientation = pixels > kLandscapeAbovePixels ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Read after the orientation is set, so this is the content width of the chosen orientation.
    const double width = t.page.contentRectMm().width();

    // The header band holds the title strip plus one row of column titles.
    report::Band head{QStringLiteral("页头"), report::BandKind::PageHeader, kTitleMm + kHeadRowMm, {}, {}};
    report::ReportObject heading;
    // The title is 2 mm lower than its strip, leaving a gap above the column titles.
    heading.geometry = QRectF(0, 0, width, kTitleMm - 2);
    heading.text = title;
    heading.style.fontFamily = QStringLiteral("宋体");
    heading.style.fontSize = 14;
    heading.style.bold = true;
    heading.style.alignment = Qt::AlignCenter;
    head.objects.append(heading);
    report::Band rows{QStringLiteral("数据"), report::BandKind::MasterData, kRowMm, kLink, {}};
    report::Band footer{QStringLiteral("合计"), report::BandKind::ReportSummary, kRowMm, {}, {}};
    bool hasFooter = false;
    double x = 0;
    for (const GridColumn &c : columns) {
        // Example: 190 mm of content and a column of 100 out of 400 pixels give 47.5 mm.
        const double w = width * qMax(1, c.width) / pixels;
        report::ReportObject columnTitle = cell(QRectF(x, kTitleMm, w, kHeadRowMm), c.title, Qt::AlignHCenter, true);
        columnTitle.style.wordWrap = true; // a long title takes two lines in a narrow column
        columnTitle.stretch = true;
        head.objects.append(columnTitle);
        report::ReportObject value = cell(QRectF(x, 0, w, kRowMm), report::fieldReference(kLink, c.field), c.alignment);
        value.style.wordWrap = true;
        value.stretch = true;
        rows.objects.append(value);
        // Every column gets a summary cell, empty or not, so the frames line up; the band itself
        // is added only if some text is not empty.
        const QString total = grid.footerText(c.field);
        hasFooter = hasFooter || !total.isEmpty();
        footer.objects.append(cell(QRectF(x, 0, w, kRowMm), total, c.footerAlignment, true));
        x += w;
    }
    report::ReportObject pageNumber;
    pageNumber.geometry = QRectF(0, 1, width, 5);
    pageNumber.text = QStringLiteral("第 [Page#] 页 共 [TotalPages] 页");
    pageNumber.style.fontSize = 9;
    pageNumber.style.alignment = Qt::AlignCenter;
    // A copy keeps the page number's geometry and size, so the date sits on the same full-width
    // line, right-aligned, while the page number is centred.
    report::ReportObject printed = pageNumber;
    printed.text = QStringLiteral("打印日期：[Date]");
    printed.style.alignment = Qt::AlignRight | Qt::AlignVCenter;

    t.bands = {head, rows};
    if (hasFooter)
        t.bands.append(footer);
    // The page footer is always the last band, after the optional summary.
    t.bands.append(report::Band{QStringLiteral("页脚"), report::BandKind::PageFooter, 7, {}, {pageNumber, printed}});
    return t;
}

void previewGrid(const DataGrid &grid, const QString &title, QWidget *parent)
{
    // Without a data set there is nothing to bind, so no preview opens.
    if (!grid.dataSet())
        return;
    report::Report r;
    {
        // The busy cursor covers building and binding only and ends before the preview shows.
        BusyCursor busy;
        r.setLayout(gridReportTemplate(grid, title));
        r.bind(kLink, *grid.dataSet());
        r.setTitle(title);
    }
    r.showPreview(parent);
}

} // namespace polan::ui
