/*
 * These tests cover the contract count analysis window. It groups pactinfo rows by a chosen column
 * and counts them, within a signing-date range and by receive/pay type and archive state.
 * CountAnalysisTest seeds rows through add(), opens a Tfrmhttjfx, and uses expectGroups to check
 * that the pie chart, the stacked bars, both legends and the table all show the same groups.
 * Further tests cover how long names are cut and placed in the charts, date-box validation,
 * recounting on each filter change, and the bitmap and Excel exports. CountAnalysisCommandTest
 * opens the window modally from the main window's menu and checks that closing it closes the
 * shared query. Every date is counted back from Today, so the default ten-year range holds on any
 * day the tests run.
 */
#include "stats/httjfx.h"

#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "platform/ui/save_file.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"
#include "support/opened_links.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

using namespace polan;

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// Today is fixed once when the program starts, so every daysAgo value shares one base date.
// daysAgo(-1) gives tomorrow.
const QDate Today = QDate::currentDate();
QString daysAgo(int days) { return Today.addDays(-days).toString(DateFormat); }

// One group as the analysis shows it: "value count".
using Groups = QStringList;

// The series a chart of the window draws, by its name.
template <typename T> T *seriesOf(const QWidget *window, const char *chart, const char *name)
{
    // Returns the first series in the named chart view whose objectName matches. If the view or
    // the series is missing, it records a non-fatal failure and returns null.
    const auto *view = window->findChild<QChartView *>(QLatin1String(chart));
    if (view) {
        for (QAbstractSeries *series : view->chart()->series()) {
            if (series->objectName() == QLatin1String(name))
                return static_cast<T *>(series);
        }
    }
    ADD_FAILURE() << "no " << name << " in " << chart;
    return nullptr;
}
QPieSeries *pieOf(const QWidget *window) { return seriesOf<QPieSeries>(window, "DBChart1", "Series1"); }
QStackedBarSeries *barsOf(const QWidget *window) { return seriesOf<QStackedBarSeries>(window, "DBChart2", "Series2"); }

// What a user does to have typed dates counted: leaves the date box for the list.
void recount(QWidget *window)
{
    // Focusing the date box and then tabbing to the list makes the date box handle being left,
    // which is the step that recounts.
    test::child<ui::DateBox>(window, "DTStartDate")->setFocus();
    test::child<QListWidget>(window, "ListBox")->setFocus(Qt::TabFocusReason);
}

struct Contract
{
    // A null QString is inserted as SQL null, while an empty one is inserted as ''. The count
    // tests need both.
    QString value; // of the column counted by
    // By default a contract is signed yesterday, which lies inside the default ten-year range
    // ending today.
    QString signedOn = daysAgo(1);
    QString receivePay = QStringLiteral("收款");
    int archived = 0;
};

class CountAnalysisTest : public test::DatabaseTest
{
protected:
    // The column name is pasted into the statement, and the values go through db::quoted. htbh
    // comes from the running counter, so the first add inserts htbh 1, the second 2, and so on.
    void add(const QString &column, const Contract &c)
    {
        exec(QStringLiteral("insert into pactinfo(htbh, %1, htqdrq, sfklx, htsfgd) values (%2, %3, %4, %5, %6)")
                 .arg(column)
                 .arg(++m_contracts)
                 .arg(c.value.isNull() ? QStringLiteral("null") : db::quoted(c.value), db::quoted(c.signedOn),
                      db::quoted(c.receivePay))
                 .arg(c.archived));
    }
    // The tests wait for the window to become active because several of them depend on where
    // keyboard focus goes.
    void show(Tfrmhttjfx &window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Each slice reads as "label count". QString::number prints a whole value such as 2.0 as "2",
    // so the text matches the expected groups.
    static Groups pieGroups(Tfrmhttjfx &window)
    {
        Groups groups;
        for (const QPieSlice *slice : pieOf(&window)->slices())
            groups.append(slice->label() + QLatin1Char(' ') + QString::number(slice->value()));
        return groups;
    }
    static Groups barGroups(Tfrmhttjfx &window)
    {
        Groups groups;
        // Each group has its own bar set with one entry per category. With two groups, set 0 is
        // {n, 0} and set 1 is {0, m}.
        const QList<QBarSet *> bars = barsOf(&window)->barSets();
        for (int i = 0; i < bars.size(); ++i) {
            // Each value's bar stands at its own place and is zero at the others'.
            EXPECT_EQ(bars[i]->count(), bars.size());
            // The whole set summing to its own entry proves every other entry is zero.
            EXPECT_EQ(bars[i]->sum(), bars[i]->at(i)) << bars[i]->label().toStdString();
            groups.append(bars[i]->label() + QLatin1Char(' ') + QString::number(bars[i]->at(i)));
        }
        return groups;
    }
    // Only visible markers are taken, so a series whose legend entries are hidden adds nothing
    // here.
    static Groups legendOf(const QChartView *chart)
    {
        Groups groups;
        for (const QLegendMarker *marker : chart->chart()->legend()->markers()) {
            if (marker->isVisible())
                groups.append(marker->label());
        }
        return groups;
    }
    static Groups tableGroups(Tfrmhttjfx &window)
    {
        const db::DataSet *rows = test::child<ui::DataGrid>(&window, "ListView1")->dataSet();
        Groups groups;
        // Column 0 holds the group's value and column 1 its count. A closed data set gives no
        // groups.
        for (int row = 0; rows->isOpen() && row < rows->recordCount(); ++row)
            groups.append(rows->value(row, 0).toString() + QLatin1Char(' ') + rows->value(row, 1).toString());
        return groups;
    }
    // Every display shows the same groups.
    static void expectGroups(Tfrmhttjfx &window, const Groups &expected)
    {
        EXPECT_EQ(pieGroups(window), expected);
        EXPECT_EQ(barGroups(window), expected);
        EXPECT_EQ(legendOf(test::child<QChartView>(&window, "DBChart1")), expected);
        EXPECT_EQ(legendOf(test::child<QChartView>(&window, "DBChart2")), expected);
        EXPECT_EQ(tableGroups(window), expected);
        // Each bar stands over its own group's name.
        QStringList names;
        // Cutting at the last space keeps spaces inside a name: "first day 1" becomes "first day",
        // and "（无分类） 2" becomes "（无分类）".
        for (const QString &group : expected)
            names.append(group.left(group.lastIndexOf(QLatin1Char(' '))));
        const auto axes = test::child<QChartView>(&window, "DBChart2")->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1);
        EXPECT_EQ(static_cast<QBarCategoryAxis *>(axes[0])->categories(), names);
    }
    static QStringList tableTitles(Tfrmhttjfx &window)
    {
        QStringList titles;
        for (const ui::GridColumn &column : test::child<ui::DataGrid>(&window, "ListView1")->columns())
            titles.append(column.title);
        return titles;
    }

    test::UiScript script;

private:
    // htbh must differ between rows, and add() numbers it from here.
    int m_contracts = 0; // numbers the contracts, which must differ
};

} // namespace

// Ten rows each of two categories against single rows of three others.
TEST_F(CountAnalysisTest, PieNamesOfSmallNeighboursStandApartAndLongOnesKeepWhatFits)
{
    // Two small slices side by side between large ones, and a long name.
    for (int i = 0; i < 10; ++i) {
        add(QStringLiteral("htfl"), {QStringLiteral("工程合同")});
        add(QStringLiteral("htfl"), {QStringLiteral("采购合同")});
    }
    add(QStringLiteral("htfl"), {QStringLiteral("咨询合同")});
    add(QStringLiteral("htfl"), {QStringLiteral("咨询服务合同")});
    add(QStringLiteral("htfl"), {QStringLiteral("技术开发与转让合同（含软件著作权许可）")});
    Tfrmhttjfx window;
    show(window);
    QApplication::processEvents(); // the chart lays itself out on a posted request
    QChart *chart = test::child<QChartView>(&window, "DBChart1")->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QMap<QString, QRectF> names; // by the whole name
    // Only slice labels carry a tooltip, and it holds the whole name. The tooltip therefore keys
    // the map, even when the shown text is cut.
    for (QGraphicsItem *item : chart->scene()->items()) {
        const auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        if (text && text->isVisible() && !text->toolTip().isEmpty()) {
            names.insert(text->toolTip(), text->sceneBoundingRect());
            // Whole, or cut only as far as the chart's room needs.
            if (text->text() != text->toolTip()) {
                EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
                // A cut label keeps at least three characters plus the ellipsis, so it never
                // shrinks to the ellipsis alone.
                EXPECT_GE(text->text().size(), 4) << text->text().toStdString();
            }
        }
    }
    // Five distinct categories mean five labels, none of them hidden.
    ASSERT_EQ(names.size(), 5);
    for (auto a = names.cbegin(); a != names.cend(); ++a) {
        // Every label lies inside the plot area, and no two overlap.
        EXPECT_TRUE(plot.contains(a.value())) << a.key().toStdString();
        for (auto b = std::next(a); b != names.cend(); ++b)
            EXPECT_FALSE(a.value().intersects(b.value())) << a.key().toStdString() << " / " << b.key().toStdString();
    }
}

TEST_F(CountAnalysisTest, AClickOnTheChosenOptionCountsAgain)
{
    // The window counts as it opens, so this first row is all it sees.
    add(QStringLiteral("htfl"), {QStringLiteral("甲")});
    Tfrmhttjfx window;
    show(window);
    expectGroups(window, {QStringLiteral("甲 1")});
    add(QStringLiteral("htfl"), {QStringLiteral("甲")}); // entered meanwhile
    auto *options = test::child<QListWidget>(&window, "ListBox");
    // Item 0 is already selected, yet clicking it still recounts and picks up the row added after
    // opening.
    QTest::mouseClick(options->viewport(), Qt::LeftButton, Qt::NoModifier,
                      options->visualItemRect(options->item(0)).center());
    expectGroups(window, {QStringLiteral("甲 2")});
    // A click on another option counts once, by it.
    add(QStringLiteral("htxs"), {QStringLiteral("书面")});
    QTest::mouseClick(options->viewport(), Qt::LeftButton, Qt::NoModifier,
                      options->visualItemRect(options->item(1)).center());
    // Switching to item 1 counts by htxs. The two rows added with only htfl set have no htxs, so
    // they fall into the no-category group.
    expectGroups(window, {QStringLiteral("书面 1"), QStringLiteral("（无分类） 2")});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CountAnalysisTest, EachOptionCountsItsColumnWithEmptyAndMissingValuesAsOneGroup)
{
    struct Case
    {
        const char *caption;
        const char *column;
    };
    const Case cases[] = {
        {"合同分类", "htfl"},       {"合同形式", "htxs"}, {"执行方式", "htzxfs"}, {"结算方式", "jsfs"},
        {"货币类型", "money_type"}, {"合同状态", "htzt"}, {"所禹项目", "ssxm"},   {"责任部门", "zrbm"},
        {"责任人", "zrr"},          {"业务员", "ywy"},
    };
    // Each option gets a fresh table: 乙 twice, 甲 once, one empty value and one null inside the
    // range. The empty and the null merge into one group of 2. The three 甲 rows below fall outside
    // the range and are not counted.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString caption = QString::fromUtf8(cases[i].caption), column = QLatin1String(cases[i].column);
        SCOPED_TRACE(column.toStdString());
        exec(QStringLiteral("delete from pactinfo"));
        for (const QString &value :
             {QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral(""), QString()})
            add(column, {value});
        // 3670 days back lies before the start, which is ten years before today.
        add(column, {QStringLiteral("甲"), daysAgo(3660 + 10)}); // signed before the range
        // An empty signing date never lies inside any range.
        add(column, {QStringLiteral("甲"), QStringLiteral("")}); // never signed
        add(column, {QStringLiteral("甲"), daysAgo(-1)});        // signed after today

        Tfrmhttjfx window;
        show(window);
        // Ten options are listed, in the same order as the cases, so row i is the option for
        // cases[i].
        ASSERT_EQ(test::child<QListWidget>(&window, "ListBox")->count(), int(std::size(cases)));
        test::child<QListWidget>(&window, "ListBox")->setCurrentRow(i); // the first option counts as the window opens
        EXPECT_EQ(test::child<QListWidget>(&window, "ListBox")->item(i)->text(), caption);
        expectGroups(window, {QStringLiteral("乙 2"), QStringLiteral("甲 1"), QStringLiteral("（无分类） 2")});
        // The chart title is built from the caption, for example 按合同分类统计合同数量, and both charts
        // share it.
        const QString title = QStringLiteral("按") + caption + QStringLiteral("统计合同数量");
        EXPECT_EQ(test::child<QChartView>(&window, "DBChart1")->chart()->title(), title);
        EXPECT_EQ(test::child<QChartView>(&window, "DBChart2")->chart()->title(), title);
        EXPECT_EQ(tableTitles(window), (QStringList{caption, QStringLiteral("该类合同数量")}));
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CountAnalysisTest, OpensOnTheLastTenYearsOfAllContractsByCategory)
{
    // Both ends are inclusive. The row signed exactly ten years ago is counted, and the one a day
    // earlier is not.
    const QString tenYearsAgo = Today.addYears(-10).toString(DateFormat);
    add(QStringLiteral("htfl"), {QStringLiteral("first day"), tenYearsAgo});
    add(QStringLiteral("htfl"), {QStringLiteral("day before"), Today.addYears(-10).addDays(-1).toString(DateFormat)});
    // An archived pay contract signed today is still counted, because both type filters open on
    // 全部.
    add(QStringLiteral("htfl"), {QStringLiteral("today"), daysAgo(0), QStringLiteral("付款"), 1});

    Tfrmhttjfx window;
    show(window);
    EXPECT_EQ(test::child<ui::DateBox>(&window, "DTStartDate")->text(), tenYearsAgo);
    EXPECT_EQ(test::child<ui::DateBox>(&window, "DTEndDate")->text(), daysAgo(0));
    EXPECT_EQ(test::child<QComboBox>(&window, "Cmbsflx")->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(test::child<QComboBox>(&window, "Cmbsfgd")->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(test::child<QListWidget>(&window, "ListBox")->currentItem()->text(), QStringLiteral("合同分类"));
    EXPECT_EQ(test::child<QTabWidget>(&window, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(test::child<QTabWidget>(&window, "PageControl1")->tabText(0), QStringLiteral(" 饼状图 "));
    // The window opens on the pie page, where the picture button is enabled and the Excel button
    // is not.
    EXPECT_TRUE(test::child<QPushButton>(&window, "CmdExport")->isEnabled());
    EXPECT_FALSE(test::child<QPushButton>(&window, "ExcelBtn")->isEnabled());
    expectGroups(window, {QStringLiteral("first day 1"), QStringLiteral("today 1")});
    EXPECT_EQ(test::child<QChartView>(&window, "DBChart1")->chart()->title(), QStringLiteral("按合同分类统计合同数量"));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CountAnalysisTest, BarsTickInWholeCountsAndALoneSliceHasNoSeamOverItsRim)
{
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("htfl"), {QStringLiteral("工程")});
    Tfrmhttjfx window;
    show(window);
    expectGroups(window, {QStringLiteral("工程 3")});

    auto *counts = static_cast<QValueAxis *>(
        test::child<QChartView>(&window, "DBChart2")->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(counts, nullptr);
    // Dynamic ticks with an interval of 1 starting at 0 keep the count axis on whole numbers. With
    // 3 contracts the axis shows 0, 1, 2, 3.
    EXPECT_EQ(counts->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(counts->tickInterval(), 1.0) << "no half contracts on the axis";
    EXPECT_EQ(counts->min(), 0.0);
    EXPECT_EQ(counts->titleText(), QStringLiteral("合同数量"));

    ASSERT_EQ(pieOf(&window)->slices().size(), 1);
    // A lone slice has no pen, so no outline line is drawn across the circle.
    EXPECT_EQ(pieOf(&window)->slices()[0]->pen().style(), Qt::NoPen);
    // The slices stand on darker copies of themselves, drawn first and a little lower.
    const QList<QAbstractSeries *> series = test::child<QChartView>(&window, "DBChart1")->chart()->series();
    ASSERT_GT(series.size(), 1);
    EXPECT_EQ(series.last(), pieOf(&window));
    auto *rim = static_cast<QPieSeries *>(series.first());
    // A larger vertical position places the rim series lower on the chart than the pie.
    EXPECT_GT(rim->verticalPosition(), pieOf(&window)->verticalPosition());
    ASSERT_EQ(rim->slices().size(), 1);
    // darker(150) sets the rim slice's colour to the pie slice's colour divided by 1.5.
    EXPECT_EQ(rim->slices()[0]->brush().color(), pieOf(&window)->slices()[0]->brush().color().darker(150));
}

TEST_F(CountAnalysisTest, TheCountAxisTitleStandsWholeBesideCountsOfOneDigit)
{
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("htfl"), {QStringLiteral("工程")});
    Tfrmhttjfx window;
    show(window);
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
    QApplication::processEvents(); // the chart lays itself out on a posted request

    QChart *chart = test::child<QChartView>(&window, "DBChart2")->chart();
    QStringList shown;
    QRectF title;
    for (QGraphicsItem *item : chart->scene()->items()) {
        // Hidden items are skipped, so only text actually on screen is checked for ellipses.
        if (!item->isVisible())
            continue;
        if (const auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
            shown.append(simple->text());
            if (simple->text() == QStringLiteral("合同数量"))
                title = simple->sceneBoundingRect();
        } else if (const auto *rich = dynamic_cast<QGraphicsTextItem *>(item)) {
            shown.append(rich->toPlainText());
        }
    }
    // No visible text may be shortened, whether with three dots or with the single ellipsis
    // character.
    for (const QString &text : std::as_const(shown))
        EXPECT_FALSE(text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026))) << text.toStdString();
    ASSERT_TRUE(title.isValid()) << shown.join(QLatin1Char('|')).toStdString();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    // A title taller than it is wide is one that has been rotated to read upward.
    EXPECT_GT(title.height(), title.width()); // read bottom to top
    EXPECT_GE(title.left(), 0);
    // The title lies between the window edge and the plot, centred on the plot's height to within
    // one pixel.
    EXPECT_LT(title.right(), plot.left());
    EXPECT_NEAR(title.center().y(), plot.center().y(), 1.0);
}

namespace {

// A 合同分类 of 48 characters.
const QString LongName = QStringLiteral(
    "市政道路桥梁隧道及地下综合管廊建设工程施工总承包配套设备采购安装调试运行维护技术咨询服务框架合同");

// The category names the bar chart draws under its bars, with where each stands.
QMap<QString, QRectF> shownNames(QChart *chart)
{
    // Category labels are the rich-text items that lie at or below the plot's bottom edge. The
    // axis title also lies there, so it is removed by its text.
    QMap<QString, QRectF> names;
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (QGraphicsItem *item : chart->scene()->items()) {
        const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (text && text->isVisible() && text->sceneBoundingRect().top() >= plot.bottom())
            names.insert(text->toPlainText(), text->sceneBoundingRect());
    }
    names.remove(QStringLiteral("统计选项")); // the axis' title
    return names;
}

} // namespace

TEST_F(CountAnalysisTest, ShortCategoryNamesStandWholeAndALongOneIsCutToItsOwnShare)
{
    ASSERT_EQ(LongName.size(), 48);
    // Nine short names beside it: Qt Charts itself cut some of those to "维...".
    const QStringList shortNames = {QStringLiteral("工程"), QStringLiteral("服务"), QStringLiteral("采购"),
                                    QStringLiteral("租赁"), QStringLiteral("运输"), QStringLiteral("咨询"),
                                    QStringLiteral("维修"), QStringLiteral("设计"), QStringLiteral("监理")};
    // Nine categories with one contract each and LongName with two make ten categories in all.
    for (const QString &name : shortNames)
        add(QStringLiteral("htfl"), {name});
    add(QStringLiteral("htfl"), {LongName});
    add(QStringLiteral("htfl"), {LongName});
    Tfrmhttjfx window;
    show(window);
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
    QChart *chart = test::child<QChartView>(&window, "DBChart2")->chart();

    qsizetype cutBefore = 0;
    // The check runs first at the window's own size and then at 1340x760. Each size is fixed and
    // laid out before the labels are read.
    for (const QSize size : {window.size(), QSize(1340, 760)}) {
        SCOPED_TRACE(size.width());
        window.setFixedSize(size);
        QApplication::processEvents(); // the chart lays itself out on a posted request
        const QMap<QString, QRectF> names = shownNames(chart);
        ASSERT_EQ(names.size(), 10) << names.keys().join(QLatin1Char('|')).toStdString();
        for (const QString &name : shortNames)
            EXPECT_TRUE(names.contains(name)) << names.keys().join(QLatin1Char('|')).toStdString();
        const auto cut = std::find_if(names.keyBegin(), names.keyEnd(),
                                      [](const QString &name) { return name.endsWith(QChar(0x2026)); });
        ASSERT_NE(cut, names.keyEnd());
        EXPECT_GE(cut->size(), 2);
        // Dropping the trailing ellipsis leaves a prefix of the long name.
        EXPECT_TRUE(LongName.startsWith(cut->chopped(1))) << cut->toStdString();
        // The cut name must fit within a tenth of the plot width, one equal share for each of the
        // ten categories.
        const qreal share = chart->plotArea().width() / 10;
        EXPECT_LE(names[*cut].width(), share);
        // cutBefore starts at 0, so the first size always passes. At the second size the cut name
        // must be longer than before.
        EXPECT_GT(cut->size(), cutBefore) << "a wider chart cuts less";
        cutBefore = cut->size();
        // Neighbouring names never overlap.
        QList<QRectF> places = names.values();
        // The labels are sorted by their left edge, so each one can be compared with its
        // right-hand neighbour.
        std::sort(places.begin(), places.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        for (int i = 1; i < places.size(); ++i)
            EXPECT_LE(places[i - 1].right(), places[i].left());
    }
    // Both legends shorten the long name, not its count.
    for (const char *view : {"DBChart1", "DBChart2"}) {
        const Groups legend = legendOf(test::child<QChartView>(&window, view));
        // In each legend the long name's entry ends in "… 2": the name is cut, but its count stays
        // whole.
        const auto entry = std::find_if(legend.begin(), legend.end(),
                                        [](const QString &text) { return text.endsWith(QStringLiteral("… 2")); });
        ASSERT_NE(entry, legend.end()) << view << ": " << legend.join(QLatin1Char('|')).toStdString();
        // chopped(3) drops the ellipsis, the space and the count, which leaves a prefix of the
        // long name.
        EXPECT_TRUE(LongName.startsWith(entry->chopped(3))) << entry->toStdString();
        EXPECT_TRUE(legend.contains(QStringLiteral("维修 1")));
    }
}

TEST_F(CountAnalysisTest, TwoLongNamesCutAlikeStillStandEachUnderItsOwnBar)
{
    const QString common = QStringLiteral("市政道路桥梁隧道及地下综合管廊建设工程施工总承包配套设备采购安装调试");
    // The two names share the long common prefix and differ only after it. The third row gives a
    // short name for comparison.
    add(QStringLiteral("htfl"), {common + QStringLiteral("运行维护技术咨询服务框架合同")});
    add(QStringLiteral("htfl"), {common + QStringLiteral("运行维护技术咨询服务补充协议")});
    add(QStringLiteral("htfl"), {QStringLiteral("工程")});
    Tfrmhttjfx window;
    show(window);
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(1);
    QApplication::processEvents();

    QChart *chart = test::child<QChartView>(&window, "DBChart2")->chart();
    const QStringList categories = static_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0))->categories();
    // The three category strings must stay distinct. Two cut names that read alike would otherwise
    // be one category.
    ASSERT_EQ(categories.size(), 3) << "a name the axis took twice would shift the bars after it";
    EXPECT_EQ(categories[0], QStringLiteral("工程")); // the names in their order
    QString seen1 = categories[1], seen2 = categories[2];
    // The shown categories may differ by zero-width spaces. With those removed, the two cut names
    // read the same.
    seen1.remove(QChar(0x200B));
    seen2.remove(QChar(0x200B));
    EXPECT_EQ(seen1, seen2) << "both read alike, cut where their names still agree";
    EXPECT_TRUE(seen1.endsWith(QChar(0x2026)));
    EXPECT_TRUE(common.startsWith(seen1.chopped(1))) << seen1.toStdString();
}

TEST_F(CountAnalysisTest, ABarTellsItsWholeNameAndCountUnderThePointer)
{
    add(QStringLiteral("htfl"), {QStringLiteral("工程")});
    add(QStringLiteral("htfl"), {LongName});
    add(QStringLiteral("htfl"), {LongName});
    Tfrmhttjfx window;
    show(window);
    QStackedBarSeries *bars = barsOf(&window);
    const auto *view = test::child<QChartView>(&window, "DBChart2");
    // Hovering is simulated by emitting the series' hovered signal for each bar set in turn.
    for (int i = 0; i < bars->count(); ++i) {
        QBarSet *set = bars->barSets()[i];
        emit bars->hovered(true, i, set);
        const QString expected = set->label() == LongName ? LongName + QStringLiteral(" 2") : QStringLiteral("工程 1");
        // The tooltip gives the whole label and its count, not the cut text under the bar.
        EXPECT_EQ(view->toolTip(), expected);
        emit bars->hovered(false, i, set);
        // Hovering off clears the tooltip.
        EXPECT_TRUE(view->toolTip().isEmpty());
    }
}

TEST_F(CountAnalysisTest, ReceivePayArchiveAndDatesNarrowTheCount)
{
    const QString column = QStringLiteral("zrbm");
    add(column, {QStringLiteral("收未"), daysAgo(5), QStringLiteral("收款"), 0});
    add(column, {QStringLiteral("收已"), daysAgo(5), QStringLiteral("收款"), 1});
    add(column, {QStringLiteral("付未"), daysAgo(20), QStringLiteral("付款"), 0});
    add(column, {QStringLiteral("付已"), daysAgo(20), QStringLiteral("付款"), 1});
    // A value that would break a statement pasted together; it is counted as any other.
    add(column, {QStringLiteral("O'Neil"), daysAgo(20), QStringLiteral("收款"), 0});
    struct Case
    {
        const char *receivePay;
        const char *archived;
        int fromDaysAgo, toDaysAgo;
        Groups expected;
    };
    // Both date ends are inclusive: 20-to-20 keeps exactly the rows signed 20 days ago, and
    // 10-to-0 drops them. A start after the end counts nothing.
    const Case cases[] = {
        {"全部", "全部", 30, 0, {"O'Neil 1", "付已 1", "付未 1", "收已 1", "收未 1"}},
        {"收款", "全部", 30, 0, {"O'Neil 1", "收已 1", "收未 1"}},
        {"付款", "全部", 30, 0, {"付已 1", "付未 1"}},
        {"全部", "已归档", 30, 0, {"付已 1", "收已 1"}},
        {"收款", "未归档", 30, 0, {"O'Neil 1", "收未 1"}},
        {"全部", "全部", 10, 0, {"收已 1", "收未 1"}},
        {"全部", "全部", 20, 20, {"O'Neil 1", "付已 1", "付未 1"}},
        {"全部", "全部", 0, 30, {}}, // the start after the end
    };
    Tfrmhttjfx window;
    show(window);
    // Row 7 is the 责任部门 option, which counts by zrbm.
    test::child<QListWidget>(&window, "ListBox")->setCurrentRow(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.receivePay) + "/" + c.archived + "/" + std::to_string(c.fromDaysAgo) + "-"
                     + std::to_string(c.toDaysAgo));
        // All four filters are set first and then counted with one recount, so each case depends
        // only on its own values.
        test::child<ui::DateBox>(&window, "DTStartDate")->setText(daysAgo(c.fromDaysAgo));
        test::child<ui::DateBox>(&window, "DTEndDate")->setText(daysAgo(c.toDaysAgo));
        test::child<QComboBox>(&window, "Cmbsflx")->setCurrentText(QString::fromUtf8(c.receivePay));
        test::child<QComboBox>(&window, "Cmbsfgd")->setCurrentText(QString::fromUtf8(c.archived));
        recount(&window);
        expectGroups(window, c.expected);
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CountAnalysisTest, ChangingAFilterRecountsAtOnce)
{
    add(QStringLiteral("htfl"), {QStringLiteral("收"), daysAgo(1), QStringLiteral("收款")});
    add(QStringLiteral("htfl"), {QStringLiteral("付"), daysAgo(1), QStringLiteral("付款"), 1});
    Tfrmhttjfx window;
    show(window);
    // A change to either combo box recounts without the date boxes being left.
    test::child<QComboBox>(&window, "Cmbsflx")->setCurrentText(QStringLiteral("付款"));
    expectGroups(window, {QStringLiteral("付 1")});
    test::child<QComboBox>(&window, "Cmbsflx")->setCurrentText(QStringLiteral("全部"));
    test::child<QComboBox>(&window, "Cmbsfgd")->setCurrentText(QStringLiteral("未归档"));
    expectGroups(window, {QStringLiteral("收 1")});
}

TEST_F(CountAnalysisTest, LeavingADateBoxRecountsAndARefusedDateKeepsTheFocusAndTheCounts)
{
    add(QStringLiteral("htfl"), {QStringLiteral("old"), daysAgo(100)});
    add(QStringLiteral("htfl"), {QStringLiteral("new"), daysAgo(1)});
    struct Case
    {
        const char *box;
        const char *text;
    };
    const Case cases[] = {{"DTStartDate", "合同签订起始日期格式错误！"}, {"DTEndDate", "合同签订结束日期格式错误！"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        Tfrmhttjfx window;
        show(window);
        ui::DateBox *box = test::child<ui::DateBox>(&window, c.box);

        // A valid date counts as soon as the box is left.
        test::child<ui::DateBox>(&window, "DTStartDate")->setFocus();
        test::child<ui::DateBox>(&window, "DTStartDate")->setText(daysAgo(10));
        QTest::keyClick(test::child<ui::DateBox>(&window, "DTStartDate")->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), test::child<ui::DateBox>(&window, "DTEndDate")->lineEdit());
        expectGroups(window, {QStringLiteral("new 1")});

        box->setFocus();
        // Month 13 is refused. Leaving the box then raises a warning titled 提醒, sends focus back
        // to the box, and keeps the last counts.
        box->setText(QStringLiteral("2024-13-01"));
        test::child<QListWidget>(&window, "ListBox")->setFocus(Qt::TabFocusReason);
        test::expectMessages(script, {{QString::fromUtf8(c.text), QStringLiteral("提醒"), ui::Icon::Warning}});
        EXPECT_EQ(QApplication::focusWidget(), box->lineEdit());
        expectGroups(window, {QStringLiteral("new 1")});
        // The messages are cleared and the window closed, so the next box's case sees only its own
        // warning.
        script.messages.clear();
        test::child<QPushButton>(&window, "ExitBtn")->click();
    }
}

TEST_F(CountAnalysisTest, ADateTypedInAnotherFormCountsAndShowsAsYearMonthDay)
{
    add(QStringLiteral("htfl"), {QStringLiteral("old"), daysAgo(100)});
    add(QStringLiteral("htfl"), {QStringLiteral("new"), daysAgo(1)});
    Tfrmhttjfx window;
    show(window);
    const QDate start = Today.addDays(-10);
    test::child<ui::DateBox>(&window, "DTStartDate")->setFocus();
    // A date typed as year/month/day without leading zeros is accepted, rewritten as yyyy-MM-dd,
    // and counted.
    test::child<ui::DateBox>(&window, "DTStartDate")->setText(start.toString(QStringLiteral("yyyy/M/d")));
    test::child<QListWidget>(&window, "ListBox")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(test::child<ui::DateBox>(&window, "DTStartDate")->text(), start.toString(DateFormat));
    expectGroups(window, {QStringLiteral("new 1")});
}

TEST_F(CountAnalysisTest, TheTablePageTakesTheExportAndTheChartPagesThePicture)
{
    Tfrmhttjfx window;
    show(window);
    // Page 2 is the table, where only the Excel export is enabled. Going 2, 1, 2, 0 checks both
    // buttons as pages are entered and left.
    for (int page : {2, 1, 2, 0}) {
        test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(page);
        EXPECT_EQ(test::child<QPushButton>(&window, "ExcelBtn")->isEnabled(), page == 2) << page;
        EXPECT_EQ(test::child<QPushButton>(&window, "CmdExport")->isEnabled(), page != 2) << page;
    }
    EXPECT_EQ(test::child<QPushButton>(&window, "ExcelBtn")->text(), QStringLiteral("导出EXCEL(&E)"));
    EXPECT_EQ(test::child<QPushButton>(&window, "CmdExport")->text(), QStringLiteral("保存图片(&S)"));
}

TEST_F(CountAnalysisTest, SavesTheChartOfThePageShownAsABitmap)
{
    add(QStringLiteral("htfl"), {QStringLiteral("甲")});
    QTemporaryDir chartFolder;
    QStringList asked;
    QString answer;
    // The save dialog is replaced by a handler that records each request and returns the current
    // answer. An empty answer stands for a cancel.
    ui::setSaveFileHandler([&](const ui::FileDialogRequest &request) {
        asked.append(request.title + QLatin1Char('|') + request.filter + QLatin1Char('|')
                     + QFileInfo(request.startFolder).fileName());
        return answer;
    });
    Tfrmhttjfx window;
    show(window);
    struct Case
    {
        int page;
        const char *typed;
        const char *written;
    };
    // A name typed without an extension is saved with .bmp appended, while "bars.bmp" is kept as
    // typed.
    const Case cases[] = {{0, "pie", "pie.bmp"}, {1, "bars.bmp", "bars.bmp"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(c.page);
        QChartView *shown = c.page == 0 ? test::child<QChartView>(&window, "DBChart1")
                                        : test::child<QChartView>(&window, "DBChart2");
        answer = chartFolder.filePath(QLatin1String(c.typed));
        test::child<QPushButton>(&window, "CmdExport")->click();
        QFile file(chartFolder.filePath(QLatin1String(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A bitmap starts with "BM", and its size equals the chart view's widget size.
        EXPECT_EQ(file.read(2), QByteArray("BM"));
        QImageReader reader(file.fileName());
        EXPECT_EQ(reader.format(), QByteArray("bmp"));
        EXPECT_EQ(reader.size(), shown->size());
    }
    EXPECT_EQ(asked,
              QStringList(2, QStringLiteral("保存图片|位图文件 (*.bmp)|合同数量统计分析-")
                                 + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".bmp")));
    EXPECT_EQ(script.lastText(), QStringLiteral("图片已保存到文件：") + chartFolder.filePath(QStringLiteral("bars.bmp")));
    script.messages.clear();

    answer.clear(); // cancelled
    const int filesBefore = int(QDir(chartFolder.path()).entryList(QDir::Files).size());
    test::child<QPushButton>(&window, "CmdExport")->click();
    // Cancelling writes no file and leaves the folder's file count unchanged.
    EXPECT_EQ(int(QDir(chartFolder.path()).entryList(QDir::Files).size()), filesBefore);

    answer = chartFolder.filePath(QStringLiteral("no such folder/pie.bmp"));
    test::child<QPushButton>(&window, "CmdExport")->click();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    // A path into a missing folder raises one error. It names the path and appends the system's
    // reason.
    EXPECT_EQ(script.messages[0].text, QStringLiteral("无法保存图片文件“") + answer
                                           + QStringLiteral("”：文件或文件夹不存在。请确认路径正确后再试。"
                                                            "\n详细信息：No such file or directory"));
    // The default save dialog is restored, so later tests do not get this handler.
    ui::setSaveFileHandler({});
}

TEST_F(CountAnalysisTest, TheExportAsksAndAnEmptyTableGivesTheHeaderRowAlone)
{
    add(QStringLiteral("htfl"), {QStringLiteral("甲")});
    add(QStringLiteral("htfl"), {QStringLiteral("乙")});
    test::OpenedLinks opened;
    Tfrmhttjfx window;
    show(window);
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(2);
    EXPECT_EQ(tableTitles(window), (QStringList{QStringLiteral("合同分类"), QStringLiteral("该类合同数量")}));
    const QAbstractItemModel *table = test::child<ui::DataGrid>(&window, "ListView1")->model();
    // The count column is centred.
    EXPECT_TRUE(table->data(table->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);

    // The queued No answers only the first question. The second click is confirmed and exports the
    // table.
    script.answer(ui::No);
    test::child<QPushButton>(&window, "ExcelBtn")->click();
    EXPECT_TRUE(opened.targets.isEmpty());
    test::child<QPushButton>(&window, "ExcelBtn")->click();
    const ui::Icon question = ui::Icon::Question;
    test::expectMessages(script, {{QStringLiteral("确实要导出数据到EXCEL文件吗？"), QStringLiteral("提示"), question},
                                  {QStringLiteral("确实要导出数据到EXCEL文件吗？"), QStringLiteral("提示"), question}});
    ASSERT_EQ(opened.targets.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.targets[0]).isFile());
    // The export opens the written .xlsx file, which the test reads back.
    EXPECT_TRUE(opened.targets[0].endsWith(QStringLiteral(".xlsx")));

    const sheet::FirstSheet counted = sheet::readFirstSheet(opened.targets[0]);
    EXPECT_EQ(counted.header, (QStringList{QStringLiteral("合同分类"), QStringLiteral("该类合同数量")}));
    EXPECT_EQ(counted.rows.size(), 2);

    script.messages.clear();
    // A start date after the end leaves the window's query, DM->UniQuery, with no rows.
    test::child<ui::DateBox>(&window, "DTStartDate")->setText(daysAgo(-1)); // after the end: nothing to count
    recount(&window);
    ASSERT_EQ(DM->UniQuery.recordCount(), 0);
    test::child<QPushButton>(&window, "ExcelBtn")->click();
    test::expectMessages(script, {{QStringLiteral("确实要导出数据到EXCEL文件吗？"), QStringLiteral("提示"), question}});
    ASSERT_EQ(opened.targets.size(), 2);
    const sheet::FirstSheet empty = sheet::readFirstSheet(opened.targets[1]);
    // Even with nothing counted, the export asks once and writes the header row alone.
    EXPECT_EQ(empty.header, (QStringList{QStringLiteral("合同分类"), QStringLiteral("该类合同数量")}));
    EXPECT_TRUE(empty.rows.isEmpty());
}

namespace {
class CountAnalysisCommandTest : public test::MainWindowTest
{
protected:
    void seed() override
    {
        // One contract signed yesterday, which the menu-opened window counts as 甲 1.
        exec(QStringLiteral("insert into pactinfo(htbh, htfl, htqdrq) values ('A', '甲', '%1')").arg(daysAgo(1)));
    }
};
} // namespace

TEST_F(CountAnalysisCommandTest, TheMenuOpensTheAnalysisOverTheContractsAndClosingFreesTheQuery)
{
    QStringList seen;
    // The window is modal, so the handler reads its title and pie while it is open and then closes
    // it with ExitBtn.
    script.onModal([&seen](QDialog *d) {
        auto *window = static_cast<Tfrmhttjfx *>(d);
        seen.append(window->windowTitle());
        for (const QPieSlice *slice : pieOf(window)->slices())
            seen.append(slice->label() + QLatin1Char(' ') + QString::number(slice->value()));
        test::child<QPushButton>(window, "ExitBtn")->click();
    });
    QAction *command = main->findChild<QAction *>(QStringLiteral("Menu_Httj_htsl"));
    ASSERT_NE(command, nullptr);
    command->trigger();
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmhttjfx")});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("合同数量统计分析"), QStringLiteral("甲 1")}));
    // Once the modal window has closed, the shared query is no longer open.
    EXPECT_FALSE(DM->UniQuery.isOpen());
    EXPECT_TRUE(script.messages.isEmpty());
}
