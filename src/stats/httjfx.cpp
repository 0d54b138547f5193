/*
 * Counts contracts by one attribute chosen from countOptions and shows the counts as a pie chart,
 * a bar chart and a table. A change of option, of receive/pay or archive choice, or leaving a date
 * box calls ListBoxClick. ListBoxClick checks the dates and builds the statement with
 * countStatement. RefreshCharts then loads that statement into DM->UniQuery, fills both series
 * from its rows and rewinds it for the grid, which reads the same query. When loading is refused,
 * the choices last counted are put back from m_shownChoice. FormShow resets the choices with
 * signals blocked and then counts once, and the current tab decides which export button is
 * enabled.
 */
#include "stats/httjfx.h"

#include "app/vmdata.h"
#include "platform/error.h"
#include "platform/shell/file_errors.h"
#include "platform/shell/staged_copy.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/message.h"
#include "platform/ui/save_file.h"
#include "stats/count_charts.h"
#include "stats/result_query.h"
#include "stats/store/count_statement.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QVBoxLayout>

namespace polan {
namespace {

// Title of the message a date box shows when it refuses its date.
const QString Reminder = QStringLiteral("提醒");
const QString CountTitle = QStringLiteral("该类合同数量");
// The order must match the order of the addTab calls in the constructor. PageControl1Change and
// CmdExportClick compare the current index against these values.
enum Page { PiePage, BarPage, TablePage };

// With autoDefault off, a focused button does not become the dialog's default and take the Enter
// key, which enterMovesTo uses to move between fields.
QPushButton *button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QComboBox *choiceList(const char *name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

// Date boxes refuse an empty value. A badly formed date is refused with the given text under the
// Reminder title.
ui::DateBox *dateBox(const char *name, const QString &refusal)
{
    auto *box = new ui::DateBox;
    box->setObjectName(QLatin1String(name));
    box->setEmptyAllowed(false);
    box->setRefusal(refusal, Reminder);
    return box;
}

// Field 0 of each row is the option's value as text, and field CountField is its count. Walking
// from first() to eof() leaves the query at its end, which is why RefreshCharts rewinds it
// afterwards.
QVector<CountPoint> countPoints(db::Query &query)
{
    QVector<CountPoint> points;
    for (query.first(); !query.eof(); query.next())
        points.append({query.field(0).asString(), int(query.field(CountField).asInteger())});
    return points;
}

} // namespace

Tfrmhttjfx::Tfrmhttjfx(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmhttjfx"));
    setWindowTitle(QStringLiteral("合同数量统计分析"));

    ListBox = new QListWidget;
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // The rows follow the order of countOptions, so ListBoxClick can use the current row directly
    // as an index into countOptions.
    for (const CountOption &option : countOptions())
        ListBox->addItem(option.caption);
    // ListBoxClick passes the current text, not the index, to countStatement. Changing these
    // wordings therefore changes what the statement receives.
    Cmbsflx = choiceList("Cmbsflx", {QStringLiteral("全部"), QStringLiteral("收款"), QStringLiteral("付款")});
    Cmbsfgd = choiceList("Cmbsfgd", {QStringLiteral("全部"), QStringLiteral("已归档"), QStringLiteral("未归档")});
    DTStartDate = dateBox("DTStartDate", QStringLiteral("合同签订起始日期格式错误！"));
    DTEndDate = dateBox("DTEndDate", QStringLiteral("合同签订结束日期格式错误！"));
    CmdExport = button(QStringLiteral("保存图片(&S)"), "CmdExport");
    ExcelBtn = button(QStringLiteral("导出EXCEL(&E)"), "ExcelBtn");
    ExitBtn = button(QStringLiteral("退出(&X)"), "ExitBtn");

    Series1 = new QPieSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    DBChart1 = newPieChart(Series1, this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    Series2 = new QStackedBarSeries;
    Series2->setObjectName(QStringLiteral("Series2"));
    DBChart2 = newBarChart(Series2, this);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    ListView1 = new ui::DataGrid(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid reads DM->UniQuery, the same query the charts are filled from, so the table needs
    // no separate load.
    ListView1->setDataSet(&DM->UniQuery);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBChart1, QStringLiteral(" 饼状图 "));
    PageControl1->addTab(DBChart2, QStringLiteral(" 柱状图 "));
    PageControl1->addTab(ListView1, QStringLiteral(" 统计表 "));

    auto *choices = new QVBoxLayout;
    const auto addLabelled = [choices](const QString &label, QWidget *field) {
        choices->addWidget(new QLabel(label));
        choices->addWidget(field);
    };
    addLabelled(QStringLiteral("统计选项："), ListBox);
    addLabelled(QStringLiteral("收付类型："), Cmbsflx);
    addLabelled(QStringLiteral("是否归档："), Cmbsfgd);
    addLabelled(QStringLiteral("签订日期从~到："), DTStartDate);
    choices->addWidget(DTEndDate);
    choices->addSpacing(16);
    for (QPushButton *b : {CmdExport, ExcelBtn, ExitBtn})
        choices->addWidget(b);
    auto *group = new QGroupBox;
    group->setLayout(choices);
    group->setFixedWidth(190);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(PageControl1, 1);
    setFixedSize(1000, 640);

    // Every click counts, also on the chosen option: the contracts may have changed since.
    // A pressed button's change of row is left to the click that follows.
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            ui::guarded([this] { ListBoxClick(); });
    });
    connect(ListBox, &QListWidget::itemClicked, this, [this] { ui::guarded([this] { ListBoxClick(); }); });
    for (QComboBox *combo : {Cmbsflx, Cmbsfgd})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { ListBoxClick(); }); });
    for (ui::DateBox *box : {DTStartDate, DTEndDate}) {
        connect(box, &ui::DateBox::left, this, [this] {
            // A refusal message moving the focus would make the other box emit left while this
            // handler is still running. The flag drops that nested call, and the rollback clears
            // the flag when the lambda returns, even if it throws.
            if (m_leavingDate)
                return;
            const QScopedValueRollback<bool> leaving(m_leavingDate, true);
            ui::guarded([this] { ListBoxClick(); });
        });
    }
    // Enter moves from the start date to the end date, then to the option list.
    ui::enterMovesTo(DTStartDate, [this] { return DTEndDate; });
    ui::enterMovesTo(DTEndDate, [this] { return ListBox; });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(CmdExport, &QPushButton::clicked, this, [this] { ui::guarded([this] { CmdExportClick(); }); });
    connect(ExcelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { ExcelBtnClick(); }); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmhttjfx::FormShow()
{
    {
        // Without the blockers, each of these settings would start its own count. The single count
        // comes from the ListBoxClick call after the block.
        const QSignalBlocker quietReceivePay(Cmbsflx), quietArchived(Cmbsfgd), quietOptions(ListBox);
        Cmbsflx->setCurrentIndex(0);
        Cmbsfgd->setCurrentIndex(0);
        const QDate today = QDate::currentDate();
        DTStartDate->setDate(today.addYears(-10)); // 29 February falls back to the 28th
        DTEndDate->setDate(today);
        PageControl1->setCurrentIndex(PiePage);
        ListBox->setCurrentRow(0);
    }
    // Called directly because setCurrentIndex emits nothing when the pie page is already current,
    // and the button states must still be set.
    PageControl1Change();
    ListBoxClick();
}

void Tfrmhttjfx::ListBoxClick()
{
    // Refused dates stop the count and leave the former counts and choices on screen.
    if (!ui::checkDates({DTStartDate, DTEndDate}))
        return;
    const int index = ListBox->currentRow();
    // currentRow is -1 when no row is current, and an index of -1 would be out of range for
    // countOptions.
    if (index < 0)
        return;
    const CountOption &option = countOptions().at(index);
    const QString sql = countStatement(option.column, DTStartDate->date(), DTEndDate->date(), Cmbsflx->currentText(),
                                       Cmbsfgd->currentText());
    if (!RefreshCharts(sql)) {
        showChoice(m_shownChoice); // 取消: the former counts stay, with their choices
        return;
    }
    // The shown choices are recorded only after a successful count, so a later 取消 restores the
    // choices that match the charts.
    m_shownChoice = choiceMade();
    setCountTitles(DBChart1, DBChart2, option.caption);
    // The grid gets two columns: the option's column under its caption, 200 wide, and the centred
    // count column, 120 wide.
    ListView1->setColumns({{option.column, option.caption, 200}, {CountField, CountTitle, 120, Qt::AlignCenter}});
}

Tfrmhttjfx::CountChoice Tfrmhttjfx::choiceMade() const
{
    return {ListBox->currentRow(), Cmbsflx->currentIndex(), Cmbsfgd->currentIndex(), DTStartDate->date(), DTEndDate->date()};
}

void Tfrmhttjfx::showChoice(const CountChoice &choice)
{
    if (choice.option < 0)
        return; // nothing counted yet
    // Every control is blocked so that putting the choices back does not trigger another count.
    const QSignalBlocker quietOptions(ListBox), quietReceivePay(Cmbsflx), quietArchived(Cmbsfgd);
    const QSignalBlocker quietFrom(DTStartDate), quietTo(DTEndDate);
    ListBox->setCurrentRow(choice.option);
    Cmbsflx->setCurrentIndex(choice.receivePay);
    Cmbsfgd->setCurrentIndex(choice.archived);
    DTStartDate->setDate(choice.from);
    DTEndDate->setDate(choice.to);
}

bool Tfrmhttjfx::RefreshCharts(const QString &sql)
{
    // An empty or blank statement is treated like a refused load: the method returns false and
    // nothing on screen changes.
    if (sql.trimmed().isEmpty() || !stats::loadResultQuery({sql}, {}, this))
        return false;
    // StatSql changes only when a load succeeds.
    StatSql = sql;
    db::Query &query = DM->UniQuery;
    showCounts(Series1, Series2, countPoints(query));
    // Rewinds the query that countPoints left at its end, so the next reader starts from the first
    // row.
    query.first();
    return true;
}

void Tfrmhttjfx::PageControl1Change()
{
    // The table shows the query the charts were drawn from, so it is current already.
    const bool table = PageControl1->currentIndex() == TablePage;
    // Only one export button is enabled at a time: the workbook export on the table page, the
    // picture on either chart page.
    ExcelBtn->setEnabled(table);
    CmdExport->setEnabled(!table);
}

namespace {
// Whole or not at all, and told only once its name is on the disk.
void savePicture(const QPixmap &picture, const QString &path)
{
    // The writer returns QPixmap::save's result in BMP format. When the write or the replacement
    // fails, the method throws an Error carrying the native path and fileWriteReason's text.
    if (!writeFileReplacing(path, [&picture](QIODevice &file) { return picture.save(&file, "BMP"); }))
        throw Error(QStringLiteral("无法保存图片文件“%1”：").arg(QDir::toNativeSeparators(path)) + fileWriteReason(path));
}
} // namespace

void Tfrmhttjfx::CmdExportClick()
{
    const QString path = ui::chooseSaveFile(this, QStringLiteral("保存图片"), QStringLiteral("位图文件 (*.bmp)"),
                                            QStringLiteral("bmp"), windowTitle());
    if (path.isEmpty())
        return;
    // Any page other than PiePage takes the bar chart. This button is disabled on the table page.
    QChartView *chart = PageControl1->currentIndex() == PiePage ? DBChart1 : DBChart2;
    savePicture(chart->grab(), path);
    // The message appears only when savePicture returned without throwing.
    ui::messageBox(QStringLiteral("图片已保存到文件：") + QDir::toNativeSeparators(path), QStringLiteral("提示"),
                   ui::Icon::Information);
}

void Tfrmhttjfx::ExcelBtnClick()
{
    // An empty count is a result too: the sheet then holds the header row alone.
    if (ui::messageBox(QStringLiteral("确实要导出数据到EXCEL文件吗？"), QStringLiteral("提示"), ui::Icon::Question,
                       ui::Yes | ui::No)
        != ui::Yes)
        return;
    ui::exportGridToExcel(ListView1, ui::EmptyGrid::HeaderRow);
}

void Tfrmhttjfx::FormClose()
{
    // The shared query is closed when the dialog closes, so the last count does not stay open on
    // DM->UniQuery.
    if (DM->UniQuery.isOpen())
        DM->UniQuery.close();
}

} // namespace polan
