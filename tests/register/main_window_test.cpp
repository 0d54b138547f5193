/*
 * Tests the contract register's main window end to end: logging in through the real log-in window,
 * rights checks on every menu item, tool button, pop-up item and detail tab button, the category
 * tree, the footer, the help window, exit, and the stored column and tree layout. The fixture
 * swaps the shell's open and start handlers for ones that only record their targets, so a test can
 * check that a command opened or started something without any program being run; TearDown puts
 * the handlers back. loggedInWindow registers the log-in answers before the window is made, since
 * showing the window opens the log-in dialog, and then clears modalsOpened so the log-in does not
 * count as a window a command opened.
 */
#include "app/login_form.h"
#include "app/share.h"
#include "app/store/record_numbers.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/help_window.h"
#include "platform/ui/icon_theme.h"
#include "register/main.h"
#include "register/main_commands.h"
#include "register/search_bar.h"
#include "support/expected_messages.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The refusal every guarded command has to show when the operator lacks its right.
const QString NoRight = QStringLiteral("对不起，您没有这个权限！");

class MainWindowTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // Returning true reports the open as done, so commands carry on as if the target had
        // opened.
        shell::setOpenHandler([this](const QString &target) {
            opened.append(target);
            return true;
        });
        shell::setStartHandler([this](const QString &program) {
            started.append(program);
            return true;
        });
    }
    void TearDown() override
    {
        // Empty handlers are put back, so no later test keeps recording into this fixture's lists.
        shell::setOpenHandler({});
        shell::setStartHandler({});
        test::DatabaseTest::TearDown();
    }

    // Shows a main window and logs in through the real log-in window.
    std::unique_ptr<TfrmMain> loggedInWindow(const QString &name = QStringLiteral("系统管理员"),
                                             const QString &password = QStringLiteral("857"))
    {
        script.onModal([=](QDialog *d) {
            auto *login = static_cast<LoginForm *>(d);
            test::child<QComboBox>(login, "UserCmb")->setCurrentText(name);
            test::child<QLineEdit>(login, "PasswordEdt")->setText(password);
            test::child<QPushButton>(login, "SureBtn")->click();
        });
        auto main = std::make_unique<TfrmMain>();
        main->show();
        // Timers are stopped only after show, so the window's start-up has finished before the
        // test drives it.
        test::stopOwnTimers(main.get());
        script.modalsOpened.clear();
        return main;
    }
    void addOperatorWithoutRights()
    {
        // The row sets only the name and the password, so every right column keeps its default.
        exec(QStringLiteral("insert into operator(czy, pass) values ('无权限', '%1')").arg(QStringLiteral("V9ZE"))); // password 857
    }
    void trigger(TfrmMain &main, const QString &component)
    {
        QAction *action = main.findChild<QAction *>(component);
        // ASSERT in a void helper ends only this helper; the calling test goes on.
        ASSERT_NE(action, nullptr) << component.toStdString();
        action->trigger();
    }
    // The column's values in the order the contract query now holds them, so tree and search
    // filters can be checked by contract number.
    QStringList gridColumn(const QString &field)
    {
        QStringList values;
        db::DataSet &q = DM->UniQry1;
        for (int r = 0; r < q.recordCount(); ++r)
            values.append(q.value(r, q.fieldIndex(field)).toString());
        return values;
    }

    test::UiScript script;
    QStringList opened;
    QStringList started;
};
} // namespace

TEST_F(MainWindowTest, EveryGuardedCommandRefusesWithoutItsRightAndOpensNothing)
{
    addOperatorWithoutRights();
    auto main = loggedInWindow(QStringLiteral("无权限"));
    ASSERT_EQ(CurrentOperator, QStringLiteral("无权限"));

    // Every menu item, tool button and pop-up item that leads to a guarded command.
    QStringList components;
    for (const MenuRow &row : mainMenuRows())
        components.append(QLatin1String(row.component));
    // Tool bar and pop-up rows name a component; the command it runs is looked up below through
    // the row's runs field.
    for (const ShortcutRow &row : toolBarRows() + gridPopupRows())
        components.append(QLatin1String(row.component));
    components.append(QStringLiteral("BtnHt_In_Excel"));
    int guarded = 0;
    for (const QString &component : components) {
        QAction *action = main->findChild<QAction *>(component);
        const MainCommand *command = nullptr;
        for (const ShortcutRow &row : toolBarRows() + gridPopupRows())
            if (component == QLatin1String(row.component))
                command = findMainCommand(QLatin1String(row.runs));
        // Menu items are looked up by their own component name.
        if (!command)
            command = findMainCommand(component);
        // Components with no command, or whose command needs no right, are skipped, so only
        // guarded ones are counted.
        if (!command || !command->right)
            continue;
        ++guarded;
        script.messages.clear();
        // BtnHt_In_Excel has no action in the window, so it is run by name.
        if (action)
            action->trigger();
        else
            main->runCommand(component);
        ASSERT_EQ(script.texts(), QStringList{NoRight}) << component.toStdString();
        EXPECT_EQ(script.messages[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Information);
    }
    // A lower bound, so a table that lost its rows cannot make this pass by checking nothing.
    EXPECT_GT(guarded, 50);
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MainWindowTest, MenuToolButtonAndPopUpCheckTheSameRight)
{
    addOperatorWithoutRights();
    auto main = loggedInWindow(QStringLiteral("无权限"));
    const QStringList sameCommand{"Menu_htgl_add", "TBtn_addht", "pop_AddNewHt"};
    for (const QString &component : sameCommand) {
        script.messages.clear();
        trigger(*main, component);
        EXPECT_EQ(script.texts(), QStringList{NoRight}) << component.toStdString();
    }
    // The right is granted in the database after the log-in, and all three components then pass,
    // so each check reads the operator's rights when it runs.
    exec(QStringLiteral("update operator set htgl_addht=1 where czy='无权限'"));
    for (const QString &component : sameCommand) {
        script.messages.clear();
        trigger(*main, component);
        EXPECT_TRUE(script.messages.isEmpty()) << component.toStdString();
    }
}

TEST_F(MainWindowTest, ToolButtonsAndPopUpItemsShowTheirCaptionsAndHints)
{
    auto main = loggedInWindow();
    const struct
    {
        const char *component;
        const char *caption;
        const char *hint;
    } tools[] = {
        {"TBtn_LiKai", "暂时离开", "暂时离开系统"},      {"TBtn_ReLogin", "重新登陆", "重新登陆系统"},
        {"TBtn_wldwzl", "往来单位", "往来单位资料管理"}, {"TBtn_htfl", "合同分类", "合同分类"},
        {"TBtn_xmgl", "项目管理", "项目管理"},           {"TBtn_addht", "新增合同", "新增合同"},
        {"TBtn_copyadd", "复制新增", "复制新增合同"},    {"TBtn_editht", "修改合同", "修改合同"},
        {"TBtn_deleteht", "删除合同", "删除合同"},       {"TBtn_printht", "合同打印", "打印当前合同"},
        {"TBtn_httx", "合同提醒", "合同及通知提醒"},     {"TBtn_Buckup", "数据备份", "数据备份"},
        {"TBtn_Help", "使用帮助", "使用说明"},           {"TBtn_Exit", "退出", "退出系统"},
    };
    QStringList shown;
    // Separators are left out, so the order check compares buttons only.
    for (QAction *action : test::child<QToolBar>(main.get(), "ToolBar1")->actions())
        if (!action->isSeparator())
            shown.append(action->objectName());
    ASSERT_EQ(shown.size(), int(std::size(tools)));
    for (size_t i = 0; i < std::size(tools); ++i) {
        EXPECT_EQ(shown[int(i)], QLatin1String(tools[i].component));
        QAction *action = main->findChild<QAction *>(QLatin1String(tools[i].component));
        EXPECT_EQ(action->text(), QString::fromUtf8(tools[i].caption)) << tools[i].component;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(tools[i].hint)) << tools[i].component;
    }

    QStringList popup;
    for (QAction *action : test::child<QMenu>(main.get(), "PopupMenu1")->actions())
        popup.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Separators are written as "-", so the pop-up's grouping is checked along with its order and
    // captions.
    EXPECT_EQ(popup, (QStringList{"新增合同", "复制新增", "修改合同", "删除合同", "查看合同", "刷新显示", "-",
                                  "批量修改合同分类", "批量修改责任部门", "-", "导出Excel", "打印当前合同", "-",
                                  "设置表格列显示", "保存表格的属性"}));
}

TEST_F(MainWindowTest, FreeCommandsWorkWithoutAnyRight)
{
    addOperatorWithoutRights();
    auto main = loggedInWindow(QStringLiteral("无权限"));
    // An empty handler lets each modal window open and be recorded without doing anything in it.
    script.onModal([](QDialog *) {});
    trigger(*main, QStringLiteral("Menu_system_likai"));
    script.onModal([](QDialog *) {});
    trigger(*main, QStringLiteral("TBtn_ReLogin"));
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmlikai", "frmrelogin"}));

    trigger(*main, QStringLiteral("Menu_tools_jsq"));
    trigger(*main, QStringLiteral("Menu_tools_jsb"));
    // Both tools are started through the recording start handler, so nothing is launched.
    EXPECT_EQ(started.size(), 2);
    // The maker has published no web site yet: the command says so instead of opening nothing.
    trigger(*main, QStringLiteral("Menu_help_vistweb"));
    EXPECT_TRUE(opened.isEmpty());

    trigger(*main, QStringLiteral("pop_Refresh"));
    trigger(*main, QStringLiteral("pop_savetreeviewwidth"));
    // Refreshing and starting tools say nothing: the only messages are the web site note and the
    // saved-width confirmation.
    EXPECT_EQ(script.texts(),
              (QStringList{QStringLiteral("本软件暂未开设网站。"), QStringLiteral("导航栏宽度保存成功！")}));
}

TEST_F(MainWindowTest, F1OpensTheManualInTheProgramsHelpWindow)
{
    // The manual is copied into the program folder, where the help command looks for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(POLAN_PROGRAM_DIR "/help.html"), folder->path() + QStringLiteral("help.html")));
    auto main = loggedInWindow();
    main->show();
    // F1 goes to the active window, so the main window is made active before the key is sent.
    QApplication::setActiveWindow(main.get());
    QTest::keyClick(main.get(), Qt::Key_F1);

    QWidget *help = ui::helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("珀澜合同管理系统 使用说明"));
    EXPECT_EQ(help->windowTitle(), browser->documentTitle());
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("操作员登陆")));
    EXPECT_TRUE(opened.isEmpty()) << "the manual opens inside the program";
    // Every link of its contents leads to a place in it.
    QFile source(folder->path() + QStringLiteral("help.html"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    // Only links made of lower-case letters after '#' are checked; each needs a matching id
    // attribute in the same file.
    const QRegularExpression link(QStringLiteral("href=\"#([a-z]+)\""));
    int links = 0;
    for (auto match = link.globalMatch(text); match.hasNext(); ++links) {
        const QString target = match.next().captured(1);
        EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(target))) << target.toStdString();
    }
    EXPECT_GT(links, 10);

    // The tool button brings the same window forward instead of opening another.
    trigger(*main, QStringLiteral("TBtn_Help"));
    EXPECT_EQ(ui::helpWindow(), help);
    help->close();
}

// One picture of a printer for printing, whichever window's tool bar offers it.
TEST_F(MainWindowTest, EveryPrintButtonShowsTheMainToolBarsPrinter)
{
    // The icon theme is switched on, so icons carry theme names that can be compared.
    ui::useIconTheme();
    auto main = loggedInWindow();
    const QString printer = main->findChild<QAction *>(QStringLiteral("TBtn_printht"))->icon().name();
    EXPECT_EQ(printer, QStringLiteral("document-print")) << "the theme's printer";
    QStringList seen;
    for (const char *command : {"Menu_Httj_htsfkhz", "Menu_Httj_htzxqk", "Menu_base_dwzl", "Menu_system_tongzhi"}) {
        script.onModal([&](QDialog *window) {
            // Each window is inspected while it is open, as a modal, and only if it has a print
            // tool button.
            if (auto *print = window->findChild<QToolButton *>(QStringLiteral("TBtnPrint"))) {
                seen.append(window->objectName());
                EXPECT_EQ(print->icon().name(), printer) << window->objectName().toStdString();
            }
        });
        trigger(*main, QLatin1String(command));
    }
    EXPECT_EQ(seen, (QStringList{"frmhtsfkhztj", "frmhtzxqkinfo", "frmwldwzl", "frmtzsjtx"}));
    // Clearing the theme name keeps the theme from affecting later tests.
    QIcon::setThemeName(QString());
}

TEST_F(MainWindowTest, AMissingManualIsReported)
{
    auto main = loggedInWindow();
    // No manual was copied in this test, so the command has to report the missing file.
    trigger(*main, QStringLiteral("Menu_help_shuming"));
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith(QStringLiteral("找不到使用说明文件："))) << script.texts()[0].toStdString();
}

// The register and every detail tab's grid, each checked as every program grid is in
// every test (support/model_check.h).
TEST_F(MainWindowTest, EveryGridOfTheWindowHasItsModelCheckedOnceShown)
{
    auto main = loggedInWindow();
    auto *tabs = test::child<QTabWidget>(main.get(), "PageControl1");
    // Visiting each tab makes its grid exist and be shown before the grids are collected.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setCurrentIndex(i);
    const QList<ui::DataGrid *> grids = main->findChildren<ui::DataGrid *>();
    // At least the register's grid and one for each tab.
    ASSERT_GE(grids.size(), 1 + tabs->count());
    for (ui::DataGrid *grid : grids) {
        ASSERT_NE(grid->model(), nullptr) << grid->objectName().toStdString();
        // Exactly one tester attached directly to each model: none means it went unchecked, two
        // means it was attached twice.
        EXPECT_EQ(grid->model()->findChildren<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly).size(), 1)
            << grid->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, TreeFiltersByExactCategoryAndTheRootListsAll)
{
    // Category 3 is a child of category 2, which is a child of the root, so a category filter that
    // included children would also list B.
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 2, '原料采购')"));
    exec(QStringLiteral("insert into pactinfo(htbh, htfl) values ('A', '采购'), ('B', '原料采购'), ('C', '')"));
    auto main = loggedInWindow();
    EXPECT_EQ(DM->UniQry1.recordCount(), 3);
    QTreeWidget *tree = test::child<QTreeWidget>(main.get(), "TreeView1");
    QTreeWidgetItem *root = tree->topLevelItem(0);
    tree->setCurrentItem(root->child(0));
    EXPECT_EQ(gridColumn(QStringLiteral("htbh")), QStringList{"A"});
    tree->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(gridColumn(QStringLiteral("htbh")), QStringList{"B"});
    tree->setCurrentItem(root);
    // Selecting the root drops the filter, so C with an empty category is listed again.
    EXPECT_EQ(DM->UniQry1.recordCount(), 3);
}

TEST_F(MainWindowTest, RefreshAfterAFilterListsAllAndKeepsTheTreeSelection)
{
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购')"));
    exec(QStringLiteral("insert into pactinfo(htbh, htfl) values ('A', '采购'), ('B', '销售')"));
    auto main = loggedInWindow();
    QTreeWidget *tree = test::child<QTreeWidget>(main.get(), "TreeView1");
    QLineEdit *keyword = test::child<QLineEdit>(main.get(), "Edtsearch");
    QTreeWidgetItem *category = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(category);
    keyword->setText(QStringLiteral("关键字"));
    // Keyword, search filter and tree category together narrow the list to A alone.
    ContractSearchFilter = QStringLiteral("htje>0");
    EXPECT_EQ(DM->UniQry1.recordCount(), 1);
    // The show-all button clears the keyword and the search filter, lists every contract, and
    // leaves the tree selection as it was.
    test::child<QPushButton>(main.get(), "BtnAll")->click();
    EXPECT_EQ(DM->UniQry1.recordCount(), 2);
    EXPECT_EQ(tree->currentItem(), category);
    EXPECT_TRUE(keyword->text().isEmpty());
    EXPECT_TRUE(ContractSearchFilter.isEmpty());
}

TEST_F(MainWindowTest, TreeWidthIsSavedAndReadBack)
{
    {
        auto main = loggedInWindow();
        main->resize(1200, 700);
        // The window is resized first so the splitter has room to give the tree 260 pixels.
        test::child<QSplitter>(main.get(), "treeSplitter")->setSizes({260, 900});
        trigger(*main, QStringLiteral("pop_savetreeviewwidth"));
        EXPECT_EQ(script.messages.last().caption, QStringLiteral("提醒"));
    }
    auto again = loggedInWindow();
    // A second window reads the saved width back at start-up.
    EXPECT_EQ(test::child<QSplitter>(again.get(), "treeSplitter")->sizes().value(0), 260);
}

TEST_F(MainWindowTest, ExitQuestionNoKeepsTheWindowOpen)
{
    auto main = loggedInWindow();
    // Answering No keeps the window open, keeps the connection open and requests no termination.
    // Yes closes the window, ends the program and closes the connection.
    script.answer(ui::No);
    main->close();
    EXPECT_EQ(script.lastText(), QStringLiteral("确定要退出珀澜合同管理系统 单机版吗？"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(ui::terminationRequested());
    EXPECT_TRUE(DM->UniCon1.isOpen());

    script.answer(ui::Yes);
    trigger(*main, QStringLiteral("TBtn_Exit"));
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(ui::terminationRequested());
    EXPECT_FALSE(DM->UniCon1.isOpen());
}

TEST_F(MainWindowTest, CountAnalysisRefusesAnEmptyRegister)
{
    auto main = loggedInWindow();
    trigger(*main, QStringLiteral("Menu_Httj_htsl"));
    test::expectMessages(script, {{QStringLiteral("还没有可统计的合同数据！"), QStringLiteral("提醒"), ui::Icon::Warning}});
}

TEST_F(MainWindowTest, ABadTreeRowIsReportedAndTheRestOfTheWindowStillFills)
{
    // Parent 99 does not exist, so building the tree fails on this row with one error message,
    // while the title, the grid and the status bar still fill.
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (5, 99, '孤儿')"));
    exec(QStringLiteral("insert into pactinfo(htbh, htje) values ('A', 10), ('B', 2.5)"));
    exec(QStringLiteral("update baseset set softname='台账', gs_name='公司'"));
    auto main = loggedInWindow();
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    // The title joins the software name and, in brackets after four spaces, the company name.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("台账    [公司]"));
    EXPECT_EQ(DM->UniQry1.recordCount(), 2);
    EXPECT_EQ(main->statusPanel(0), QStringLiteral("当前操作员：系统管理员"));
}

TEST_F(MainWindowTest, ContractGridFooterFollowsTheRegister)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htje) values ('A', 10.25), ('B', 2.5)"));
    auto main = loggedInWindow();
    ui::DataGrid *grid = test::child<ui::DataGrid>(main.get(), "DBGridEh1");
    // The htbh footer is a fixed label, the htmc footer counts rows and the htje footer sums
    // amounts: 10.25 + 2.5 = 12.75.
    EXPECT_EQ(grid->footerText(QStringLiteral("htbh")), QStringLiteral("合同合计："));
    EXPECT_EQ(grid->footerText(QStringLiteral("htmc")), QStringLiteral("2"));
    EXPECT_EQ(grid->footerText(QStringLiteral("htje")), QStringLiteral("12.75"));
    exec(QStringLiteral("insert into pactinfo(htbh, htje) values ('C', 100)"));
    trigger(*main, QStringLiteral("pop_Refresh"));
    EXPECT_EQ(grid->footerText(QStringLiteral("htmc")), QStringLiteral("3"));
    // After the refresh the footer follows the new row: 3 rows and 12.75 + 100 = 112.75.
    EXPECT_EQ(grid->footerText(QStringLiteral("htje")), QStringLiteral("112.75"));
}

// The numbers the program makes (a prefix, the day and a four-digit serial) show whole
// in the register and in every detail tab, whatever the font.
TEST_F(MainWindowTest, NumberColumnsShowTheNumbersTheProgramMakesWhole)
{
    const QDate day(2026, 12, 12);
    const auto made = [&](const char *prefix, const char *table, const char *column) {
        // The tables are empty, so each prefix gets serial 0001 for the given day.
        return *nextRecordNumber(DM->UniCon1, QLatin1String(prefix), QLatin1String(table), QLatin1String(column), day);
    };
    const QString contract = made("HT", "pactinfo", "htbh");
    exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('%1', '工程')").arg(contract));
    struct Tab
    {
        const char *grid, *table, *column, *prefix;
        QString number;
    } tabs[] = {{"DBGridEh_Sfkjl", "sfkjl", "sfbh", "SF", {}},
                {"DBGridEh_Htbg", "htbgqk", "bgbh", "BG", {}},
                {"DBGridEh_Htwy", "htwyqk", "wybh", "WY", {}},
                {"DBGridEh_Htsp", "htspqk", "spbh", "SP", {}}};
    for (Tab &t : tabs) {
        t.number = made(t.prefix, t.table, t.column);
        exec(QStringLiteral("insert into %1(htbh, %2) values ('%3', '%4')")
                 .arg(QLatin1String(t.table), QLatin1String(t.column), contract, t.number));
    }
    ASSERT_EQ(contract, QStringLiteral("HT-20261212-0001"));
    ASSERT_EQ(tabs[2].number, QStringLiteral("WY-20261212-0001"));

    const auto showsWhole = [](ui::DataGrid *grid, const char *field, const QString &value) {
        const int section = grid->dataSet()->fieldIndex(QLatin1String(field));
        // The room left in a cell is the section width minus one and minus twice the focus frame
        // margin plus one, on each side.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const int room = grid->horizontalHeader()->sectionSize(section) - 1 - margins;
        // Text that fits is returned unchanged by elidedText, so equality means nothing is cut
        // off.
        return QFontMetrics(grid->font()).elidedText(value, Qt::ElideRight, room) == value;
    };
    auto main = loggedInWindow();
    auto *pages = test::child<QTabWidget>(main.get(), "PageControl1");
    // Zero keeps the window's default font; 12 and 16 points check that the columns widen along
    // with the font.
    for (const int points : {0, 12, 16}) {
        if (points > 0)
            main->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), points));
        trigger(*main, QStringLiteral("pop_Refresh"));
        ui::DataGrid *contracts = test::child<ui::DataGrid>(main.get(), "DBGridEh1");
        EXPECT_TRUE(showsWhole(contracts, "htbh", contract)) << points << " pt";
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            for (const Tab &t : tabs) {
                auto *grid = main->findChild<ui::DataGrid *>(QLatin1String(t.grid));
                // A detail grid is checked only on the tab that holds it, once that tab is
                // current.
                if (pages->currentWidget()->isAncestorOf(grid)) {
                    ASSERT_EQ(grid->dataSet()->recordCount(), 1) << t.grid;
                    EXPECT_TRUE(showsWhole(grid, "htbh", contract)) << t.grid << ' ' << points << " pt";
                    EXPECT_TRUE(showsWhole(grid, t.column, t.number)) << t.grid << ' ' << points << " pt";
                }
            }
        }
    }
}

TEST_F(MainWindowTest, DetailTabButtonsCheckTheirRightsAndExportNeedsNone)
{
    addOperatorWithoutRights();
    auto main = loggedInWindow(QStringLiteral("无权限"));
    // Five detail tabs with three buttons each, so 15 buttons are checked, each in turn.
    for (const char *prefix : {"sfkjl", "zxqk", "htbg", "htwy", "htsp"}) {
        for (const char *button : {"Add", "Edit", "Delete"}) {
            const QString name = QStringLiteral("TBtn%1_%2").arg(QLatin1String(prefix), QLatin1String(button));
            auto *b = main->findChild<QAbstractButton *>(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            script.messages.clear();
            b->click();
            EXPECT_EQ(script.texts(), QStringList{NoRight}) << name.toStdString();
        }
    }
    script.messages.clear();
    main->findChild<QAbstractButton *>(QStringLiteral("TBtnsfkjl_Export"))->click();
    // Export needs no right, so the rights refusal must not appear, whatever else it reports.
    EXPECT_FALSE(script.texts().contains(NoRight));
}

TEST_F(MainWindowTest, AnOperatorMadeInTheWindowsLogsInWithOnlyTheGrantedRights)
{
    {
        auto main = loggedInWindow();
        script.onModal([](QDialog *d) {
            test::child<QLineEdit>(d, "UserEdt")->setText(QStringLiteral("赵六"));
            test::child<QLineEdit>(d, "PassEdt")->setText(QStringLiteral("zl6"));
            test::child<QPushButton>(d, "AddBtn")->click();
        });
        trigger(*main, QStringLiteral("Menu_system_czy_add_edit"));
        script.onModal([](QDialog *d) {
            // The rights dialog works on the current operator row, so the new operator is located
            // before the tree is changed.
            ASSERT_TRUE(DM->UniTable1.locate(QStringLiteral("czy"), QStringLiteral("赵六")));
            QTreeWidget *tree = test::child<QTreeWidget>(d, "RzCheckTree");
            const auto items = tree->findItems(QStringLiteral("新增合同"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            // Only the one right is checked, and BitBtn1 stores it.
            items[0]->setCheckState(0, Qt::Checked);
            test::child<QPushButton>(d, "BitBtn1")->click();
        });
        trigger(*main, QStringLiteral("Menu_system_czy_quanxian"));
        EXPECT_TRUE(script.texts().contains(QStringLiteral("该操作员授权成功！")));
    }
    script.messages.clear();
    auto main = loggedInWindow(QStringLiteral("赵六"), QStringLiteral("zl6"));
    ASSERT_EQ(CurrentOperator, QStringLiteral("赵六"));
    trigger(*main, QStringLiteral("Menu_htgl_add"));
    // The granted right passes without a message, while delete and the rights window, which were
    // not granted, are refused.
    EXPECT_TRUE(script.messages.isEmpty());
    trigger(*main, QStringLiteral("Menu_htgl_delete"));
    trigger(*main, QStringLiteral("Menu_system_czy_quanxian"));
    EXPECT_EQ(script.texts(), (QStringList{NoRight, NoRight}));
}

TEST_F(MainWindowTest, StoredColumnsApplyAfterLogInAndTheLayoutIsSaved)
{
    // A stored hidden column and a custom caption have to be applied by the time the log-in has
    // finished.
    exec(QStringLiteral("update fieldshow set is_show=0 where field='htbd'"));
    exec(QStringLiteral("update zdsz set new_name='项目经理' where zd='zdy1'"));
    exec(QStringLiteral("update fieldshow set f_name='项目经理' where field='zdy1'"));
    auto main = loggedInWindow();
    ui::DataGrid *grid = test::child<ui::DataGrid>(main.get(), "DBGridEh1");
    QStringList shown;
    QString customTitle;
    for (const ui::GridColumn &c : grid->columns()) {
        if (c.visible)
            shown.append(c.field);
        if (c.field == QStringLiteral("zdy1"))
            customTitle = c.title;
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("htbd")));
    EXPECT_TRUE(shown.contains(QStringLiteral("htbh")));
    EXPECT_EQ(customTitle, QStringLiteral("项目经理"));

    // Moving the first section to place 3 before saving is what puts htbh fourth in the next
    // window's columns, which are listed in display order.
    grid->horizontalHeader()->moveSection(0, 3);
    trigger(*main, QStringLiteral("pop_GridViewSave"));
    EXPECT_EQ(script.lastText(), QStringLiteral("表格属性保存成功！"));
    auto again = loggedInWindow();
    EXPECT_EQ(test::child<ui::DataGrid>(again.get(), "DBGridEh1")->columns().value(3).field, QStringLiteral("htbh"));
}
