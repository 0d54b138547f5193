/*
 * Tests for the counterparty window Tfrmwldwzl, its editor Tfrmwldwzl_add and the code-proposal
 * functions, run against a test database. The fixture seeds a category tree in dwfl, writes wldwzl
 * rows directly with SQL, opens the window, and lets test::UiScript stand in for the user. Its
 * onModal handler drives each dialog the window opens, while messages and modalsOpened record what
 * was shown. A handler is always registered before the click that opens its dialog, and the
 * assertions after each click rely on the handler having already run. Results are checked twice:
 * in UniQuery7, which holds the rows the grid lists, and in the wldwzl table itself.
 */
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "refdata/dwfl.h"
#include "refdata/store/counterparty_code.h"
#include "refdata/wldwzl.h"
#include "refdata/wldwzl_add.h"
#include "support/delivered_templates.h"
#include "support/expected_messages.h"
#include "support/preview_pages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Title expected on the information and question messages below; only the duplicate-code message
// carries a different title.
const QString Hint = QStringLiteral("提示");
// Text every guarded action shows when the current operator lacks the right for it.
const QString NoRight = QStringLiteral("对不起，您没有这个权限！");

using test::ExpectedMessage;

// Each test gets the base database plus three categories and a fresh script that records messages
// and opened dialogs.
class CounterpartyTest : public test::DatabaseTest
{
protected:
    // The inserted categories use pid 1, so they hang below the delivered root row the existing
    // comment mentions, which must already be in the table.
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // Root 1 (delivered) > 甲类 2 > 甲类子 3; 乙类 4 under the root.
        exec(QStringLiteral("insert into dwfl(id, pid, fl_name, pyjm) values (2, 1, '甲类', 'JL'), "
                            "(3, 2, '甲类子', 'JLZ'), (4, 1, '乙类', 'YL')"));
    }

    // Arranges a counterparty without going through the editor; lbid 0 with an empty category is
    // how the tests file a row under no category, and pyjm is always 'PY'.
    void addCounterparty(const QString &code, const QString &name, qint64 lbid, const QString &category,
                         const QString &contact = QString())
    {
        // QString::arg fills the lowest remaining marker, so the three calls fill %1 and %2, then
        // %3, then %4 and %5, in the column order of the insert.
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, lbid, flmc, lxr, pyjm) values (%1, %2, %3, %4, %5, 'PY')")
                 .arg(db::quoted(code), db::quoted(name))
                 .arg(lbid)
                 .arg(db::quoted(category), db::quoted(contact)));
    }

    // Reads the table in insertion order, independent of what the window lists, so it shows what
    // really reached the database.
    static QStringList storedCodes() { return selectColumn(QStringLiteral("select dwbh from wldwzl order by id")); }

    // Collects the dwmc value of every record in UniQuery7, i.e. the names the grid currently
    // lists, in list order.
    static QStringList listedNames()
    {
        QStringList names;
        const db::Query &list = DM->UniQuery7;
        for (int r = 0; r < list.recordCount(); ++r)
            names.append(list.value(r, list.fieldIndex(QStringLiteral("dwmc"))).toString());
        return names;
    }

    // An empty Pick opens the window for managing, where the choice button is disabled; passing a
    // callback opens it for choosing. The caller owns the window, so reassigning the pointer
    // destroys the previous one.
    std::unique_ptr<Tfrmwldwzl> shown(Pick pick = {})
    {
        auto window = std::make_unique<Tfrmwldwzl>(std::move(pick));
        window->show();
        return window;
    }

    // Every widget is reached by its object name, so renaming a widget in the window or editor
    // breaks these lookups.
    static QLineEdit *lineEdit(QWidget *window, const char *name) { return test::child<QLineEdit>(window, name); }
    static QAbstractButton *buttonOf(QWidget *window, const char *name)
    {
        return test::child<QAbstractButton>(window, name);
    }
    static QPlainTextEdit *remarksOf(QWidget *editor) { return test::child<QPlainTextEdit>(editor, "Edtbz"); }
    static QTreeWidget *treeOf(QWidget *window) { return test::child<QTreeWidget>(window, "TreeView1"); }
    static ui::DataGrid *gridOf(QWidget *window) { return test::child<ui::DataGrid>(window, "DBGridEh1"); }

    // Searches the whole tree for an exact text; zero or several hits record a failure but the
    // test goes on, with value(0) giving nullptr when nothing was found.
    static QTreeWidgetItem *node(Tfrmwldwzl &window, const QString &name)
    {
        const auto found = treeOf(&window)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }

    // The single click makes the row current before the double-click. The column is located
    // through UniQuery7's field index, which assumes the grid columns follow the query's field
    // order.
    static void doubleClickRow(Tfrmwldwzl &window, int row)
    {
        QAbstractItemView *grid = gridOf(&window);
        const QRect cell = grid->visualRect(
            grid->model()->index(row, DM->UniQuery7.fieldIndex(QStringLiteral("dwmc"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // Opens the editor with the add button and hands it to the driver.
    void throughAdd(Tfrmwldwzl &window, const std::function<void(Tfrmwldwzl_add &)> &driver)
    {
        // The dialog is cast without a check, so this must only be used for clicks that open the
        // editor. The driver reference stays valid because the dialog has closed by the time click
        // returns.
        script.onModal([&](QDialog *d) { driver(*static_cast<Tfrmwldwzl_add *>(d)); });
        buttonOf(&window, "TBtnAdd")->click();
    }

    // Same as throughAdd but through the modify button, which edits the list's current row.
    void throughModify(Tfrmwldwzl &window, const std::function<void(Tfrmwldwzl_add &)> &driver)
    {
        script.onModal([&](QDialog *d) { driver(*static_cast<Tfrmwldwzl_add *>(d)); });
        buttonOf(&window, "TBtnModify")->click();
    }

    // Shared by the fixture helpers and the tests: records messages and opened dialog names and
    // supplies answers to questions.
    test::UiScript script;
};
} // namespace

// ---- the code proposal -------------------------------------------------------------

TEST(CounterpartyCode, FollowsTheLastCodeAtTheSettingsWidth)
{
    // One proposal case: the last code, or none for an empty table; the code width from the
    // settings; and the proposal, or none when the function proposes nothing.
    struct Case
    {
        std::optional<QString> last; // nothing: no counterparty yet
        int width;
        std::optional<QString> expected;
    };
    // The empty optional serves both as "no counterparty yet" and as "no proposal".
    const std::optional<QString> none;
    // Worked numbers: "000045" at width 6 becomes 46, padded to "000046"; "999" at width 3 becomes
    // 1000, left unpadded because it is longer than the width. Widths 0, 11 and 20 give none while
    // 1 and 10 work, and any last code that is not plain digits, including "", "-5" and " 5",
    // gives none. "2147483647" still yields "2147483648", but "2147483648" as the last code gives
    // none.
    const Case cases[] = {
        {none, 6, QStringLiteral("000001")},
        {none, 1, QStringLiteral("1")},
        {none, 2, QStringLiteral("01")},
        {none, 10, QStringLiteral("0000000001")},
        {none, 0, none},
        {none, 11, none},
        {QStringLiteral("000045"), 6, QStringLiteral("000046")},
        {QStringLiteral("999"), 3, QStringLiteral("1000")}, // longer than the width: unpadded
        {QStringLiteral("123456"), 3, QStringLiteral("123457")},
        {QStringLiteral("7"), 6, QStringLiteral("000008")},
        {QStringLiteral("A-01"), 6, none}, // typed by hand: no proposal, no error
        {QStringLiteral("12a"), 4, none},
        {QStringLiteral(""), 4, none},
        {QStringLiteral("-5"), 4, none},
        {QStringLiteral(" 5"), 4, none},
        {QStringLiteral("2147483647"), 10, QStringLiteral("2147483648")}, // no overflow into a negative
        {QStringLiteral("2147483648"), 10, none},                         // beyond a 32-bit whole number
        {QStringLiteral("5"), 20, none},                                  // ten zeros or more of padding
        {QStringLiteral("5"), 10, QStringLiteral("0000000006")},
    };
    for (const Case &c : cases) {
        // Labels each failure with the last code and the width, since the loop otherwise reports
        // every case at the same line.
        SCOPED_TRACE(c.last.value_or(QStringLiteral("<none>")).toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(NextCounterpartyCode(c.last, c.width), c.expected);
    }
}

TEST_F(CounterpartyTest, ProposalButtonFollowsTheCounterpartyAddedLast)
{
    // Cases for the proposal as seen both through ProposedCounterpartyCode and through the
    // editor's BitBtn1.
    struct Case
    {
        QStringList codes; // in the order they were added
        int width;
        QString expected; // the box held "typed" before the click
    };
    // The third case proves the proposal follows the row added last ("7" gives "000008") and not
    // the largest code "900". The fourth shows that a hand-typed last code leaves the box
    // untouched.
    const Case cases[] = {
        {{}, 6, QStringLiteral("000001")},
        {{QStringLiteral("000045")}, 6, QStringLiteral("000046")},
        {{QStringLiteral("900"), QStringLiteral("7")}, 6, QStringLiteral("000008")}, // the last added, not the largest
        {{QStringLiteral("0001"), QStringLiteral("A-01")}, 6, QStringLiteral("typed")},
        {{QStringLiteral("999")}, 3, QStringLiteral("1000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes.join(QLatin1Char(',')).toStdString());
        // Rows from the previous case are removed so they cannot become the last counterparty of
        // this one.
        exec(QStringLiteral("delete from wldwzl"));
        // The width comes from baseset.wldwid_length, which the proposal reads on each call.
        exec(QStringLiteral("update baseset set wldwid_length=%1").arg(c.width));
        for (const QString &code : c.codes)
            addCounterparty(code, QStringLiteral("单位") + code, 0, QString());
        // Mapping "no proposal" to "typed" lets one expected value serve both the function and the
        // button, which leaves the pre-typed text in place.
        EXPECT_EQ(ProposedCounterpartyCode(DM->UniCon1).value_or(QStringLiteral("typed")), c.expected);

        const auto window = shown();
        // BitBtn1 replaces the code box with the proposal, or leaves it alone when there is none,
        // and in both cases moves the focus to the name box.
        throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
            lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral("typed"));
            buttonOf(&editor, "BitBtn1")->click();
            EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), c.expected);
            EXPECT_EQ(editor.focusWidget(), lineEdit(&editor, "Edtdwmc"));
        });
        // Even when nothing is proposed, no message is shown.
        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    }
}

// ---- the list ------------------------------------------------------------------------

TEST_F(CounterpartyTest, TreeSelectsTheCounterpartiesFiledDirectlyUnderACategory)
{
    // One row directly under 甲类 (id 2), one under its child 甲类子 (id 3) and one with no category.
    addCounterparty(QStringLiteral("01"), QStringLiteral("甲公司"), 2, QStringLiteral("甲类"));
    addCounterparty(QStringLiteral("02"), QStringLiteral("甲子公司"), 3, QStringLiteral("甲类子"));
    addCounterparty(QStringLiteral("03"), QStringLiteral("无类公司"), 0, QString());
    const auto window = shown();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("往来单位资料管理"));
    // The window opens with the tree root current and therefore lists all three rows.
    EXPECT_EQ(treeOf(window.get())->currentItem()->text(0), QStringLiteral("往来单位分类"));
    EXPECT_EQ(listedNames(), (QStringList{"甲公司", "甲子公司", "无类公司"}));
    // The dwbh footer carries a fixed label; the dwmc footer carries the row count, here 3.
    EXPECT_EQ(gridOf(window.get())->footerText(QStringLiteral("dwbh")), QStringLiteral("单位合计："));
    EXPECT_EQ(gridOf(window.get())->footerText(QStringLiteral("dwmc")), QStringLiteral("3"));

    struct Case
    {
        const char *category;
        QStringList listed;
    };
    // A category lists only rows whose lbid equals its own id, so 甲类 does not show its child's row
    // and the empty 乙类 lists nothing. The root lists every row, including those with lbid 0.
    const Case cases[] = {
        {"甲类", {"甲公司"}}, // not the sub-category's
        {"甲类子", {"甲子公司"}},
        {"乙类", {}},
        {"往来单位分类", {"甲公司", "甲子公司", "无类公司"}},
    };
    for (const Case &c : cases) {
        treeOf(window.get())->setCurrentItem(node(*window, QString::fromUtf8(c.category)));
        EXPECT_EQ(listedNames(), c.listed) << c.category;
    }

    // Refresh lists everything again and leaves the tree as it was.
    treeOf(window.get())->setCurrentItem(node(*window, QStringLiteral("甲类")));
    // Refresh reloads all rows but keeps 甲类 current in the tree, so the list and the tree
    // selection no longer agree afterwards.
    buttonOf(window.get(), "TBtnRefresh")->click();
    EXPECT_EQ(listedNames().size(), 3);
    EXPECT_EQ(treeOf(window.get())->currentItem()->text(0), QStringLiteral("甲类"));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CounterpartyTest, SearchBoxSelectsACategoryAndIgnoresEmptyTextAndQuotes)
{
    addCounterparty(QStringLiteral("02"), QStringLiteral("甲子公司"), 3, QStringLiteral("甲类子"));
    const auto window = shown();
    // The lowercase initials reach 甲类子, whose pyjm was seeded as 'JLZ', and selecting it filters
    // the list as a tree click would.
    lineEdit(window.get(), "Edtsearch")->setText(QStringLiteral("jlz"));
    EXPECT_EQ(treeOf(window.get())->currentItem()->text(0), QStringLiteral("甲类子"));
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("甲子公司")});

    // Neither an empty box nor a quote moves the selection, and neither says anything.
    for (const char *typed : {"", "  ", "j'l"}) {
        lineEdit(window.get(), "Edtsearch")->setText(QString::fromUtf8(typed));
        EXPECT_EQ(treeOf(window.get())->currentItem()->text(0), QStringLiteral("甲类子")) << typed;
    }
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
}

TEST_F(CounterpartyTest, ButtonsThatNeedRowsSaySoOnAnEmptyList)
{
    bool chose = false;
    // A Pick is passed so the choice button is enabled and its empty-list message can be reached
    // at all.
    const auto window = shown(Pick{[&](const PickResult &) { chose = true; }});
    buttonOf(window.get(), "TBtnModify")->click();
    buttonOf(window.get(), "TBtnDelete")->click();
    buttonOf(window.get(), "TBtnExcel")->click();
    buttonOf(window.get(), "TBtnChoice")->click();
    // Each button reports the empty list with its own text, in click order, instead of acting.
    test::expectMessages(script, {{QStringLiteral("没有要修改的往来单位资料！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("没有要删除的往来单位资料！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("表格内没有要导出到EXCEL的往来单位数据！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("表格内没有要选择的往来单位！"), Hint, ui::Icon::Information}});
    // No dialog opened, the pick callback was not called, and the window stayed open.
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_FALSE(chose);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(CounterpartyTest, ExportWritesTheListedRows)
{
    addCounterparty(QStringLiteral("01"), QStringLiteral("甲公司"), 2, QStringLiteral("甲类"));
    QStringList opened;
    // The shell open handler catches the file the export would open, so the test records its path
    // instead of launching anything.
    shell::setOpenHandler([&](const QString &target) {
        opened.append(target);
        return true;
    });
    const auto window = shown();
    buttonOf(window.get(), "TBtnExcel")->click();
    // The handler is reset before any ASSERT, so a failing assertion cannot leave it installed for
    // later tests.
    shell::setOpenHandler({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx"))) << opened[0].toStdString();
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
}

// ---- add, edit, delete ---------------------------------------------------------------

TEST_F(CounterpartyTest, AddStoresTrimmedValuesUnderTheSelectedCategoryAndStaysOpen)
{
    const auto window = shown();
    // Selecting 甲类子 before adding decides the category the editor shows and saves.
    treeOf(window.get())->setCurrentItem(node(*window, QStringLiteral("甲类子")));
    bool stayedOpen = false;
    throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("新增往来单位资料"));
        // The category comes from the tree and cannot be typed; in add mode the proposal button
        // shows and the navigation buttons are hidden.
        EXPECT_EQ(lineEdit(&editor, "Edtdwfl")->text(), QStringLiteral("甲类子"));
        EXPECT_TRUE(lineEdit(&editor, "Edtdwfl")->isReadOnly());
        EXPECT_TRUE(buttonOf(&editor, "BitBtn1")->isVisible());
        EXPECT_FALSE(buttonOf(&editor, "Btnfirst")->isVisible());
        // Values are padded with spaces to prove the save trims them.
        lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral(" 0001 "));
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral(" 北京物流公司 "));
        // Typing the name fills the initials box on its own.
        EXPECT_EQ(lineEdit(&editor, "Edtpyjm")->text(), QStringLiteral("BJWLGS"));
        lineEdit(&editor, "Edtlxr")->setText(QStringLiteral(" 张三 "));
        lineEdit(&editor, "Edtlxdh")->setText(QStringLiteral("010-1"));
        lineEdit(&editor, "Edtsh")->setText(QStringLiteral(" 91110 "));
        remarksOf(&editor)->setPlainText(QStringLiteral(" 第一行\n第二行 "));
        // After a successful add the editor clears every box, puts the focus back on the code box
        // and stays open for the next entry.
        buttonOf(&editor, "BtnSave")->click();
        for (QLineEdit *box : editor.findChildren<QLineEdit *>())
            EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_TRUE(remarksOf(&editor)->toPlainText().isEmpty());
        EXPECT_EQ(editor.focusWidget(), lineEdit(&editor, "Edtdwbh"));
        stayedOpen = editor.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    test::expectMessages(script, {{QStringLiteral("往来单位资料添加成功！"), Hint, ui::Icon::Information}});
    // The list shows the new row right away, because the current category is the one it was filed
    // under.
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("北京物流公司")});

    // Stored values are trimmed at both ends only, so the newline inside the remarks survives;
    // lbid 3 is the id of 甲类子. The untouched mobile box is stored as an empty string, not NULL.
    const auto row = select(QStringLiteral("select * from wldwzl"));
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(row->field(QStringLiteral("dwbh")).asString(), QStringLiteral("0001"));
    EXPECT_EQ(row->field(QStringLiteral("dwmc")).asString(), QStringLiteral("北京物流公司"));
    EXPECT_EQ(row->field(QStringLiteral("lbid")).asInteger(), 3);
    EXPECT_EQ(row->field(QStringLiteral("flmc")).asString(), QStringLiteral("甲类子"));
    EXPECT_EQ(row->field(QStringLiteral("pyjm")).asString(), QStringLiteral("BJWLGS"));
    EXPECT_EQ(row->field(QStringLiteral("lxr")).asString(), QStringLiteral("张三"));
    EXPECT_EQ(row->field(QStringLiteral("sh")).asString(), QStringLiteral("91110"));
    EXPECT_EQ(row->field(QStringLiteral("bz")).asString(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(row->field(QStringLiteral("mobile")).asString(), QString());
    EXPECT_FALSE(row->field(QStringLiteral("mobile")).isNull());
}

// With the root current, the editor shows no category and the row is stored with lbid 0 (not NULL)
// and an empty flmc.
TEST_F(CounterpartyTest, AddUnderTheRootSavesNoCategory)
{
    const auto window = shown();
    throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
        EXPECT_TRUE(lineEdit(&editor, "Edtdwfl")->text().isEmpty());
        lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral("0001"));
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("无类公司"));
        buttonOf(&editor, "BtnSave")->click();
    });
    const auto row = select(QStringLiteral("select lbid, flmc from wldwzl"));
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(row->field(QStringLiteral("lbid")).asInteger(), 0);
    EXPECT_FALSE(row->field(QStringLiteral("lbid")).isNull());
    EXPECT_EQ(row->field(QStringLiteral("flmc")).asString(), QString());
}

TEST_F(CounterpartyTest, SaveRefusesMissingOrQuotedInputWithTheFocusOnTheBox)
{
    // The existing "0001" makes the last two cases duplicates.
    addCounterparty(QStringLiteral("0001"), QStringLiteral("甲公司"), 0, QString());
    struct Case
    {
        const char *code;
        const char *name;
        ExpectedMessage message;
        const char *focus;
    };
    const QString duplicate = QStringLiteral("该往来单位编号已存在！请重新输入。");
    // Blank codes count as empty. " 0001 " is trimmed before the duplicate check, and the
    // duplicate message uses its own title.
    const Case cases[] = {
        {"", "乙公司", {QStringLiteral("往来单位编号不能为空！"), Hint, ui::Icon::Information}, "Edtdwbh"},
        {"   ", "乙公司", {QStringLiteral("往来单位编号不能为空！"), Hint, ui::Icon::Information}, "Edtdwbh"},
        {"00'2", "乙公司", {QStringLiteral("往来单位编号中不能出现引号！"), Hint, ui::Icon::Information}, "Edtdwbh"},
        {"0002", "  ", {QStringLiteral("往来单位名称不能为空！"), Hint, ui::Icon::Information}, "Edtdwmc"},
        {"0001", "乙公司", {duplicate, QStringLiteral("单位编号重复"), ui::Icon::Information}, "Edtdwbh"},
        {" 0001 ", "乙公司", {duplicate, QStringLiteral("单位编号重复"), ui::Icon::Information}, "Edtdwbh"},
    };
    const auto window = shown();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        script.messages.clear();
        throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
            lineEdit(&editor, "Edtdwbh")->setText(QString::fromUtf8(c.code));
            lineEdit(&editor, "Edtdwmc")->setText(QString::fromUtf8(c.name));
            // Moving the focus elsewhere first proves that the refused save moves it to the
            // offending box.
            lineEdit(&editor, "Edtlxr")->setFocus();
            buttonOf(&editor, "BtnSave")->click();
            EXPECT_EQ(editor.focusWidget()->objectName(), QLatin1String(c.focus));
            EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QString::fromUtf8(c.code)); // what was typed stays
            EXPECT_TRUE(editor.isVisible());
        });
        test::expectMessages(script, {c.message});
        // A refused save writes nothing, leaves the list at one row and leaves no transaction open
        // on UniCon1.
        EXPECT_EQ(storedCodes(), QStringList{QStringLiteral("0001")});
        EXPECT_EQ(DM->UniQuery7.recordCount(), 1);
        EXPECT_FALSE(DM->UniCon1.inTransaction());
    }
}

TEST_F(CounterpartyTest, EnterWalksTheBoxesInTabOrderToTheSaveButton)
{
    // The editor is built on its own in add mode, without the window, to test only its key
    // handling.
    Tfrmwldwzl_add editor(Tfrmwldwzl_add::Mode::Add);
    editor.show();
    QVector<QWidget *> chain;
    // The expected tab order: the read-only category box is part of the chain too.
    for (const char *name : {"Edtdwbh", "Edtdwfl", "Edtdwmc", "Edtpyjm", "Edtlxr", "Edtlxdh", "Edtlxcz", "Edtmobile",
                             "Edtlxdz", "Edtyzbm", "Edtdzyj", "Edtgsfr", "Edtkhyh", "Edtyhzh", "Edtsh"})
        chain.append(lineEdit(&editor, name));
    chain.append(remarksOf(&editor));
    chain.append(buttonOf(&editor, "BtnSave"));
    // Stops at the second-to-last widget, because Enter on the save button saves instead of moving
    // on.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        EXPECT_EQ(editor.focusWidget(), chain[i + 1]) << chain[i]->objectName().toStdString();
    }
    QTest::keyClick(buttonOf(&editor, "BtnSave"), Qt::Key_Return); // the second Enter saves
    // All boxes are empty, so the save triggered by Enter stops at the first check, the empty
    // code.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("往来单位编号不能为空！")});
    // Escape closes the editor from any box.
    QTest::keyClick(lineEdit(&editor, "Edtdwbh"), Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(CounterpartyTest, EditKeepsOrChangesTheCodeButNeverToAnotherCounterpartys)
{
    addCounterparty(QStringLiteral("0001"), QStringLiteral("甲公司"), 2, QStringLiteral("甲类"), QStringLiteral("张三"));
    addCounterparty(QStringLiteral("0002"), QStringLiteral("乙公司"), 4, QStringLiteral("乙类"));
    const auto window = shown();
    // Row 0 is current, so modify edits "0001".
    DM->UniQuery7.setCurrentRow(0);

    // Taking the other counterparty's code is refused.
    throughModify(*window, [&](Tfrmwldwzl_add &editor) {
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("0001"));
        // Changing the code to one held by another row is refused with the duplicate message, and
        // the editor stays open.
        lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral("0002"));
        buttonOf(&editor, "BtnSave")->click();
        EXPECT_TRUE(editor.isVisible());
    });
    test::expectMessages(script, {{QStringLiteral("该往来单位编号已存在！请重新输入。"), QStringLiteral("单位编号重复"),
                                   ui::Icon::Information}});
    EXPECT_EQ(storedCodes(), (QStringList{"0001", "0002"}));

    // Keeping the own code skips the duplicate test; the change closes the editor.
    script.messages.clear();
    int result = -1;
    // Keeping "0001" is not a duplicate of itself; a successful edit closes the editor with
    // Accepted, unlike an add.
    throughModify(*window, [&](Tfrmwldwzl_add &editor) {
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("甲公司新名"));
        lineEdit(&editor, "Edtpyjm")->setText(QStringLiteral("JGSXM"));
        buttonOf(&editor, "BtnSave")->click();
        result = editor.result();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    test::expectMessages(script, {{QStringLiteral("往来单位资料修改成功！"), Hint, ui::Icon::Information}});
    const auto row = select(QStringLiteral("select * from wldwzl where dwbh='0001'"));
    EXPECT_EQ(row->field(QStringLiteral("dwmc")).asString(), QStringLiteral("甲公司新名"));
    EXPECT_EQ(row->field(QStringLiteral("pyjm")).asString(), QStringLiteral("JGSXM"));
    // Fields the edit did not touch, lbid and lxr, keep their stored values.
    EXPECT_EQ(row->field(QStringLiteral("lbid")).asInteger(), 2);
    EXPECT_EQ(row->field(QStringLiteral("lxr")).asString(), QStringLiteral("张三"));
    EXPECT_EQ(listedNames(), (QStringList{"甲公司新名", "乙公司"}));
}

TEST_F(CounterpartyTest, AddThenEditThenDeleteThroughTheWindows)
{
    const auto window = shown();
    // With 乙类 current, the added row is filed there and is the only row listed afterwards.
    treeOf(window.get())->setCurrentItem(node(*window, QStringLiteral("乙类")));
    throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
        lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral("0007"));
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("上海实业"));
        lineEdit(&editor, "Edtpyjm")->setText(QStringLiteral("SHSY1"));
        lineEdit(&editor, "Edtlxr")->setText(QStringLiteral("李四"));
        buttonOf(&editor, "BtnSave")->click();
    });
    ASSERT_EQ(DM->UniQuery7.recordCount(), 1);

    // The edit shows the stored values, the stored initials over the proposal.
    throughModify(*window, [&](Tfrmwldwzl_add &editor) {
        // In edit mode the proposal button is hidden and the navigation buttons show.
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("修改往来单位资料"));
        EXPECT_FALSE(buttonOf(&editor, "BitBtn1")->isVisible());
        EXPECT_TRUE(buttonOf(&editor, "Btnnext")->isVisible());
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("0007"));
        EXPECT_EQ(lineEdit(&editor, "Edtdwmc")->text(), QStringLiteral("上海实业"));
        EXPECT_EQ(lineEdit(&editor, "Edtpyjm")->text(), QStringLiteral("SHSY1"));
        EXPECT_EQ(lineEdit(&editor, "Edtdwfl")->text(), QStringLiteral("乙类"));
        EXPECT_EQ(lineEdit(&editor, "Edtlxr")->text(), QStringLiteral("李四"));
        lineEdit(&editor, "Edtlxr")->setText(QStringLiteral("王五"));
        buttonOf(&editor, "BtnSave")->click();
    });
    EXPECT_EQ(select(QStringLiteral("select lxr from wldwzl"))->field(QStringLiteral("lxr")).asString(),
              QStringLiteral("王五"));

    const QString question = QStringLiteral("确实要删除往来单位〖0007〗，《上海实业》吗？");
    script.messages.clear();
    // The No answers the first confirmation, which keeps the row; the second confirmation goes
    // through, as the empty table shows.
    script.answer(ui::No);
    buttonOf(window.get(), "TBtnDelete")->click();
    EXPECT_EQ(storedCodes(), QStringList{QStringLiteral("0007")});
    buttonOf(window.get(), "TBtnDelete")->click();
    // The question names the code and the name of the current row and offers Yes and No.
    test::expectMessages(script, {{question, Hint, ui::Icon::Question}, {question, Hint, ui::Icon::Question}});
    EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
    EXPECT_TRUE(storedCodes().isEmpty());
    EXPECT_EQ(DM->UniQuery7.recordCount(), 0);
    // The two entries are the add and the edit; deleting opened no dialog.
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmwldwzl_add", "frmwldwzl_add"}));
}

TEST_F(CounterpartyTest, NavigationShowsEachRowAndSaysWhenAnEndIsReached)
{
    for (const char *code : {"01", "02", "03"})
        addCounterparty(QString::fromUtf8(code), QStringLiteral("公司") + QString::fromUtf8(code), 0, QString());
    const auto window = shown();
    // Row 1 is current, so the editor opens on "02".
    DM->UniQuery7.setCurrentRow(1);
    throughModify(*window, [&](Tfrmwldwzl_add &editor) {
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("02"));
        buttonOf(&editor, "Btnnext")->click();
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("03"));
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("改过的"));
        // Next on the last row only shows the end message; the changed name stays in the box.
        buttonOf(&editor, "Btnnext")->click(); // past the end: the boxes stay as they are
        EXPECT_EQ(lineEdit(&editor, "Edtdwmc")->text(), QStringLiteral("改过的"));
        // First with an unsaved change asks for confirmation before leaving; the script's answer
        // lets it go, and the typed name is dropped.
        buttonOf(&editor, "Btnfirst")->click(); // the typed name is dropped on Yes only
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("01"));
        buttonOf(&editor, "Btnpre")->click();
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("01"));
        // Last shows the stored "公司03" again, proving the typed name was discarded and not saved.
        buttonOf(&editor, "Btnlast")->click();
        EXPECT_EQ(lineEdit(&editor, "Edtdwmc")->text(), QStringLiteral("公司03"));
        buttonOf(&editor, "Btnpre")->click();
        EXPECT_EQ(lineEdit(&editor, "Edtdwbh")->text(), QStringLiteral("02"));
    });
    // The end and start messages come from Next and Pre; First and Last at the row ends say
    // nothing.
    test::expectMessages(script, {{QStringLiteral("已经到最后一条数据记录！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("录入的内容尚未保存，确实要退出吗？"), Hint, ui::Icon::Question},
                                  {QStringLiteral("已经到第一条数据记录！"), Hint, ui::Icon::Information}});
    // After the editor closes, the list's current row is back at 1, the row the edit started on.
    EXPECT_EQ(DM->UniQuery7.currentRow(), 1);
}

TEST_F(CounterpartyTest, AFailedSaveLeavesNothingBehindAndALaterSaveSucceeds)
{
    struct Case
    {
        const char *statement; // the write that the database refuses
        bool add;
        QStringList listedAfterFailure;
        QStringList listedAfterRetry;
    };
    // The insert case fails an add of a new code; the update case fails an edit of "0001". The
    // retry lists show an appended row for the add and a replaced name for the edit.
    const Case cases[] = {
        {"insert", true, {"甲公司"}, {"甲公司", "新公司"}},
        {"update", false, {"甲公司"}, {"新公司"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        // The table and the refusing trigger are rebuilt for each case, because the previous case
        // dropped the trigger.
        exec(QStringLiteral("delete from wldwzl"));
        addCounterparty(QStringLiteral("0001"), QStringLiteral("甲公司"), 0, QString());
        // The trigger makes the database abort the chosen write with 'disk full', the text the
        // error message must pass on.
        exec(QStringLiteral("create trigger refuse_counterparty before %1 on wldwzl "
                            "begin select raise(abort, 'disk full'); end")
                 .arg(QLatin1String(c.statement)));
        script.messages.clear();
        const auto window = shown();
        auto driver = [&](Tfrmwldwzl_add &editor) {
            lineEdit(&editor, "Edtdwbh")->setText(c.add ? QStringLiteral("0002") : QStringLiteral("0001"));
            lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("新公司"));
            buttonOf(&editor, "BtnSave")->click();
            // ASSERT_EQ inside the lambda returns only from the driver, not from the test.
            ASSERT_EQ(script.messages.size(), 1);
            EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
            EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("disk full")))
                << script.messages[0].text.toStdString();
            // After the failure the dataset is back in browse mode, the list is unchanged, no
            // transaction is open, and the typed text is kept in the still-open editor.
            EXPECT_EQ(DM->UniQuery7.state(), db::DataSetState::Browse);
            EXPECT_EQ(listedNames(), c.listedAfterFailure);
            EXPECT_FALSE(DM->UniCon1.inTransaction());
            EXPECT_EQ(lineEdit(&editor, "Edtdwmc")->text(), QStringLiteral("新公司"));
            EXPECT_TRUE(editor.isVisible());

            // With the trigger dropped while the editor is still open, the same save succeeds.
            exec(QStringLiteral("drop trigger refuse_counterparty"));
            buttonOf(&editor, "BtnSave")->click();
        };
        if (c.add)
            throughAdd(*window, driver);
        else
            throughModify(*window, driver);
        EXPECT_EQ(listedNames(), c.listedAfterRetry);
        // Refresh re-reads the table, so an equal list proves the list after the save matched what
        // was stored.
        buttonOf(window.get(), "TBtnRefresh")->click();
        EXPECT_EQ(listedNames(), c.listedAfterRetry);
    }
}

// ---- choosing --------------------------------------------------------------------------

TEST_F(CounterpartyTest, ChoosingHandsNameAndContactToTheCallerAndCloses)
{
    addCounterparty(QStringLiteral("01"), QStringLiteral("甲公司"), 0, QString(), QStringLiteral("张三"));
    addCounterparty(QStringLiteral("02"), QStringLiteral("乙公司"), 0, QString());
    struct Case
    {
        int row;
        bool byDoubleClick;
        PickResult expected;
    };
    // Row 0 is chosen with the button and row 1 with a double-click. A row without a contact hands
    // over an empty contact.
    const Case cases[] = {
        {0, false, {QStringLiteral("甲公司"), QStringLiteral("张三"), {}}},
        {1, true, {QStringLiteral("乙公司"), QString(), {}}}, // no contact person: an empty one
    };
    for (const Case &c : cases) {
        QVector<PickResult> chosen;
        const auto window = shown(Pick{[&](const PickResult &r) { chosen.append(r); }});
        EXPECT_TRUE(buttonOf(window.get(), "TBtnChoice")->isEnabled());
        if (c.byDoubleClick) {
            doubleClickRow(*window, c.row);
        } else {
            DM->UniQuery7.setCurrentRow(c.row);
            buttonOf(window.get(), "TBtnChoice")->click();
        }
        // The callback runs exactly once with the row's name and contact and no list values; the
        // window then closes with Accepted and opens no editor.
        ASSERT_EQ(chosen.size(), 1) << c.row;
        EXPECT_EQ(chosen[0].value, c.expected.value);
        EXPECT_EQ(chosen[0].contact, c.expected.contact);
        EXPECT_TRUE(chosen[0].listValues.isEmpty());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(script.modalsOpened.isEmpty());
    }
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
}

TEST_F(CounterpartyTest, ManagingOffersNoChoosingAndADoubleClickEdits)
{
    addCounterparty(QStringLiteral("01"), QStringLiteral("甲公司"), 0, QString(), QStringLiteral("张三"));
    const auto window = shown();
    // Without a Pick, choosing is disabled and a double-click instead opens the editor in edit
    // mode on that row.
    EXPECT_FALSE(buttonOf(window.get(), "TBtnChoice")->isEnabled());
    QString edited;
    script.onModal([&](QDialog *d) {
        auto *editor = static_cast<Tfrmwldwzl_add *>(d);
        EXPECT_EQ(editor->mode(), Tfrmwldwzl_add::Mode::Edit);
        edited = lineEdit(editor, "Edtdwmc")->text();
    });
    doubleClickRow(*window, 0);
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmwldwzl_add")});
    EXPECT_EQ(edited, QStringLiteral("甲公司"));
    // Editing by double-click leaves the managing window open.
    EXPECT_TRUE(window->isVisible());
}

// ---- rights ----------------------------------------------------------------------------

TEST_F(CounterpartyTest, EachGuardedButtonRefusesAnOperatorWithoutItsRight)
{
    addCounterparty(QStringLiteral("01"), QStringLiteral("甲公司"), 0, QString());
    // The new operator is inserted with only a name and password, so none of the right columns are
    // set for it.
    exec(QStringLiteral("insert into operator(czy, pass) values ('无权限', '')"));
    CurrentOperator = QStringLiteral("无权限");
    const auto window = shown();
    // Add, modify, delete and import are each refused with the same message, and none of them
    // opens a dialog or changes the table.
    for (QAbstractButton *button : {buttonOf(window.get(), "TBtnAdd"), buttonOf(window.get(), "TBtnModify"),
                                    buttonOf(window.get(), "TBtnDelete"), buttonOf(window.get(), "TBtnInExcel")})
        button->click();
    test::expectMessages(script, {{NoRight, Hint, ui::Icon::Information},
                                  {NoRight, Hint, ui::Icon::Information},
                                  {NoRight, Hint, ui::Icon::Information},
                                  {NoRight, Hint, ui::Icon::Information}});
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_EQ(storedCodes(), QStringList{QStringLiteral("01")});

    // Granted, the import opens; the query needs no right.
    exec(QStringLiteral("update operator set base_wldwzl_inexcel=1 where czy='无权限'"));
    script.messages.clear();
    // Each click that opens a dialog gets its own empty handler, which leaves the dialog without
    // touching it.
    script.onModal([](QDialog *) {});
    buttonOf(window.get(), "TBtnInExcel")->click();
    script.onModal([](QDialog *) {});
    buttonOf(window.get(), "TBtnSearch")->click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmwldw_in_excel", "frmwldwzl_search"}));
    EXPECT_TRUE(buttonOf(window.get(), "TBtnPrint")->isEnabled());
}

TEST_F(CounterpartyTest, CategoryButtonPicksFromTheCategoryWindowWithItsRight)
{
    // The operator may add counterparties but lacks base_wldwfl, the right the category button
    // checks.
    exec(QStringLiteral("insert into operator(czy, pass, base_wldwzl_add) values ('录入员', '', 1)"));
    CurrentOperator = QStringLiteral("录入员");
    const auto window = shown();
    throughAdd(*window, [&](Tfrmwldwzl_add &editor) {
        // The refused category button shows the right message and opens no category window.
        buttonOf(&editor, "EdtdwflButton")->click();
        EXPECT_EQ(script.lastText(), NoRight);
        EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmwldwzl_add")});

        exec(QStringLiteral("update operator set base_wldwfl=1 where czy='录入员'"));
        // Registered inside the editor's driver, this handler runs when the category window opens
        // over the editor. Its double-click on 乙类 picks the category.
        script.onModal([&](QDialog *d) {
            QTreeWidget *categories = treeOf(d);
            const auto found = categories->findItems(QStringLiteral("乙类"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            categories->setCurrentItem(found[0]);
            const QPoint centre = categories->visualItemRect(found[0]).center();
            QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(categories->viewport(), Qt::LeftButton, {}, centre);
        });
        buttonOf(&editor, "EdtdwflButton")->click();
        // The picked name appears in the category box, and the save stores 乙类's id 4 with its
        // name.
        EXPECT_EQ(lineEdit(&editor, "Edtdwfl")->text(), QStringLiteral("乙类"));
        lineEdit(&editor, "Edtdwbh")->setText(QStringLiteral("0001"));
        lineEdit(&editor, "Edtdwmc")->setText(QStringLiteral("乙公司"));
        buttonOf(&editor, "BtnSave")->click();
    });
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmwldwzl_add", "frmdwfl"}));
    const auto row = select(QStringLiteral("select lbid, flmc from wldwzl"));
    EXPECT_EQ(row->field(QStringLiteral("lbid")).asInteger(), 4);
    EXPECT_EQ(row->field(QStringLiteral("flmc")).asString(), QStringLiteral("乙类"));
}

TEST_F(CounterpartyTest, PrintListsTheShownCounterpartiesWithTheirCount)
{
    // The delivered report templates are copied in so the print can find its layout.
    test::copyDeliveredTemplates();
    auto window = shown();
    buttonOf(window.get(), "TBtnPrint")->click();
    // On an empty list, print only shows a message.
    test::expectMessages(script, {{QStringLiteral("表格内没有要打印的往来单位数据！"), Hint, ui::Icon::Information}});
    EXPECT_TRUE(script.modalsOpened.isEmpty());

    // The codes are padded to three digits, e.g. i = 7 gives "DW007". All 25 rows go under 甲类 and
    // one more row goes under 乙类.
    for (int i = 1; i <= 25; ++i)
        addCounterparty(QStringLiteral("DW%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("甲类单位%1").arg(i), 2,
                        QStringLiteral("甲类"));
    addCounterparty(QStringLiteral("DW900"), QStringLiteral("乙类单位"), 4, QStringLiteral("乙类"));
    // A fresh window is opened so the list reloads with the new rows; reassigning the pointer
    // destroys the first window.
    window = shown();
    treeOf(window.get())->setCurrentItem(node(*window, QStringLiteral("甲类")));
    ASSERT_EQ(DM->UniQuery7.recordCount(), 25);
    QStringList pages;
    // Collects the text of each preview page the print produces, in place of a real preview.
    test::readPreviewPages(script, pages);
    buttonOf(window.get(), "TBtnPrint")->click();
    ASSERT_FALSE(pages.isEmpty());
    // The pages are joined so content checks do not depend on page breaks; only the count total is
    // checked on the last page.
    const QString all = pages.join('\n');
    EXPECT_TRUE(all.contains(QStringLiteral("往来单位资料列表")));
    EXPECT_TRUE(all.contains(QStringLiteral("甲类单位25")));
    EXPECT_FALSE(all.contains(QStringLiteral("乙类单位"))); // filtered out of the list, so out of the print
    EXPECT_TRUE(pages.last().contains(QStringLiteral("往来单位数量合计：25"))) << pages.last().toStdString();
}
