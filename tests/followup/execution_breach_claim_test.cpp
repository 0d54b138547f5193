/*
 * Drives the register's main window through its execution, breach and claim tabs and their add and
 * edit dialogs, checking what each dialog shows, which messages appear in what order, and which
 * rows end up in htzxqk, htwyqk and htspqk. Each Kind value gathers a tab's index, grid, toolbar
 * button prefix, table and editor box names, so one case table can run breaches and claims through
 * the same steps. The fixture seeds two contracts and two responsible persons. withEditor
 * registers a modal handler on the UI script before clicking a toolbar button, so the test's
 * lambda runs while the dialog is open. Messages collect in script and are compared afterwards
 * with expectMessages.
 */
#include "app/vmdata.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "register/detail_tabs.h"
#include "register/main.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace polan;

namespace {
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
// Digits-only form of today, used inside drawn breach and claim numbers such as
// WY-<yyyyMMdd>-0001.
const QString TodayDigits = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));

// What the tests need to know of a tab and its editor.
struct Kind
{
    const char *name;
    // Index of the kind's page in PageControl1, passed to setCurrentIndex by showTab.
    int tab;
    const char *grid;    // the tab's grid
    const char *buttons; // TBtn<buttons>_Add ...
    const char *table;
    const char *numberBox; // nullptr: the kind has no number
    // Either a QLineEdit (breach) or a QPlainTextEdit (claim); setText handles both.
    const char *reasonBox;
    const char *amountBox;
    // Table column holding the amount, also the grid column whose footer sums it.
    const char *amountColumn;
};
// Execution notes have no number, reason or amount boxes, so only tests that never touch those
// fields use this kind.
const Kind Execution{"execution", 1, "DBGridEh_Zxqk", "zxqk", "htzxqk", nullptr, nullptr, nullptr, nullptr};
const Kind Breach{"breach", 3, "DBGridEh_Htwy", "htwy", "htwyqk", "Edtwybh", "Edtwyyy", "Edtwyje", "wyje"};
const Kind Claim{"claim", 4, "DBGridEh_Htsp", "htsp", "htspqk", "Edtspbh", "Edtspyy", "Edtspje", "spje"};

// Fills a line edit or a memo with the same call; any widget that is not a QLineEdit is cast
// straight to QPlainTextEdit, so callers pass only those two kinds of box.
void setText(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

QWidget *named(QWidget *window, const char *name) { return test::child<QWidget>(window, name); }

// Only for boxes that are QLineEdits, such as the number and amount boxes.
QString textOf(QWidget *window, const char *name) { return test::child<QLineEdit>(window, name)->text(); }

// The widget that holds the focus once a field has it, and the one keys go to.
QWidget *focusOf(QWidget *w) { return w->focusProxy() ? w->focusProxy() : w; }
// An editable combo box takes its key presses in its inner line edit; every other field takes them
// where its focus lands.
QWidget *keyTarget(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return focusOf(w);
}
// Accepts either widget because a field may hand focus to a proxy or, for a combo box, to its line
// edit; comparing with the field itself alone would fail for those.
bool hasFocus(QWidget *window, QWidget *field)
{
    return window->focusWidget() == focusOf(field) || window->focusWidget() == keyTarget(field);
}

class ExecutionBreachClaimTest : public test::MainWindowTest
{
protected:
    // Contract A is the in-progress one the editors open on; contract B, completed, later owns the
    // records whose numbers the duplicate checks hit.
    void seed() override
    {
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, htje, money_type, htzt, zrr) values "
            "('A', '甲合同', 10000, '人民币', '执行中', '张三'), ('B', '乙合同', 500, '美元', '已完成', '李四')"));
        exec(QStringLiteral("insert into zrrset(zrr) values ('张三'), ('李四')"));
    }
    DetailTabs *tabs() const { return test::child<DetailTabs>(main.get(), "PageControl1"); }
    ui::DataGrid *tabGrid(const Kind &kind) const { return test::child<ui::DataGrid>(tabs(), kind.grid); }
    // Builds the toolbar button name from the kind, e.g. Breach and "Add" give TBtnhtwy_Add.
    void click(const Kind &kind, const char *action)
    {
        const QString name = QStringLiteral("TBtn%1_%2").arg(QLatin1String(kind.buttons), QLatin1String(action));
        main->findChild<QAbstractButton *>(name)->click();
    }
    // Editor must be the dialog class the button opens, since the dialog is cast to it unchecked.
    template <typename Editor>
    void withEditor(const Kind &kind, const char *action, const std::function<void(Editor *)> &driver)
    {
        // Registered before the click because the modal dialog runs while click() has not yet
        // returned; a handler set afterwards would come too late.
        script.onModal([driver](QDialog *d) { driver(static_cast<Editor *>(d)); });
        click(kind, action);
    }
    // Shows the kind's tab with the first contract's records as they are stored now.
    void showTab(const Kind &kind)
    {
        tabs()->setCurrentIndex(kind.tab);
        // Refreshing after the tab switch reloads the grid, so rows inserted with exec after the
        // window was built show up.
        main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    }
};
} // namespace

TEST_F(ExecutionBreachClaimTest, ExecutionNotesKeepTheDateAndTheEntryPersonAndShowInTheTab)
{
    showTab(Execution);
    // The editor opens on contract A, the first row, and copies its number, name, amount and
    // currency into read-only boxes.
    withEditor<Tfrmhtzxqk_add>(Execution, "Add", [&](Tfrmhtzxqk_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("新增合同执行情况"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtbh")->text(), QStringLiteral("A"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtmc")->text(), QStringLiteral("甲合同"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtje")->text(), QStringLiteral("10000.00"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtmoneytype")->text(), QStringLiteral("人民币"));
        // The execution editor has no state box, no automatic-number switch and no remark box,
        // unlike the breach and claim editors.
        EXPECT_EQ(e->findChild<QLineEdit *>(QStringLiteral("Edthtzt")), nullptr);
        EXPECT_EQ(e->findChild<QCheckBox *>(QStringLiteral("Chkautoid")), nullptr);
        EXPECT_EQ(e->findChild<QLineEdit *>(QStringLiteral("Edtbz")), nullptr);
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTrq")->date(), QDate::currentDate());
        // The entry person defaults to the logged-in user; the change date stays disabled while
        // adding.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
        EXPECT_FALSE(test::child<QPushButton>(e, "Btnnext")->isVisible());
        // Two choices come from the two rows seeded in zrrset, with none selected.
        EXPECT_EQ(test::child<QComboBox>(e, "Cmbzrr")->count(), 2);
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbzrr")->currentText().isEmpty());
        EXPECT_TRUE(hasFocus(e, test::child<ui::DateBox>(e, "DTrq")));

        // Saving the untouched form already succeeds, giving the first of the two success messages
        // and the first stored row.
        test::child<QPushButton>(e, "BtnSave")->click(); // nothing is required
        test::child<ui::DateBox>(e, "DTrq")->setDate(QDate(2024, 3, 5));
        test::child<QComboBox>(e, "Cmbzrr")->setCurrentText(QStringLiteral("王五")); // not in the list: stored as typed
        // The stored row shows these values trimmed at both ends, while the inner line break is
        // kept.
        test::child<QPlainTextEdit>(e, "Meohtzxqksm")->setPlainText(QStringLiteral("  第一批到货\n验收合格  "));
        test::child<QLineEdit>(e, "Edtzxjd")->setText(QStringLiteral(" 60% "));
        test::child<QLineEdit>(e, "Edtzxjd")->setFocus();
        test::child<QPushButton>(e, "BtnSave")->click();
        test::expectMessages(
            script, {{QStringLiteral("该合同执行情况信息录入成功！"), QStringLiteral("提示"), ui::Icon::Information},
                     {QStringLiteral("该合同执行情况信息录入成功！"), QStringLiteral("提示"), ui::Icon::Information}});
        // After a successful save the note fields reset, the date goes back to today, and the
        // contract fields and entry person stay filled.
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTrq")->date(), QDate::currentDate());
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbzrr")->currentText().isEmpty());
        EXPECT_TRUE(test::child<QPlainTextEdit>(e, "Meohtzxqksm")->toPlainText().isEmpty());
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edtzxjd")->text().isEmpty());
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtmc")->text(), QStringLiteral("甲合同"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        EXPECT_EQ(e->focusWidget(), test::child<QLineEdit>(e, "Edtzxjd")); // an execution note draws no number: the focus stays
        test::child<QPushButton>(e, "BtnExit")->click();
    });
    // Because || yields null when any operand is null, a matching row also shows that the unset
    // fields hold empty text rather than null.
    EXPECT_EQ(selectColumn(QStringLiteral(
                  "select htbh || '|' || rq || '|' || zrr || '|' || zxjd || '|' || htzxqksm || '|' || lrr "
                  "|| '|' || lrrq || '|' || xgr || '|' || xgrq from htzxqk order by id")),
              (QStringList{QStringLiteral("A|%1||||系统管理员|%1||").arg(Today),
                           QStringLiteral("A|2024-03-05|王五|60%|第一批到货\n验收合格|系统管理员|%1||").arg(Today)}));
    // The tab's dataset already holds both rows after the dialog closes, without a further
    // refresh.
    EXPECT_EQ(DM->Uni_Zxqk.recordCount(), 2);
    // The memo column's footer counts the records; the date column's footer holds the label.
    EXPECT_EQ(tabGrid(Execution)->footerText(QStringLiteral("htzxqksm")), QStringLiteral("2"));
    EXPECT_EQ(tabGrid(Execution)->footerText(QStringLiteral("rq")), QStringLiteral("合计："));
}

TEST_F(ExecutionBreachClaimTest, BreachesAndClaimsDrawTheirNumbersAndShowInTheirTabs)
{
    struct Case
    {
        Kind kind;
        // The baseset flag that makes the add editor draw numbers itself; the test sets it to 1
        // before opening the editor.
        const char *switchColumn;
        const char *caption;
        const char *prefix;
        // The box that gets the focus once a number has been drawn, as the number box is then
        // already filled.
        const char *focusAfterNumber;
        const char *added;
        const char *firstFooter;
    };
    const Case cases[] = {
        {Breach, "HtwyID_Add", "合同违约--新增", "WY", "Edtdfdsr", "该合同违约信息录入成功！", "合计："},
        {Claim, "HtspID_Add", "合同索赔--新增", "SP", "DTsprq", "该合同索赔信息录入成功！", "商品合计："},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.name);
        // Two arguments fill %1 and %2 and leave %3 for the sequence, filled with 0001 and 0002
        // below.
        const QString number = QStringLiteral("%1-%2-%3").arg(QLatin1String(c.prefix), TodayDigits);
        exec(QStringLiteral("update baseset set %1=1").arg(QLatin1String(c.switchColumn)));
        showTab(c.kind);
        // Drops messages left by the previous case so expectMessages sees only this one's.
        script.messages.clear();
        withEditor<DisputeEditor>(c.kind, "Add", [&](DisputeEditor *e) {
            EXPECT_EQ(e->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(test::child<QLineEdit>(e, "Edthtzt")->text(), QStringLiteral("执行中"));
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtzrr")->text(), QStringLiteral("张三"));
            // With the switch on, the editor opens with the first number of the day already drawn.
            EXPECT_EQ(textOf(e, c.kind.numberBox), number.arg(QStringLiteral("0001")));
            EXPECT_TRUE(hasFocus(e, named(e, c.focusAfterNumber)));
            EXPECT_EQ(textOf(e, c.kind.amountBox), QStringLiteral("0"));
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
            EXPECT_FALSE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
            EXPECT_FALSE(test::child<QPushButton>(e, "Btnfirst")->isVisible());

            setText(named(e, c.kind.reasonBox), QStringLiteral("逾期交货"));
            // Stored as typed, 100.5; the grid footer later shows the sum with two places.
            setText(named(e, c.kind.amountBox), QStringLiteral("100.5"));
            test::child<QLineEdit>(e, "Edtbz")->setText(QStringLiteral("首次"));
            test::child<QPushButton>(e, "BtnSave")->click();
            // Each save draws the next number and resets the amount to 0 and the remark to empty.
            EXPECT_EQ(textOf(e, c.kind.numberBox), number.arg(QStringLiteral("0002")));
            EXPECT_EQ(textOf(e, c.kind.amountBox), QStringLiteral("0"));
            EXPECT_TRUE(test::child<QLineEdit>(e, "Edtbz")->text().isEmpty());
            EXPECT_TRUE(hasFocus(e, named(e, c.focusAfterNumber)));
            setText(named(e, c.kind.reasonBox), QStringLiteral("再次"));
            // The amount box still holds the 0 it was reset to, and that is accepted as a value.
            test::child<QPushButton>(e, "BtnSave")->click(); // an amount of 0 is saved

            // Unticking the switch clears the drawn number and moves the focus to the number box;
            // the stored switch turns 0, as checked after the loop body.
            test::child<QCheckBox>(e, "Chkautoid")->setChecked(false);
            EXPECT_TRUE(textOf(e, c.kind.numberBox).isEmpty());
            EXPECT_TRUE(hasFocus(e, named(e, c.kind.numberBox)));
            test::child<QPushButton>(e, "BtnExit")->click();
        });
        // Unticking the switch emptied the drawn number: no typed input, so leaving asks nothing.
        test::expectMessages(script, {{QString::fromUtf8(c.added), QStringLiteral("提示"), ui::Icon::Information},
                                      {QString::fromUtf8(c.added), QStringLiteral("提示"), ui::Icon::Information}});
        const QString column = QLatin1String(c.kind.amountColumn);
        EXPECT_EQ(selectColumn(
                      QStringLiteral("select htbh || '|' || %1 || '|' || lrr || '|' || lrrq || '|' || xgr || '|' || bz "
                                     "from %2 order by id")
                          .arg(column, QLatin1String(c.kind.table))),
                  (QStringList{QStringLiteral("A|100.5|系统管理员|%1||首次").arg(Today),
                               QStringLiteral("A|0|系统管理员|%1||").arg(Today)}));
        ui::DataGrid *grid = tabGrid(c.kind);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // 100.5 plus 0 gives 100.50.
        EXPECT_EQ(grid->footerText(column), QStringLiteral("100.50"));
        EXPECT_EQ(grid->footerText(QStringLiteral("htbh")), QString::fromUtf8(c.firstFooter));
        // Closing the add window kept the switch as it was left.
        EXPECT_EQ(selectColumn(QStringLiteral("select %1 from baseset").arg(QLatin1String(c.switchColumn))),
                  QStringList{QStringLiteral("0")});
    }
}

TEST_F(ExecutionBreachClaimTest, ABreachStoresTypedDatesAndAnyStageAndRefusesTextThatIsNoDate)
{
    showTab(Breach);
    withEditor<Tfrmhtwy_add>(Breach, "Add", [&](Tfrmhtwy_add *e) {
        // A breach's date boxes start empty, unlike the execution note's date, which starts at
        // today.
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTStart")->text().isEmpty());
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTEnd")->text().isEmpty());
        EXPECT_EQ(test::child<QComboBox>(e, "Cmbhtjd")->count(), 3);
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbhtjd")->currentText().isEmpty());
        // Each call fills one whole record and saves it; the form resets after each success, so
        // every call adds a new row.
        auto save = [&](const char *number, const char *stage, const char *start, const char *end) {
            test::child<QLineEdit>(e, "Edtwybh")->setText(QString::fromLatin1(number));
            test::child<QLineEdit>(e, "Edtwyyy")->setText(QStringLiteral("原因"));
            test::child<QComboBox>(e, "Cmbhtjd")->setCurrentText(QString::fromUtf8(stage));
            test::child<ui::DateBox>(e, "DTStart")->setText(QString::fromLatin1(start));
            test::child<ui::DateBox>(e, "DTEnd")->setText(QString::fromLatin1(end));
            test::child<QPushButton>(e, "BtnSave")->click();
        };
        save("W1", "中期", "", "");
        // The stage choice is cleared after the save.
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbhtjd")->currentText().isEmpty());
        save("W2", "收尾阶段", "2024-02-01", "2024-01-15"); // the end may lie before the start
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTStart")->text().isEmpty());
        save("W3", "", "2024/2/1", "20240213"); // typed forms are stored as yyyy-mm-dd
        script.messages.clear();
        save("W4", "", "2024-02", ""); // incomplete: refused, nothing written
        test::expectMessages(
            script, {{QStringLiteral("违约开始中的“2024-02”不是有效的日期！请按“年-月-日”填写，例如 2026-12-31。"),
                      QStringLiteral("提示"), ui::Icon::Warning}});
        // The refused date box gets the focus, and the form is not reset.
        EXPECT_TRUE(hasFocus(e, test::child<ui::DateBox>(e, "DTStart")));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtwybh")->text(), QStringLiteral("W4")); // the boxes keep what was typed
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTStart")->text(), QStringLiteral("2024-02"));
    });
    // W4 is absent, and W1's blank dates are stored as empty text.
    EXPECT_EQ(selectColumn(QStringLiteral(
                  "select wybh || '|' || htjd || '|' || wyksrq || '|' || wyjsrq from htwyqk order by id")),
              (QStringList{QStringLiteral("W1|中期||"), QStringLiteral("W2|收尾阶段|2024-02-01|2024-01-15"),
                           QStringLiteral("W3||2024-02-01|2024-02-13")}));
}

TEST_F(ExecutionBreachClaimTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    // These numbers belong to contract B while the editor works on A, so the duplicate cases show
    // the check covers other contracts' records too.
    exec(QStringLiteral("insert into htwyqk(htbh, wybh, wyyy) values ('B', 'USED', 'x')"));
    exec(QStringLiteral("insert into htspqk(htbh, spbh, spyy) values ('B', 'USED', 'x')"));
    struct Case
    {
        Kind kind;
        const char *number;
        const char *reason;
        const char *amount;
        QString message;
        ui::Icon icon;
        const char *focus;
    };
    const ui::Icon info = ui::Icon::Information;
    // Each case breaks one rule, or two to show which check comes first: a breach checks its
    // reason before its amount, while a claim checks its amount before its reason. A number of
    // only spaces counts as empty, and " USED " matches USED once trimmed.
    const Case cases[] = {
        {Breach, " ", "r", "1", QStringLiteral("请填写违约编号！"), info, "Edtwybh"},
        {Breach, "W'1", "r", "1", QStringLiteral("违约编号中不能出现引号！"), info, "Edtwybh"},
        {Breach, "W1", " ", "1..2", QStringLiteral("请填写违约原因！"), info, "Edtwyyy"}, // reason before amount
        {Breach, "W1", "r", "1..2", QStringLiteral("违约金额栏里输入的不是货币型数据！请检查。\n小数点只能有一个。"),
         ui::Icon::Error, "Edtwyje"},
        {Breach, "W1", "r", "-123456789012.3456",
         QStringLiteral("违约金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。"),
         ui::Icon::Error, "Edtwyje"},
        {Breach, " USED ", "r", "1", QStringLiteral("合同违约编号重复，请检查！"), ui::Icon::Error, "Edtwybh"},
        {Claim, "", "r", "1", QStringLiteral("请填写索赔编号！"), info, "Edtspbh"},
        {Claim, "S'1", "r", "1", QStringLiteral("索赔编号中不能出现引号！"), info, "Edtspbh"},
        {Claim, "S1", " ", "1..2", QStringLiteral("索赔金额栏里输入的不是货币型数据！请检查。\n小数点只能有一个。"),
         ui::Icon::Error, "Edtspje"},
        {Claim, "S1", "r", "10000000000000",
         QStringLiteral("索赔金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。"),
         ui::Icon::Error, "Edtspje"},
        {Claim, "S1", "\n ", "1", QStringLiteral("请填写索赔原因！"), info, "Edtspyy"},
        {Claim, "USED", "r", "1", QStringLiteral("合同索赔编号重复，请检查！"), ui::Icon::Error, "Edtspbh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Cleared per case so each refusal is checked as the only message of its attempt.
        script.messages.clear();
        withEditor<DisputeEditor>(c.kind, "Add", [&](DisputeEditor *e) {
            setText(named(e, c.kind.numberBox), QString::fromUtf8(c.number));
            setText(named(e, c.kind.reasonBox), QString::fromUtf8(c.reason));
            setText(named(e, c.kind.amountBox), QString::fromLatin1(c.amount));
            test::child<QPushButton>(e, "BtnSave")->click();
            EXPECT_TRUE(hasFocus(e, named(e, c.focus)));
            EXPECT_EQ(textOf(e, c.kind.numberBox), QString::fromUtf8(c.number)); // the boxes keep their contents
        });
        test::expectMessages(script, {{c.message, QStringLiteral("提示"), c.icon}});
        // Only the seeded USED row remains, so no refused save wrote anything.
        EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.kind.table))),
                  QStringList{QStringLiteral("1")});
    }
}

TEST_F(ExecutionBreachClaimTest, AnAmountBoxIsNeverEmpty)
{
    for (const Kind &kind : {Breach, Claim}) {
        SCOPED_TRACE(kind.name);
        showTab(kind);
        script.messages.clear();
        withEditor<DisputeEditor>(kind, "Add", [&](DisputeEditor *e) {
            // The dialog's window is made active first so the focus moves below reach it and
            // trigger the amount box's leave check.
            e->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(e));
            auto *amount = test::child<QLineEdit>(e, kind.amountBox);
            amount->setFocus();
            amount->clear();
            // The box drops keys that cannot form an amount: letters, and here the minus, which is
            // not first, so "a1-2.5x" becomes 12.5.
            QTest::keyClicks(amount, QStringLiteral("a1-2.5x"));
            EXPECT_EQ(amount->text(), QStringLiteral("12.5"));
            amount->clear();
            // Leaving an emptied amount box puts 0 back without any message.
            test::child<QLineEdit>(e, "Edtbz")->setFocus();
            EXPECT_EQ(amount->text(), QStringLiteral("0"));
            EXPECT_TRUE(script.messages.isEmpty());

            amount->setFocus();
            QTest::keyClicks(amount, QStringLiteral(".5.")); // the second point never gets in
            EXPECT_EQ(amount->text().count(QLatin1Char('.')), 1);
            // setText bypasses the key filter, so only the leave check catches the misplaced
            // minus: it shows an error and keeps the focus in the box.
            amount->setText(QStringLiteral("1-2")); // as the program may have put it there
            test::child<QLineEdit>(e, "Edtbz")->setFocus();
            test::expectMessages(script, {{QStringLiteral("输入的不是货币型数据！请检查。\n负号只能写在最前面。"),
                                           QStringLiteral("提示"), ui::Icon::Error}});
            EXPECT_EQ(e->focusWidget(), amount);

            // Saving straight from an emptied box (the save's accelerator skips the leave
            // check) stores 0 rather than failing.
            amount->clear();
            setText(named(e, kind.numberBox), QStringLiteral("N1"));
            setText(named(e, kind.reasonBox), QStringLiteral("原因"));
            test::child<QPushButton>(e, "BtnSave")->click();
            // Both kinds' success messages end with the same words.
            EXPECT_TRUE(script.lastText().endsWith(QStringLiteral("信息录入成功！"))) << script.lastText().toStdString();
        });
        // The one saved row holds 0 even though the box was empty at the save.
        EXPECT_EQ(selectColumn(
                      QStringLiteral("select %1 from %2").arg(QLatin1String(kind.amountColumn), QLatin1String(kind.table))),
                  QStringList{QStringLiteral("0")});
    }
}

TEST_F(ExecutionBreachClaimTest, AnEditStampsItsFirstChangeTodayAndKeepsALaterChangeDate)
{
    // One record never changed and one changed earlier by 李四; the loop adds the same pair,
    // numbered N1 and N2, to breaches and claims.
    exec(QStringLiteral("insert into htzxqk(htbh, zxjd, lrr, lrrq) values ('A', '一', '张三', '2020-01-01')"));
    exec(QStringLiteral(
        "insert into htzxqk(htbh, zxjd, lrr, lrrq, xgr, xgrq) values ('A', '二', '张三', '2020-01-01', '李四', "
        "'2021-05-06')"));
    for (const char *table : {"htwyqk", "htspqk"}) {
        const bool breaches = QLatin1String(table) == QLatin1String("htwyqk");
        const QString numberColumn = breaches ? QStringLiteral("wybh") : QStringLiteral("spbh");
        const QString reasonColumn = breaches ? QStringLiteral("wyyy") : QStringLiteral("spyy");
        exec(QStringLiteral("insert into %1(htbh, %2, %3, lrr, lrrq) values ('A', 'N1', '原因', '张三', '2020-01-01')")
                 .arg(QLatin1String(table), numberColumn, reasonColumn));
        exec(QStringLiteral("insert into %1(htbh, %2, %3, lrr, lrrq, xgr, xgrq) values ('A', 'N2', '原因', '张三', "
                            "'2020-01-01', '李四', '2021-05-06')")
                 .arg(QLatin1String(table), numberColumn, reasonColumn));
    }
    struct Case
    {
        Kind kind;
        const char *caption;
        const char *changed;
        const char *duplicate; // a changed number that another record has
    };
    const Case cases[] = {
        {Execution, "修改合同执行情况", "该合同执行情况信息修改成功！", nullptr},
        {Breach, "合同违约--修改", "该合同违约信息修改成功！", "违约编号重复，请检查！"},
        {Claim, "合同索赔--修改", "该合同索赔信息修改成功！", "索赔编号重复，请检查！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.name);
        showTab(c.kind);
        script.messages.clear();
        QVector<test::ExpectedMessage> expected;
        auto expect = [&](const char *text, ui::Icon icon) {
            expected.append({QString::fromUtf8(text), QStringLiteral("提示"), icon});
        };
        // The edit opens on the first record, the unchanged one.
        withEditor<RecordEditor>(c.kind, "Edit", [&](RecordEditor *e) {
            EXPECT_EQ(e->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_TRUE(test::child<QPushButton>(e, "Btnfirst")->isVisible());
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("张三"));
            // The entry person and entry date come from the stored record, not from the current
            // user.
            EXPECT_EQ(test::child<ui::DateBox>(e, "DTlrrq")->date(), QDate(2020, 1, 1));
            EXPECT_FALSE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
            if (c.duplicate) {
                EXPECT_FALSE(test::child<QCheckBox>(e, "Chkautoid")->isChecked());
                test::child<QCheckBox>(e, "Chkautoid")->setChecked(true); // draws nothing in an edit
                // Ticking the switch in an edit leaves the stored number in place.
                EXPECT_EQ(test::child<QLineEdit>(e, c.kind.numberBox)->text(), QStringLiteral("N1"));
                test::child<QLineEdit>(e, c.kind.numberBox)->setText(QStringLiteral("N2"));
                // N2 is already the other record's number, so the save is refused; N1 is then
                // restored.
                test::child<QPushButton>(e, "BtnSave")->click();
                expect(c.duplicate, ui::Icon::Error);
                test::child<QLineEdit>(e, c.kind.numberBox)->setText(QStringLiteral("N1"));
            }
            test::child<QPushButton>(e, "BtnSave")->click(); // an unchanged number is not tested
            expect(c.changed, ui::Icon::Information);
            // A successful edit makes the current user the changer.
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtxgr")->text(), QStringLiteral("系统管理员"));

            // The next record has a stored change date, so the change date box is enabled and
            // shows it, and saving keeps that date.
            test::child<QPushButton>(e, "Btnnext")->click();
            EXPECT_TRUE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
            EXPECT_EQ(test::child<ui::DateBox>(e, "DTxgrq")->date(), QDate(2021, 5, 6));
            test::child<QPushButton>(e, "BtnSave")->click();
            expect(c.changed, ui::Icon::Information);
        });
        test::expectMessages(script, expected);
        // The first record gains today as its change date, the second keeps its own, and both keep
        // their entry person and date.
        EXPECT_EQ(selectColumn(
                      QStringLiteral(
                          "select lrr || '|' || lrrq || '|' || xgr || '|' || xgrq from %1 where htbh='A' order by id")
                          .arg(QLatin1String(c.kind.table))),
                  (QStringList{QStringLiteral("张三|2020-01-01|系统管理员|") + Today,
                               QStringLiteral("张三|2020-01-01|系统管理员|2021-05-06")}));
    }
}

TEST_F(ExecutionBreachClaimTest, EditingABreachClearsAStoredDateThatIsBlankedAndNavigates)
{
    // W1 has every field filled, W2 has them all empty; the edit opens on W1.
    exec(QStringLiteral("insert into htwyqk(htbh, wybh, dfdsr, htjd, wyje, wyyy, cljg, wyksrq, wyjsrq, bz) values "
                        "('A', 'W1', '丙公司', '尾期', 12.5, '拖欠', '协商\n解决', '2024-01-02', '2024-01-09', '备'), "
                        "('A', 'W2', '', '', 3, '质量', '', '', '', '')"));
    showTab(Breach);
    withEditor<Tfrmhtwy_add>(Breach, "Edit", [&](Tfrmhtwy_add *e) {
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtzt")->text(), QStringLiteral("执行中"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtzrr")->text(), QStringLiteral("张三"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtdfdsr")->text(), QStringLiteral("丙公司"));
        EXPECT_EQ(test::child<QComboBox>(e, "Cmbhtjd")->currentText(), QStringLiteral("尾期"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtwyje")->text(), QStringLiteral("12.5"));
        EXPECT_EQ(test::child<QPlainTextEdit>(e, "Edtcljg")->toPlainText(), QStringLiteral("协商\n解决"));
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTStart")->text(), QStringLiteral("2024-01-02"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbz")->text(), QStringLiteral("备"));
        // Clearing the start date stores it as empty; the end date is replaced.
        test::child<ui::DateBox>(e, "DTStart")->clear();
        test::child<ui::DateBox>(e, "DTEnd")->setText(QStringLiteral("2024-03-31"));
        test::child<QPushButton>(e, "BtnSave")->click();

        // On the first record, moving back only shows a message; the boxes, including the cleared
        // start date, stay as they are.
        test::child<QPushButton>(e, "Btnpre")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("已经到第一条数据记录！"));
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTStart")->text().isEmpty()); // the boxes are left alone
        // Text typed and not saved is dropped when moving away: W1's reason is back to 拖欠 when it
        // is shown again.
        test::child<QLineEdit>(e, "Edtwyyy")->setText(QStringLiteral("未保存"));
        test::child<QPushButton>(e, "Btnlast")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtwybh")->text(), QStringLiteral("W2"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtwyyy")->text(), QStringLiteral("质量"));
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTStart")->text().isEmpty());
        test::child<QPushButton>(e, "Btnnext")->click();
        // Moving forward from the last record shows the matching message.
        EXPECT_EQ(script.lastText(), QStringLiteral("已经到最后一条数据记录！"));
        test::child<QPushButton>(e, "Btnfirst")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtwyyy")->text(), QStringLiteral("拖欠"));
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTStart")->text().isEmpty()); // the emptied start date was stored as none
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTEnd")->text(), QStringLiteral("2024-03-31"));
    });
    // The emptied start date is stored as empty text and the unsaved reason never reached the
    // table.
    EXPECT_EQ(selectColumn(QStringLiteral("select wyksrq || '|' || wyjsrq || '|' || wyyy from htwyqk order by id")),
              (QStringList{QStringLiteral("|2024-03-31|拖欠"), QStringLiteral("||质量")}));
}

TEST_F(ExecutionBreachClaimTest, EnterWalksEachEditorsChainAndASecondEnterSaves)
{
    showTab(Breach);
    // Puts the focus on the first field, then presses Return in each field but the last and checks
    // that the focus moved to the next one.
    auto walk = [](QWidget *e, const QVector<QWidget *> &chain) {
        chain.first()->setFocus();
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QTest::keyClick(keyTarget(chain[i]), Qt::Key_Return);
            EXPECT_TRUE(hasFocus(e, chain[i + 1]))
                << "after " << chain[i]->objectName().toStdString() << " focus is on "
                << (e->focusWidget() ? e->focusWidget()->objectName().toStdString() : "nothing");
        }
    };
    // A memo keeps Enter for its line breaks.
    auto endsInMemo = [](QWidget *e, QPlainTextEdit *memo) {
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(e->focusWidget(), memo);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
    };
    // The execution editor's chain ends at its memo; its progress box lies outside it.
    withEditor<Tfrmhtzxqk_add>(Execution, "Add", [&](Tfrmhtzxqk_add *e) {
        walk(e, {test::child<ui::DateBox>(e, "DTrq"), test::child<QComboBox>(e, "Cmbzrr"),
                 test::child<QPlainTextEdit>(e, "Meohtzxqksm")});
        endsInMemo(e, test::child<QPlainTextEdit>(e, "Meohtzxqksm"));
        test::child<QLineEdit>(e, "Edtzxjd")->setFocus();
        QTest::keyClick(test::child<QLineEdit>(e, "Edtzxjd"),
                        Qt::Key_Return); // off the chain: nothing moves, nothing saves
        EXPECT_EQ(e->focusWidget(), test::child<QLineEdit>(e, "Edtzxjd"));
        EXPECT_TRUE(script.messages.isEmpty());
    });
    // Breach fields run in two chains, broken by the handling memo, the second ending at the save
    // button.
    withEditor<Tfrmhtwy_add>(Breach, "Add", [&](Tfrmhtwy_add *e) {
        walk(e, {test::child<QLineEdit>(e, "Edtwybh"), test::child<QLineEdit>(e, "Edtdfdsr"),
                 test::child<QComboBox>(e, "Cmbhtjd"), test::child<QLineEdit>(e, "Edtwyje"),
                 test::child<QLineEdit>(e, "Edtwyyy"), test::child<QLineEdit>(e, "Edtclcx"),
                 test::child<QPlainTextEdit>(e, "Edtcljg")});
        endsInMemo(e, test::child<QPlainTextEdit>(e, "Edtcljg"));
        walk(e, {test::child<ui::DateBox>(e, "DTStart"), test::child<ui::DateBox>(e, "DTEnd"),
                 test::child<QLineEdit>(e, "Edtlrr"), test::child<QLineEdit>(e, "Edtxgr"),
                 test::child<ui::DateBox>(e, "DTlrrq"), test::child<QLineEdit>(e, "Edtbz"),
                 test::child<QPushButton>(e, "BtnSave")}); // no change date yet
        test::child<QLineEdit>(e, "Edtwybh")->setText(QStringLiteral("W9"));
        test::child<QLineEdit>(e, "Edtwyyy")->setText(QStringLiteral("原因"));
        test::child<QPushButton>(e, "BtnSave")->setFocus();
        // Return on the focused save button saves the record, as the toolbar and success message
        // then show.
        QTest::keyClick(test::child<QPushButton>(e, "BtnSave"), Qt::Key_Return);
    });
    EXPECT_EQ(script.lastText(), QStringLiteral("该合同违约信息录入成功！"));
    EXPECT_EQ(selectColumn(QStringLiteral("select wybh from htwyqk")), QStringList{QStringLiteral("W9")});
    // The claim chain breaks at its reason memo in the same way; this claim is never saved.
    withEditor<Tfrmhtsp_add>(Claim, "Add", [&](Tfrmhtsp_add *e) {
        walk(e, {test::child<QLineEdit>(e, "Edtspbh"), test::child<ui::DateBox>(e, "DTsprq"),
                 test::child<QLineEdit>(e, "Edtspyj"), test::child<QLineEdit>(e, "Edtspfs"),
                 test::child<QLineEdit>(e, "Edtspje"), test::child<QPlainTextEdit>(e, "Edtspyy")});
        endsInMemo(e, test::child<QPlainTextEdit>(e, "Edtspyy"));
        walk(e, {test::child<QLineEdit>(e, "Edtlrr"), test::child<QLineEdit>(e, "Edtxgr"),
                 test::child<ui::DateBox>(e, "DTlrrq"), test::child<QLineEdit>(e, "Edtbz"),
                 test::child<QPushButton>(e, "BtnSave")});
    });
    // Inserted with a changer, this claim is the only one in the table, so the edit opens on it.
    exec(QStringLiteral("insert into htspqk(htbh, spbh, xgr) values ('A', 'S1', '李四')"));
    showTab(Claim);
    withEditor<Tfrmhtsp_add>(Claim, "Edit", [&](Tfrmhtsp_add *e) {
        walk(e, {test::child<ui::DateBox>(e, "DTlrrq"), test::child<ui::DateBox>(e, "DTxgrq"),
                 test::child<QLineEdit>(e, "Edtbz")}); // a changed record's change date joins in
    });
}

TEST_F(ExecutionBreachClaimTest, DeleteAsksWithoutNamingTheRecord)
{
    // One record per kind, so a single deletion empties each table.
    exec(QStringLiteral("insert into htzxqk(htbh, zxjd) values ('A', '一')"));
    exec(QStringLiteral("insert into htwyqk(htbh, wybh) values ('A', 'W1')"));
    exec(QStringLiteral("insert into htspqk(htbh, spbh) values ('A', 'S1')"));
    struct Case
    {
        Kind kind;
        const char *question;
        const char *editEmpty;
        const char *deleteEmpty;
    };
    const Case cases[] = {
        {Execution, "确实要删除该合同执行情况记录吗？", "表格内没有要修改的合同执行情况记录！",
         "表格内没有要删除的合同执行情况记录！"},
        {Breach, "确实要删除该合同违约记录吗？", "表格内没有要修改的合同违约记录！", "表格内没有要删除的合同违约记录！"},
        {Claim, "确实要删除该合同索赔记录吗？", "表格内没有要修改的合同索赔记录！", "表格内没有要删除的合同索赔记录！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.name);
        showTab(c.kind);
        script.messages.clear();
        // The No declines only the first question: the next Delete removes the row.
        script.answer(ui::No);
        click(c.kind, "Delete");
        EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.kind.table))),
                  QStringList{QStringLiteral("1")});
        click(c.kind, "Delete");
        EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.kind.table))),
                  QStringList{QStringLiteral("0")});
        // With the grid empty, Delete and Edit each report that there is nothing to act on,
        // without asking or opening a dialog.
        click(c.kind, "Delete");
        click(c.kind, "Edit");
        const QString question = QString::fromUtf8(c.question);
        test::expectMessages(script, {{question, QStringLiteral("提示"), ui::Icon::Question},
                                      {question, QStringLiteral("提示"), ui::Icon::Question},
                                      {QString::fromUtf8(c.deleteEmpty), QStringLiteral("提示"), ui::Icon::Information},
                                      {QString::fromUtf8(c.editEmpty), QStringLiteral("提示"), ui::Icon::Information}});
        // No dialog was opened by any of these clicks.
        EXPECT_TRUE(script.modalsOpened.isEmpty());
    }
}
