/*
 * Turns a data grid into a printable report and previews it. gridReportTemplate takes the visible
 * columns and the footer totals as they will print, picks the page orientation from the grid's
 * pixel width, and gets column widths from turnedForTotals, which may also turn the page. It then
 * builds a page head (title and column titles), a data band of field references, a summary band
 * when any total is non-empty, and a page footer. previewGrid binds the grid's data set under the
 * same link name the data band refers to, so the template and the data meet only through kLink.
 */
#include "platform/report/grid_print.h"

#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/report/report.h"
#include "platform/report/report_expression.h"
#include "platform/report/report_render.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"

#include <QRegularExpression>
#include <optional>

namespace polan::report {

namespace {

constexpr double kRowMm = 6.5;
constexpr double kHeadRowMm = 8;
constexpr double kTitleMm = 12;
// Compared with the sum of the visible columns' pixel widths, each column counted as at least 1
// pixel.
constexpr int kLandscapeAbovePixels = 900; // wider grids print across the page
// Used both by the data band's field references and by the bind in previewGrid; the two must name
// the same link.
const QString kLink = QStringLiteral("RMDBDataSet1");

// Any vertical flag in horizontal is dropped and replaced by vertical centring, so
// AlignRight|AlignTop becomes AlignRight|AlignVCenter.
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

const QString kAmountFormat = QStringLiteral("#,##0.00");

// Without a data set, or when the field is not in it, only the column's own money flag counts.
bool isMoneyColumn(const ui::GridColumn &c, const db::DataSet *rows)
{
    const int field = rows ? rows->fieldIndex(c.field) : -1;
    return c.money || (field >= 0 && rows->fieldInfo(field).kind == db::FieldKind::Money);
}

// The value a column must show on one line: the numbers the program makes, the largest
// amount, a date; "" for columns whose values may wrap.
QString wholeValue(const ui::GridColumn &c, const db::DataSet *rows)
{
    // A column's own widest sample wins over anything derived from its field's type.
    if (!c.widest.isEmpty())
        return c.widest;
    const int field = rows ? rows->fieldIndex(c.field) : -1;
    if (isMoneyColumn(c, rows))
        return QStringLiteral("9,999,999,999.99");
    if (field >= 0 && rows->fieldInfo(field).dates)
        return QStringLiteral("2026-12-31");
    return QString();
}

// The footer's text as printed: a sum of amounts in the print's amount format.
QString printedTotal(const ui::DataGrid &grid, const ui::GridColumn &c)
{
    const QString total = grid.footerText(c.field);
    // Only a bare decimal with exactly two places is regrouped: "-1234.50" matches, while
    // "1,234.50" or "12.5" print as the footer shows them.
    static const QRegularExpression amount(QStringLiteral(R"(^-?\d+\.\d\d$)"));
    const bool sum = c.footer == ui::Footer::Sum && isMoneyColumn(c, grid.dataSet());
    return sum && amount.match(total).hasMatch() ? db::groupedThousands(total) : total;
}

QVector<double> proportionalWidthsMm(const QVector<ui::GridColumn> &columns, double width)
{
    int pixels = 0;
    for (const ui::GridColumn &c : columns)
        pixels += qMax(1, c.width);
    QVector<double> mm(columns.size(), 0);
    for (int i = 0; i < columns.size(); ++i)
        mm[i] = width * qMax(1, columns[i].width) / pixels;
    return mm;
}

// Widths (mm) in proportion to the grid's, except that a column holding numbers or
// dates, or a total, gets at least the room for them on one line, taken from the other
// columns. None where that would leave another column narrower than two characters.
std::optional<QVector<double>> fittedWidthsMm(const QVector<ui::GridColumn> &columns, const QStringList &totals,
                                              const db::DataSet *rows, double width)
{
    // Measured with the cells' own style; totals print bold, so they are measured bold.
    const TextMeasure measure(cell(QRectF(), QString(), Qt::AlignLeft).style);
    const TextMeasure bold(cell(QRectF(), QString(), Qt::AlignLeft, true).style);
    QVector<double> least(columns.size(), 0);
    for (int i = 0; i < columns.size(); ++i) {
        const QString whole = wholeValue(columns[i], rows);
        if (!whole.isEmpty())
            least[i] = measure.sizeMm(whole, width).width() + 0.2; // a hair over, as drawn
        // totals must have one entry per column; turnedForTotals passes a list of empty strings
        // when totals are to be ignored.
        if (!totals[i].isEmpty())
            least[i] = qMax(least[i], bold.sizeMm(totals[i], width).width() + 0.2);
    }
    // The least a free column may keep: the width of a two-character sample.
    const double narrowest = measure.sizeMm(QStringLiteral("合同"), width).width();
    QVector<bool> fixed(columns.size(), false);
    QVector<double> mm(columns.size(), 0);
    // Each pass gives fixed columns their least width and splits the rest by pixels among the free
    // ones; a free column that falls below its least becomes fixed and the pass repeats. Each
    // repeat fixes at least one more column, so the loop ends. Example: 100 mm, two 100-pixel
    // columns, least 60 and 0: pass one gives 50/50 and fixes the first; pass two gives 60/40,
    // returned when 40 mm is not below narrowest.
    for (bool changed = true; changed;) {
        changed = false;
        bool squeezed = false;
        double room = width;
        int pixels = 0;
        for (int i = 0; i < columns.size(); ++i) {
            if (fixed[i])
                room -= least[i];
            else
                pixels += qMax(1, columns[i].width);
        }
        // The fixed columns alone fill the page: no fitting exists.
        if (room <= 0)
            break;
        for (int i = 0; i < columns.size(); ++i) {
            // qMax(1, pixels) covers a pass in which every column is fixed.
            mm[i] = fixed[i] ? least[i] : room * qMax(1, columns[i].width) / qMax(1, pixels);
            if (!fixed[i] && mm[i] < least[i])
                fixed[i] = changed = true;
            squeezed = squeezed || (!fixed[i] && mm[i] < narrowest);
        }
        // A pass that fixes nothing but leaves a free column under narrowest ends the loop with no
        // result.
        if (!changed && !squeezed)
            return mm;
    }
    return std::nullopt;
}

// The columns' widths on the page; totals that cannot sit whole across a portrait page
// (though everything else can) turn it sideways when they can sit whole there.
QVector<double> turnedForTotals(PageSetup &page, const QVector<ui::GridColumn> &columns, const QStringList &totals,
                                const db::DataSet *rows)
{
    std::optional<QVector<double>> fitted = fittedWidthsMm(columns, totals, rows, page.contentRectMm().width());
    // The page turns only when the columns fit a portrait page without totals; otherwise it stays
    // as it is and falls back to proportional widths.
    if (!fitted && page.orientation == QPageLayout::Portrait
        && fittedWidthsMm(columns, QStringList(columns.size()), rows, page.contentRectMm().width())) {
        PageSetup sideways = page;
        sideways.orientation = QPageLayout::Landscape;
        fitted = fittedWidthsMm(columns, totals, rows, sideways.contentRectMm().width());
        if (fitted)
            page = sideways;
    }
    return fitted ? *fitted : proportionalWidthsMm(columns, page.contentRectMm().width());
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

    QStringList totals;
    for (const ui::GridColumn &c : columns)
        totals.append(printedTotal(grid, c));
    ReportTemplate t;
    t.page.margins = QMarginsF(10, 12, 10, 12);
    // Decided before fitting; turnedForTotals can turn portrait to landscape but never back.
    t.page.orientation = pixels > kLandscapeAbovePixels ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QVector<double> widths = turnedForTotals(t.page, columns, totals, grid.dataSet());
    // Read after turnedForTotals because that call may have turned the page.
    const double width = t.page.contentRectMm().width();

    // Height holds the title and one row of column titles, which sit at y = kTitleMm.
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
    // The summary band is added only when at least one column has a printed total.
    bool hasFooter = false;
    // Columns are placed edge to edge; the widths add up to the content width.
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const ui::GridColumn &c = columns[i];
        const double w = widths[i];
        ReportObject columnTitle = cell(QRectF(x, kTitleMm, w, kHeadRowMm), c.title, Qt::AlignHCenter, true);
        columnTitle.style.wordWrap = true; // a long title takes two lines in a narrow column
        columnTitle.stretch = true;
        head.objects.append(columnTitle);
        ReportObject value = cell(QRectF(x, 0, w, kRowMm), fieldReference(kLink, c.field), c.alignment);
        if (isMoneyColumn(c, grid.dataSet()))
            value.format = kAmountFormat;
        value.style.wordWrap = true;
        value.stretch = true;
        rows.objects.append(value);
        const QString &total = totals[i];
        hasFooter = hasFooter || !total.isEmpty();
        // Every column gets a framed total cell, even an empty one, so the totals row is framed
        // across the whole width.
        ReportObject totalCell = cell(QRectF(x, 0, w, kRowMm), total, c.footerAlignment, true);
        totalCell.style.wordWrap = true;
        totalCell.stretch = true;
        footer.objects.append(totalCell);
        x += w;
    }
    // Page number in the middle third, date in the right one: side by side, never over each other.
    ReportObject pageNumber;
    // Each footer item takes a third of the width; the left third stays empty.
    pageNumber.geometry = QRectF(width / 3, 1, width / 3, 5);
    pageNumber.text = QStringLiteral("第 [Page#] 页 共 [TotalPages] 页");
    pageNumber.style.fontSize = 9;
    pageNumber.style.alignment = Qt::AlignCenter;
    ReportObject printed = pageNumber;
    printed.geometry.moveLeft(2 * width / 3);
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
    // Without a data set there is nothing to bind, so no preview is shown.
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
