/*
 * Builds and runs the main register window. The constructor lays out the search bar, category
 * tree, a contract grid bound to DM->UniQry1, the detail tabs and a six-panel status bar, and
 * starts a one-second clock timer; the reminder timer waits for FormShow. The first show event
 * runs FormShow once, which needs the database file and then a successful log-in before it fills
 * the tree, register, tabs and status bar step by step. Selecting a tree node reloads the grid for
 * that category, and closing after a log-in asks for confirmation before the connection is closed
 * and the program ends.
 */
#include "register/main.h"

#include "app/helpers.h"
#include "app/login.h"
#include "app/settings.h"
#include "app/settings_window.h"
#include "app/share.h"
#include "app/startup.h"
#include "app/vmdata.h"
#include "followup/httx.h"
#include "platform/db/long_work.h"
#include "platform/shell/program_folder.h"
#include "platform/text/typed_date.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"
#include "register/contract_columns.h"
#include "register/detail_tabs.h"
#include "register/field_show.h"
#include "register/search_bar.h"
#include "register/store/register_statements.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace polan {

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so destroying an older instance does not clear a newer one.
TfrmMain *frmMain = nullptr;

QString weekdayName(const QDate &date)
{
    static const char *const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Qt numbers Monday 1 through Sunday 7, so % 7 puts Sunday at index 0: a Sunday gives 7 % 7 =
    // 0, and a Wednesday gives 3.
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle);
    resize(1200, 760);
    buildLayout();
    buildCommands();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);
    // Single-shot and not started here; FormShow starts it only after the window has been filled.
    Timer3->setSingleShot(true);
    // The reminder reads the register: while long work holds it, it opens after that work.
    connect(Timer3, &QTimer::timeout, this,
            [this] { db::whenFree(DM->UniCon1, this, ui::guardedSlot(this, &TfrmMain::Timer3Timer)); });
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::buildLayout()
{
    Panel1 = new SearchBar(this);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setToolTip(QStringLiteral("鼠标左键拖动导航右边栏调整宽度\n\n鼠标右键功能项里保存导航栏宽度"));
    // The reload runs inside ui::guarded, so an error raised by TreeView1Change does not leave the
    // slot.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ui::guarded([this] { TreeView1Change(); }); });

    DBGridEh1 = new ui::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSet(&DM->UniQry1);
    DBGridEh1->setColumns(contractGridColumns());
    DBGridEh1->setToolTip(QStringLiteral("双击修改合同，右键弹出高级菜单！"));

    PageControl1 = new DetailTabs(this);

    auto *right = new QSplitter(Qt::Vertical, this);
    right->addWidget(DBGridEh1);
    right->addWidget(PageControl1);
    // The grid takes all the extra height; 460 and 283 are only the starting split.
    right->setStretchFactor(0, 1);
    right->setSizes({460, 283});

    treeSplitter = new QSplitter(Qt::Horizontal, this);
    treeSplitter->setObjectName(QStringLiteral("treeSplitter"));
    treeSplitter->addWidget(TreeView1);
    treeSplitter->addWidget(right);
    treeSplitter->setStretchFactor(1, 1);
    treeSplitter->setSizes({185, 1000});

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Panel1);
    layout->addWidget(treeSplitter, 1);
    setCentralWidget(central);

    struct PanelSpec
    {
        int width;
        Qt::Alignment alignment;
    };
    // Panel 0 shows the operator, 2 the date, 3 the weekday, 4 the clock and 5 the program name;
    // only panel 1 stretches (factor 1), and only panel 0 has a raised frame.
    const PanelSpec specs[6] = {{180, Qt::AlignLeft},  {400, Qt::AlignCenter}, {90, Qt::AlignCenter},
                                {90, Qt::AlignCenter}, {90, Qt::AlignCenter},  {90, Qt::AlignLeft}};
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(specs[i].width);
        m_panels[i]->setAlignment(specs[i].alignment | Qt::AlignVCenter);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(i == 0 ? QFrame::Raised : QFrame::Sunken);
        bar->addPermanentWidget(m_panels[i], i == 1 ? 1 : 0);
    }
    setStatusBar(bar);
    setStatusPanel(5, QStringLiteral("珀澜合同管理系统"));
}

// Neither accessor checks the index, so it must be 0..5.
QString TfrmMain::statusPanel(int index) const { return m_panels[index]->text(); }

void TfrmMain::setStatusPanel(int index, const QString &text) { m_panels[index]->setText(text); }

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent fires again each time the window is reshown, for example after minimizing, so
    // m_shown limits FormShow to the first showing.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    // Without the database file in the program folder, the window stays empty and neither the
    // log-in nor the reminder timer runs.
    if (!QFileInfo::exists(programFolder() + DatabaseFileName))
        return;
    Timer3->stop();
    {
        // The log-in window is destroyed at the end of this block, once its result has been read.
        auto login = std::make_unique<Tfrmlogin>(this);
        ui::showModal(login.get());
        m_loggedIn = login->loggedIn();
    }
    // After a refused log-in or a pending program end the window stays unfilled; m_loggedIn also
    // decides whether closing asks for confirmation.
    if (!m_loggedIn || ui::terminationRequested())
        return;

    // Each step reports its own error; one bad tree row must not leave the window
    // half filled.
    const std::function<void()> steps[] = {
        [this] {
            // The tree's root becomes current here; the register is loaded once, below.
            const QSignalBlocker quiet(TreeView1);
            BuildTree(TreeView1, QStringLiteral("htfl"), QStringLiteral("htfl_name"), 0, 2, treeImages());
        },
        [this] {
            // A missing setting reads as width 0, which collapses the tree; the right side gets
            // the rest, at least 1. Example: sizes 185 and 1000 with a stored 250 become 250 and
            // 935.
            const int width = readSetting(QStringLiteral("main_treeview_width")).toInt();
            QList<int> sizes = treeSplitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            treeSplitter->setSizes({width, qMax(1, total - width)});
        },
        [this] { reloadContracts(allContractsStatement()); },
        [this] {
            PageControl1->setCurrentIndex(0);
            PageControl1->loadActiveTab();
        },
        [this] { Panel1->reset(); },
        [this] { applyCaption(); },
        [this] {
            setStatusPanel(0, QStringLiteral("当前操作员：") + CurrentOperator);
            const QDate today = QDate::currentDate();
            setStatusPanel(2, storedDateText(today));
            setStatusPanel(3, weekdayName(today));
            Timer1Timer();
        },
        [this] { applyStoredColumns(); },
    };
    // Each step runs under its own ui::guarded, so a later step still runs after an earlier one
    // fails.
    for (const auto &step : steps)
        ui::guarded(step);
    // Started even when some steps failed; being single-shot, it fires once, one second later.
    Timer3->start();
}

QVector<QIcon> TfrmMain::treeImages() const
{
    return {style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_DirOpenIcon),
            style()->standardIcon(QStyle::SP_DirClosedIcon)};
}

void TfrmMain::reloadContracts(const QString &sql)
{
    ui::BusyCursor busy;
    loadRegister(DM->UniQry1, sql);
}

void TfrmMain::applyStoredColumns() { ApplyFieldShow(DBGridEh1); }

void TfrmMain::applyCaption() { setWindowTitle(mainWindowCaption()); }

void TfrmMain::Timer1Timer() { setStatusPanel(4, QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); }

void TfrmMain::Timer3Timer()
{
    // Once after log-in; stopped first, so a tick while the reminder window shows
    // does nothing but stop the timer.
    Timer3->stop();
    // The reminder opens only when the setting is on and no reminder window exists yet.
    if (readSettingFlag(QStringLiteral("httx_alert")) && !frmhttx)
        showReminderWindow(this);
}

void TfrmMain::TreeView1Change()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    // A node with a parent is a category and loads that category by its first-column text; the
    // root loads every contract.
    reloadContracts(node->parent() ? categoryContractsStatement(node->text(0)) : allContractsStatement());
}

void TfrmMain::pop_RefreshClick()
{
    ui::BusyCursor busy;
    Panel1->reset();
    // The search bar and the stored filter are both cleared before all contracts load, so the grid
    // matches them.
    ContractSearchFilter.clear();
    reloadContracts(allContractsStatement());
}

void TfrmMain::pop_savetreeviewwidthClick()
{
    // Stores the tree's current width, which FormShow applies at the next start.
    writeSetting(QStringLiteral("main_treeview_width"), TreeView1->width());
    ui::messageBox(QStringLiteral("导航栏宽度保存成功！"), QStringLiteral("提醒"), ui::Icon::Information);
}

bool TfrmMain::FormCloseQuery()
{
    return ui::messageBox(QStringLiteral("确定要退出珀澜合同管理系统 单机版吗？"), QStringLiteral("提示"),
                          ui::Icon::Question, ui::Yes | ui::No)
           == ui::Yes;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Before a log-in there is nothing to confirm: the program is ending.
    if (m_loggedIn && !ui::terminationRequested() && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The connection is closed only when DM exists; the application then ends with code 0.
    if (DM)
        DM->UniCon1.close();
    ui::terminateApplication(0);
}

} // namespace polan
