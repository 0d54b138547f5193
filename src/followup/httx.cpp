/*
 * Runs the contract and notice reminder window. The constructor builds one grid per entry of
 * reminderPages, and a panel with the start-up flag, the days-ahead box and four buttons. FormShow
 * loads the flag and the days from the settings row and runs every page's query. Refresh checks
 * the days and reruns only the pages that look ahead, and FormClose writes the flag and days back
 * and closes every query. An event filter on the days box makes Enter refresh and checks the count
 * when focus leaves the box.
 */
#include "followup/httx.h"

#include "app/settings.h"
#include "followup/httx_pages.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/report/grid_print.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_cells.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/message.h"
#include "platform/ui/number_box.h"

#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace polan {

// Set only while showReminderWindow runs; null otherwise.
Tfrmhttx *frmhttx = nullptr;

namespace {

// Settings-row columns for the start-up flag and the days ahead; DefaultDays is put back whenever
// the box holds nothing usable.
const QString AlertColumn = QStringLiteral("httx_alert");
const QString DaysColumn = QStringLiteral("httx_days");
const QString DefaultDays = QStringLiteral("7");

// The sums worked out by the statement come back as plain numbers; on the money page
// every number is an amount and reads "###0.00".
class AmountCells : public ui::GridCells
{
public:
    using GridCells::GridCells;

protected:
    // Only doubles, long longs and money values are reformatted; text, dates and other values keep
    // the base cell's text. A sum of 1234.5, for example, shows as 1234.50.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        GridCells::initStyleOption(option, index);
        const QVariant value = index.data(Qt::EditRole);
        if (value.userType() == QMetaType::Double || value.userType() == QMetaType::LongLong
            || value.userType() == qMetaTypeId<db::Money>())
            option->text = db::shownAmount(value);
    }
};

QPushButton *button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, none of these buttons becomes a default that Enter would press.
    b->setAutoDefault(false);
    return b;
}

// The refusal of a count that is typed but no whole number ("1,5"); empty otherwise.
QString daysFault(const QLineEdit *box)
{
    const QString fault = ui::numberFaultIn(box, NumberKind::Count);
    // An empty box is no fault here; the refresh reports emptiness with its own message.
    return ui::numberIn(box).isEmpty() || fault.isEmpty() ? QString()
                                                          : QStringLiteral("提醒提前天数输入的不是整数！\n") + fault;
}

} // namespace

Tfrmhttx::Tfrmhttx(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmhttx"));
    setWindowTitle(QStringLiteral("合同及通知提醒"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Grids are appended in page order, so grids[i] belongs to reminderPages()[i]; export, print
    // and the amount format below rely on this pairing.
    for (const ReminderPage &page : reminderPages()) {
        auto *grid = new ui::DataGrid(PageControl1);
        grid->setObjectName(page.gridName);
        grid->setDataSet(&page.query());
        grid->setColumns(page.columns);
        if (!page.severalRows)
            grid->setSelectionMode(QAbstractItemView::SingleSelection);
        PageControl1->addTab(grid, page.caption);
        grids.append(grid);
    }
    // Index 2 is the money-due page, the third in reminderPages.
    grids[2]->setItemDelegate(new AmountCells(grids[2]));

    Chkhttx = new QCheckBox(QStringLiteral("软件启动时显示合同及通知提醒"));
    Chkhttx->setObjectName(QStringLiteral("Chkhttx"));
    Edthttxts = new QLineEdit(DefaultDays);
    Edthttxts->setObjectName(QStringLiteral("Edthttxts"));
    Edthttxts->setFixedWidth(50);
    // Digits only, never more than an integer holds, so the count always converts.
    ui::takeNumbers(Edthttxts, NumberKind::Count);
    // Nine digits allow at most 999999999, below the int limit of 2147483647, so toInt never
    // overflows.
    Edthttxts->setMaxLength(9);
    Edthttxts->installEventFilter(this);
    Btnrefresh = button(QStringLiteral("刷新(&R)"), "Btnrefresh");
    Btnexportexcel = button(QStringLiteral("导出(&E)"), "Btnexportexcel");
    BtnPrint = button(QStringLiteral("打印(&P)"), "BtnPrint");
    Btnexit = button(QStringLiteral("关闭(&X)"), "Btnexit");

    auto *panel = new QHBoxLayout;
    panel->addWidget(Chkhttx);
    panel->addSpacing(20);
    panel->addWidget(new QLabel(QStringLiteral("提醒提前天数：")));
    panel->addWidget(Edthttxts);
    panel->addWidget(new QLabel(QStringLiteral("天")));
    panel->addStretch(); // the buttons keep to the right end
    for (QPushButton *b : {Btnrefresh, Btnexportexcel, BtnPrint, Btnexit})
        panel->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(panel);
    // Wide enough for every column of the widest page (the screen still bounds it).
    int columns = 0;
    for (const ui::DataGrid *grid : std::as_const(grids))
        columns = std::max(columns, grid->neededWidth());
    const QMargins margins = layout->contentsMargins();
    // At least 960 by 560. A wider page widens the window to its grid plus the layout margins and
    // the tab widget's frame on both sides.
    resize(std::max(960, columns + margins.left() + margins.right()
                             + 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)),
           560);

    connect(Btnrefresh, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnrefreshClick(); }); });
    connect(Btnexportexcel, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnexportexcelClick(); }); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { ui::guarded([this] { BtnPrintClick(); }); });
    connect(Btnexit, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tfrmhttx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edthttxts && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed after the refresh runs, so neither the box nor the dialog sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { BtnrefreshClick(); });
            return true;
        }
    }
    if (watched == Edthttxts && event->type() == QEvent::FocusOut) {
        // Only a move to another control leaves the box; a message box or another
        // window taking the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EdthttxtsExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void Tfrmhttx::FormShow()
{
    ui::BusyCursor busy;
    PageControl1->setCurrentIndex(0);
    // A missing or non-numeric days setting reads as 0 through toInt. The box then shows 0, and
    // the first run looks at today only.
    Chkhttx->setChecked(readSettingFlag(AlertColumn));
    Edthttxts->setText(QString::number(readSetting(DaysColumn).toInt()));
    runQueries(false);
}

void Tfrmhttx::runQueries(bool refreshing)
{
    ui::BusyCursor busy;
    const QDate today = QDate::currentDate();
    const QString first = storedDateText(today);
    // With 7 in the box, the range runs from today to the day a week later. When daysAhead gives
    // 0, both ends are today.
    const QString last = storedDateText(today.addDays(daysAhead()));
    // ReminderRunOrder runs the money-due page last, after both contract pages and both notice
    // pages.
    for (int index : ReminderRunOrder) {
        const ReminderPage &page = reminderPages().at(index);
        // On a refresh, the current-notices page is skipped, since its rows do not depend on the
        // days ahead.
        if (refreshing && !page.looksAhead)
            continue;
        db::Query &query = page.query();
        // Closed and cleared first, so the new lines replace the old statement instead of adding
        // to it.
        query.close();
        query.clearSql();
        for (const QString &line : page.statement(first, last))
            query.addSql(line);
        // Set before open, so the columns the statement gives in ten-thousandths are known when
        // the rows arrive; pages without such columns pass an empty list.
        query.setMoneyUnitColumns(page.moneyUnitColumns);
        query.open();
    }
}

int Tfrmhttx::daysAhead() const
{
    // An empty box gives 0 as well, since the empty entry converts to 0.
    return ui::numberFaultIn(Edthttxts, NumberKind::Count).isEmpty() ? ui::numberIn(Edthttxts).toInt() : 0;
}

void Tfrmhttx::EdthttxtsExit()
{
    // A mistyped count keeps the user in the box. An empty or zero count is quietly put back to 7.
    if (const QString refusal = daysFault(Edthttxts); !refusal.isEmpty()) {
        ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
        Edthttxts->setFocus();
    } else if (daysAhead() == 0) {
        Edthttxts->setText(DefaultDays);
    }
}

void Tfrmhttx::BtnrefreshClick()
{
    const QString days = ui::numberIn(Edthttxts);
    // Checked in order: empty, then not a whole number, then zero. Typing 0 passes the first two
    // checks and is refused as zero.
    const QString refusal = days.isEmpty()                    ? QStringLiteral("提醒提前天数不能为空！")
                            : !daysFault(Edthttxts).isEmpty() ? daysFault(Edthttxts)
                            : daysAhead() == 0                ? QStringLiteral("提醒提前天数不能为零！")
                                                              : QString();
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
        Edthttxts->setFocus();
        return;
    }
    runQueries(true);
}

bool Tfrmhttx::activePageHasRows(const QString &action) const
{
    const ReminderPage &page = reminderPages().at(PageControl1->currentIndex());
    const db::Query &query = page.query();
    if (query.isOpen() && query.recordCount() > 0)
        return true;
    // The page caption is put into the message, so the user sees which page is empty.
    ui::messageBox(QStringLiteral("表格内没有要") + action + page.caption + QStringLiteral("数据！"),
                   QStringLiteral("提示"), ui::Icon::Information);
    return false;
}

void Tfrmhttx::BtnexportexcelClick()
{
    if (!activePageHasRows(QStringLiteral("导出的")))
        return;
    ui::BusyCursor busy;
    ui::exportGridToExcel(grids[PageControl1->currentIndex()]);
}

void Tfrmhttx::BtnPrintClick()
{
    if (!activePageHasRows(QStringLiteral("打印的")))
        return;
    const int index = PageControl1->currentIndex();
    report::previewGrid(*grids[index], reminderPages().at(index).caption, this);
}

void Tfrmhttx::FormClose()
{
    // Closing leaves the box too: an empty, zero or mistyped count is stored as the
    // week it shows then, so the settings row always holds a usable count.
    if (daysAhead() == 0)
        Edthttxts->setText(DefaultDays);
    // The count is read after the reset, so the stored value is at least 1.
    writeSettings({{AlertColumn, Chkhttx->isChecked()}, {DaysColumn, daysAhead()}});
    for (const ReminderPage &page : reminderPages())
        page.query().close();
}

void showReminderWindow(QWidget *parent)
{
    Tfrmhttx window(parent);
    // Declared after the window, so it is destroyed first. frmhttx is therefore reset before the
    // window is freed and never points at a destroyed window.
    const QScopedValueRollback<Tfrmhttx *> showing(frmhttx, &window);
    ui::showModal(&window);
}

} // namespace polan
