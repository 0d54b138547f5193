/*
 * Drives the contract change editor Tfrmhtbg_add, opened from the change tab of the register's
 * main window. It checks that choosing an item shows the contract's current value in the matching
 * panel, and that saving stores a row in htbgqk and writes the after value into pactinfo. It also
 * checks that every input check refuses before anything is written. The fixture seeds two
 * contracts and the option lists, then withEditor queues a driver with script.onModal and clicks a
 * tab button, so the driver runs while the modal editor is open. Results are read back through SQL
 * and through the datasets on DM.
 */
#include "app/vmdata.h"
#include "followup/htbg_add.h"
#include "followup/store/change_items.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/date_box.h"
#include "register/detail_tabs.h"
#include "register/main.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The date is computed once, in the same yyyy-MM-dd form that date boxes show and date columns
// store.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
// Added and Changed are the confirmations expected after a successful add and a successful edit.
const QString Added = QStringLiteral("该合同变更信息录入成功！");
const QString Changed = QStringLiteral("该合同变更信息修改成功！");

// Each test starts from the main window with tab index 2 shown, and contract A is the one the
// editor works on.
class ChangeRecordTest : public test::MainWindowTest
{
protected:
    // Contract A has every column filled, including an empty start_date and two parties with
    // contacts. Every option list holds two entries, so an after value can always differ from the
    // before value.
    void seed() override
    {
        // Contract B stays almost empty and only needs to exist beside A.
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, htfl, ssxm, htxs, htzxfs, sfklx, jsfs, money_type, htje, zrbm, zrr, ywy, "
            "htbd, htqdrq, start_date, end_date, htjf, htjf_fzr, htyf, htyf_fzr, htzynr) values "
            "('A', '甲合同', '旧分类', '旧项目', '书面', '一次', '收款', '现金', '人民币', 10000, '财务部', '张三', "
            "'王五', "
            "'设备', '2024-01-05', '', '2024-12-31', '甲公司', '老赵', '乙公司', '老钱', '供货'), "
            "('B', '乙合同', '', '', '', '', '付款', '', '美元', 500, '', '', '', '', '', '', '', '', '', '', '', "
            "'')"));
        // Each list pairs the value contract A holds with one other value.
        exec(QStringLiteral("insert into htxsset(xsmc) values ('书面'), ('口头')"));
        exec(QStringLiteral("insert into htzxfsset(htzxfs) values ('一次'), ('分期')"));
        exec(QStringLiteral("insert into jsfsset(jsfs) values ('现金'), ('转账')"));
        exec(QStringLiteral("insert into moneytypeset(moneytype) values ('人民币'), ('美元')"));
        exec(QStringLiteral("insert into departset(departname) values ('财务部'), ('销售部')"));
        exec(QStringLiteral("insert into zrrset(zrr) values ('张三'), ('李四')"));
        exec(QStringLiteral("insert into ywyset(ywy) values ('王五'), ('赵六')"));
    }
    // The base SetUp builds the window; the tab switch comes after it, because the change buttons
    // act on the shown tab.
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        tabs()->setCurrentIndex(2);
    }
    // The tab control is looked up by object name in the main window.
    DetailTabs *tabs() const { return test::child<DetailTabs>(main.get(), "PageControl1"); }
    // Buttons are found by object name anywhere under the main window.
    void click(const char *button) { main->findChild<QAbstractButton *>(QLatin1String(button))->click(); }
    // The driver is queued before the click, because the editor opens modally and the click
    // returns only after it closes.
    void withEditor(const char *button, const std::function<void(Tfrmhtbg_add *)> &driver)
    {
        // The first modal after the click is assumed to be the editor.
        script.onModal([driver](QDialog *d) { driver(static_cast<Tfrmhtbg_add *>(d)); });
        click(button);
    }
    // Reloads the register after direct SQL inserts, so the tab's dataset holds the new records.
    void refresh() { main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger(); }
    // Inserts a change record for contract A with fixed dates and the entrant 录入员. Approver and
    // approval date are filled only when an approval date is given.
    void addRecord(const QString &number, const QString &item, const QString &before, const QString &after,
                   const QString &approvedOn = QString())
    {
        // Multi-argument arg() substitutes %1 to %6 in a single pass, so text in one value is
        // never read as a later placeholder.
        exec(QStringLiteral(
                 "insert into htbgqk(htbh, bgbh, bgxm, bgq, bgh, sqrq, bgrq, pzr, pzrq, lrr, lrrq) values "
                 "('A', '%1', '%2', '%3', '%4', '2024-02-01', '2024-02-02', '%5', '%6', '录入员', '2024-02-01')")
                 .arg(number, item, before, after, approvedOn.isEmpty() ? QString() : QStringLiteral("李四"), approvedOn));
    }
    // As the user chooses from the item list.
    static void chooseValue(QComboBox *combo, const QString &value) { combo->setCurrentIndex(combo->findText(value)); }
    // Sets the item through the combo's index, the way a choice from the list would.
    static void choose(Tfrmhtbg_add *e, const QString &item)
    {
        // If the text names no item, findText gives -1 and the item box is left empty.
        chooseValue(test::child<QComboBox>(e, "Cmbbgxm"), item);
    }
    // The panel of before and after boxes the editor shows, by its name.
    static QString shownPanel(Tfrmhtbg_add *e)
    {
        // The stacked widget's pages are named Pel_Edit, Pel_Cmb, Pel_BtnEdit and Pel_Date.
        return test::child<QStackedWidget>(e, "Pel_Panels")->currentWidget()->objectName();
    }
    // What the shown panel's box before ("bgq") or after ("bgh") the change holds.
    static QString shownValue(Tfrmhtbg_add *e, const char *side)
    {
        // The box name is the panel name, an underscore and the side; for example, "Pel_Date" and
        // "bgq" give "Pel_Date_bgq".
        const QString panel = shownPanel(e);
        auto *box = test::child<QWidget>(e, (panel + QLatin1Char('_') + QLatin1String(side)).toLatin1().constData());
        // Date boxes are tried first, then combos; any other box is read as a QLineEdit.
        if (auto *date = qobject_cast<ui::DateBox *>(box))
            return date->text();
        if (auto *choice = qobject_cast<QComboBox *>(box))
            return choice->currentText();
        return qobject_cast<QLineEdit *>(box)->text();
    }
    // Chooses the contract amount as the item and types the amounts before and after.
    static std::function<void(Tfrmhtbg_add *)> amount(const char *before, const char *after)
    {
        // before and after are captured as pointers, which suits the string literals the callers
        // pass.
        return [before, after](Tfrmhtbg_add *e) {
            choose(e, QStringLiteral("合同金额"));
            test::child<QLineEdit>(e, "Pel_Edit_bgq")->setText(QString::fromLatin1(before));
            test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QString::fromLatin1(after));
        };
    }
    // Parses yyyy-MM-dd; any other form gives an invalid date.
    static void setDate(ui::DateBox *picker, const QString &date)
    {
        picker->setDate(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")));
    }
    // Triggers the box's pickButton action, which is what pressing its button does.
    static void pressPicker(ui::ButtonEdit *box) { box->findChild<QAction *>(QStringLiteral("pickButton"))->trigger(); }
    // Reads a column or an SQL expression for contract A; value(0) gives an empty string when
    // there is no row.
    QString contract(const QString &column) const
    {
        // column is pasted into the SQL, so it may be a concatenation of several columns.
        return selectColumn(QStringLiteral("select ") + column + QStringLiteral(" from pactinfo where htbh='A'")).value(0);
    }
    // Ordered by id, so records come back in the order they were inserted; each is
    // number|item|before|after.
    QStringList records() const
    {
        return selectColumn(
            QStringLiteral("select bgbh || '|' || bgxm || '|' || bgq || '|' || bgh from htbgqk order by id"));
    }
};

// One change item: the contract column it writes, the value the editor shows before, how to enter
// the after value, and the stored result.
struct ItemCase
{
    const char *item;
    const char *column;
    QString before; // what the editor offers, and stores as the before value
    // Fills the after box in whichever form the item's panel uses.
    std::function<void(Tfrmhtbg_add *)> enterAfter;
    QString after; // the new value of the contract's column
};

} // namespace

// Saves one record per change item in turn. After each save, the test checks the confirmation, the
// contract column, the stored record, and the register's datasets.
TEST_F(ChangeRecordTest, EachItemWritesItsNewValueIntoTheContract)
{
    // Builds drivers for the four kinds of after box: plain text, list choice, date, and the box
    // with a picker button.
    auto typed = [](const char *box, const char *text) {
        return [box, text](Tfrmhtbg_add *e) { test::child<QLineEdit>(e, box)->setText(QString::fromUtf8(text)); };
    };
    // Choices go through the after combo's list, not its text.
    auto chosen = [](const char *value) {
        return
            [value](Tfrmhtbg_add *e) { chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgh"), QString::fromUtf8(value)); };
    };
    // Dates are given as yyyy-MM-dd.
    auto dated = [](const char *date) {
        return
            [date](Tfrmhtbg_add *e) { setDate(test::child<ui::DateBox>(e, "Pel_Date_bgh"), QString::fromLatin1(date)); };
    };
    // Typing into the picker box without picking leaves the party with no contact, which the end
    // of the test relies on.
    auto boxed = [](const char *name) {
        return [name](Tfrmhtbg_add *e) {
            test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->setText(QString::fromUtf8(name));
        };
    };
    // Start date shows 1900-01-01 before, because contract A's start_date is empty. Its after box
    // already holds today, so that case enters nothing.
    const ItemCase cases[] = {
        {"合同名称", "htmc", QStringLiteral("甲合同"), typed("Pel_Edit_bgh", "甲合同（修订）"),
         QStringLiteral("甲合同（修订）")},
        {"合同分类", "htfl", QStringLiteral("旧分类"), boxed("新分类"), QStringLiteral("新分类")},
        {"所属项目", "ssxm", QStringLiteral("旧项目"), boxed("新项目"), QStringLiteral("新项目")},
        {"合同形式", "htxs", QStringLiteral("书面"), chosen("口头"), QStringLiteral("口头")},
        {"执行方式", "htzxfs", QStringLiteral("一次"), chosen("分期"), QStringLiteral("分期")},
        {"收付类型", "sfklx", QStringLiteral("收款"), chosen("付款"), QStringLiteral("付款")},
        {"结算方式", "jsfs", QStringLiteral("现金"), chosen("转账"), QStringLiteral("转账")},
        {"货币类型", "money_type", QStringLiteral("人民币"), chosen("美元"), QStringLiteral("美元")},
        {"合同金额", "htje", QStringLiteral("10000"), typed("Pel_Edit_bgh", "12345678.9876"), QStringLiteral("12345678.9876")},
        {"责任部门", "zrbm", QStringLiteral("财务部"), chosen("销售部"), QStringLiteral("销售部")},
        {"责任人", "zrr", QStringLiteral("张三"), chosen("李四"), QStringLiteral("李四")},
        {"业务员", "ywy", QStringLiteral("王五"), chosen("赵六"), QStringLiteral("赵六")},
        {"合同标的", "htbd", QStringLiteral("设备"), typed("Pel_Edit_bgh", ""), QString()}, // may be emptied
        {"签订日期", "htqdrq", QStringLiteral("2024-01-05"), dated("2024-02-29"), QStringLiteral("2024-02-29")},
        {"开始日期", "start_date", QStringLiteral("1900-01-01"), [](Tfrmhtbg_add *) {}, Today}, // no date: today after
        {"结束日期", "end_date", QStringLiteral("2024-12-31"), dated("2025-06-30"), QStringLiteral("2025-06-30")},
        {"合同甲方", "htjf", QStringLiteral("甲公司"), boxed("丙公司"), QStringLiteral("丙公司")},
        {"合同乙方", "htyf", QStringLiteral("乙公司"), boxed("丁公司"), QStringLiteral("丁公司")},
        {"合同主要内容", "htzynr", QStringLiteral("供货"), typed("Pel_Edit_bgh", "供货及安装"), QStringLiteral("供货及安装")},
    };
    // Case count must equal the item count, so adding an item without a case here fails the test.
    ASSERT_EQ(std::size(cases), std::size_t(changeItems().size()));
    int n = 0;
    for (const ItemCase &c : cases) {
        const QString item = QString::fromUtf8(c.item);
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(item.toStdString());
        // Numbers run BG-1, BG-2 and on, so the duplicate-number check never refuses a save.
        const QString number = QStringLiteral("BG-%1").arg(++n);
        // Messages are cleared per case, so expectMessages sees only this save's confirmation.
        script.messages.clear();
        withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
            test::child<QLineEdit>(e, "Edtbgbh")->setText(number);
            choose(e, item);
            // The before box shows the contract's current value as soon as the item is chosen.
            EXPECT_EQ(shownValue(e, "bgq"), c.before);
            c.enterAfter(e);
            test::child<QPushButton>(e, "BtnSave")->click();
        });
        test::expectMessages(script, {{Added, QStringLiteral("提示"), ui::Icon::Information}});
        // The column now holds the last case's after value.
        EXPECT_EQ(contract(column), c.after);
        // Record n-1 is the one just saved, because records() sorts by id.
        EXPECT_EQ(records().value(n - 1),
                  number + QLatin1Char('|') + item + QLatin1Char('|') + c.before + QLatin1Char('|') + c.after);
        // The register shows the new value at once, and the open tab holds the new record.
        EXPECT_EQ(DM->UniQry1.field(column).asString(), c.after);
        // The change tab lists every record of contract A, so its count grows by one per save.
        EXPECT_EQ(DM->Uni_Htbg.recordCount(), n);
        // After a save, the tab's dataset stands on the new record.
        EXPECT_EQ(DM->Uni_Htbg.field(QStringLiteral("bgbh")).asString(), number);
    }
    // The amount is kept to the ten-thousandth, and the contract's own audit fields stay untouched.
    EXPECT_EQ(select(QStringLiteral("select htje from pactinfo where htbh='A'"))->field(0).asMoney(),
              db::Money::fromText(QStringLiteral("12345678.9876")));
    // A change record must not mark the contract itself as modified, so xgr and htxgrq concatenate
    // to a bare separator.
    EXPECT_EQ(contract(QStringLiteral("xgr || '|' || htxgrq")), QStringLiteral("|"));
    // A party typed without a pick in its window has no contact person.
    EXPECT_EQ(contract(QStringLiteral("htjf_fzr || '|' || htyf_fzr")), QStringLiteral("|"));
}

// Checks what the editor shows on opening and as each kind of item is chosen or typed.
TEST_F(ChangeRecordTest, ChoosingAnItemShowsTheContractsValueInItsPanel)
{
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("合同变更--新增"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtbh")->text(), QStringLiteral("A"));
        // The amount box shows two decimals, while the amount panel below shows the stored 10000.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtje")->text(), QStringLiteral("10000.00"));
        // With no item chosen, the plain text panel is the one shown.
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Edit"));
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbbgxm")->currentText().isEmpty());
        // The approval date is disabled while there is no approver.
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled());
        // The item list has one entry per change item, 19 in all.
        ASSERT_EQ(test::child<QComboBox>(e, "Cmbbgxm")->count(), 19);
        EXPECT_EQ(test::child<QComboBox>(e, "Cmbbgxm")->itemText(18), QStringLiteral("合同主要内容"));

        // Typed key by key: every text on the way that names no item is refused.
        for (const QChar ch : QStringLiteral("合同金额")) {
            // Each key carries its character as text, so the combo's line edit receives real
            // typing.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            // Keys go to the combo's line edit, because that is where typing lands.
            QApplication::sendEvent(test::child<QComboBox>(e, "Cmbbgxm")->lineEdit(), &key);
        }
        // 合, 合同 and 合同金 each name no item and give a warning. The full 合同金额 names one, so four
        // keys give three warnings.
        EXPECT_EQ(script.texts(), QStringList(3, QStringLiteral("请在下拉列表里选择变更项目！")));
        EXPECT_EQ(script.messages.value(0).icon, ui::Icon::Warning);
        // Both amount boxes start from the contract's value, so an unchanged after value has to be
        // edited on purpose.
        EXPECT_EQ(test::child<QLineEdit>(e, "Pel_Edit_bgq")->text(), QStringLiteral("10000"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Pel_Edit_bgh")->text(), QStringLiteral("10000"));

        choose(e, QStringLiteral("责任部门"));
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Cmb"));
        // The after list is filled with the department list as this item is chosen.
        ASSERT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgh")->count(), 2);
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgh")->itemText(1), QStringLiteral("销售部"));
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgq")->currentText(), QStringLiteral("财务部"));
        // The list's line edit is read-only, so any value not in the list can't be typed.
        EXPECT_TRUE(test::child<QComboBox>(e, "Pel_Cmb_bgh")->lineEdit()->isReadOnly()); // chosen, never typed

        // Contract class takes its after value only from the picker, while the party items accept
        // typing.
        choose(e, QStringLiteral("合同分类"));
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_BtnEdit"));
        // The after box is read-only for contract class.
        EXPECT_TRUE(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->isReadOnly());
        // Switching items must clear the read-only state set for the previous one.
        choose(e, QStringLiteral("合同乙方"));
        EXPECT_FALSE(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->isReadOnly());
        choose(e, QStringLiteral("所属项目")); // typeable from now on
        EXPECT_FALSE(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->isReadOnly());
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->text(), QStringLiteral("旧项目"));

        // With an empty start_date the before box shows 1900-01-01, and the after box starts at
        // today.
        choose(e, QStringLiteral("开始日期"));
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Date"));
        EXPECT_EQ(shownValue(e, "bgq"), QStringLiteral("1900-01-01"));
        EXPECT_EQ(shownValue(e, "bgh"), Today);

        // Cleared, so the check that follows sees only what the blank-padded text raises.
        script.messages.clear();
        // The item text is trimmed before lookup, so the padded name shows the name panel with no
        // warning.
        test::child<QComboBox>(e, "Cmbbgxm")->setEditText(QStringLiteral("  合同名称 ")); // blanks around an item still name it
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Edit"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Pel_Edit_bgq")->text(), QStringLiteral("甲合同"));
    });
}

// Each case makes one save fail with one message, then checks that focus moved to the box at
// fault. Across all cases the stored record and the contract stay as seeded.
TEST_F(ChangeRecordTest, ChecksRefuseBeforeAnythingIsWritten)
{
    // The existing record's number USED is what the duplicate-number case collides with.
    addRecord(QStringLiteral("USED"), QStringLiteral("合同名称"), QStringLiteral("旧"), QStringLiteral("甲合同"));
    struct Case
    {
        const char *name;
        std::function<void(Tfrmhtbg_add *)> fill;
        QString message;
        ui::Icon icon;
        const char *focus;
    };
    // Blanks only, to prove that whitespace counts as empty once trimmed.
    auto emptied = [](const char *item, const char *box) {
        return [item, box](Tfrmhtbg_add *e) {
            choose(e, QString::fromUtf8(item));
            test::child<QLineEdit>(e, box)->setText(QStringLiteral("  "));
        };
    };
    const Case cases[] = {
        {"no number", [](Tfrmhtbg_add *e) { test::child<QLineEdit>(e, "Edtbgbh")->clear(); },
         QStringLiteral("请填写变更编号！"), ui::Icon::Information, "Edtbgbh"},
        {"quote in the number",
         [](Tfrmhtbg_add *e) { test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG'1")); },
         QStringLiteral("变更编号中不能出现引号！"), ui::Icon::Information, "Edtbgbh"},
        {"no item", [](Tfrmhtbg_add *) {}, QStringLiteral("请填写变更项目！"), ui::Icon::Information, "Cmbbgxm"},
        {"no such item",
         [](Tfrmhtbg_add *e) { test::child<QComboBox>(e, "Cmbbgxm")->setEditText(QStringLiteral("合同")); },
         QStringLiteral("请在下拉列表里选择变更项目！"), ui::Icon::Warning, "Cmbbgxm"},
        {"no amount before", amount("", "1"), QStringLiteral("请输入变更前的合同金额！"), ui::Icon::Warning, "Pel_Edit_bgq"},
        {"amount before no money", amount("1a", "1"),
         QStringLiteral("合同金额变更前栏里输入的不是货币型数据！请检查。\n“a”不是数字、小数点或负号。"),
         ui::Icon::Error, "Pel_Edit_bgq"},
        {"no amount after", amount("1", " "), QStringLiteral("请输入变更后的合同金额！"), ui::Icon::Warning, "Pel_Edit_bgh"},
        {"amount after no money", amount("1", "1.2.3"),
         QStringLiteral("合同金额变更后栏里输入的不是货币型数据！请检查。\n小数点只能有一个。"), ui::Icon::Error,
         "Pel_Edit_bgh"},
        {"amount before past the exact ones", amount("99999999999999.99", "1"),
         QStringLiteral(
             "合同金额变更前超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。"),
         ui::Icon::Error, "Pel_Edit_bgq"},
        {"amount after past the exact ones", amount("1", "1234567890123.456"),
         QStringLiteral(
             "合同金额变更后超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。"),
         ui::Icon::Error, "Pel_Edit_bgh"},
        {"amount unchanged", amount("10000", " 10000"), QStringLiteral("变更前和变更后的内容不能相同！"),
         ui::Icon::Information, "Pel_Edit_bgh"},
        {"same choice", [](Tfrmhtbg_add *e) { choose(e, QStringLiteral("业务员")); },
         QStringLiteral("变更前和变更后的内容不能相同！"), ui::Icon::Information, "Pel_Cmb_bgh"},
        {"same party", [](Tfrmhtbg_add *e) { choose(e, QStringLiteral("合同甲方")); },
         QStringLiteral("变更前和变更后的内容不能相同！"), ui::Icon::Information, "Pel_BtnEdit_bgh"},
        {"same date", [](Tfrmhtbg_add *e) { choose(e, QStringLiteral("结束日期")); },
         QStringLiteral("变更前和变更后的日期不能相同！"), ui::Icon::Information, "Pel_Date_bgh"},
        {"name emptied", emptied("合同名称", "Pel_Edit_bgh"), QStringLiteral("请输入变更后的合同名称！"),
         ui::Icon::Warning, "Pel_Edit_bgh"},
        {"party A emptied", emptied("合同甲方", "Pel_BtnEdit_bgh"), QStringLiteral("请输入变更后的合同甲方！"),
         ui::Icon::Warning, "Pel_BtnEdit_bgh"},
        {"party B emptied", emptied("合同乙方", "Pel_BtnEdit_bgh"), QStringLiteral("请输入变更后的合同乙方！"),
         ui::Icon::Warning, "Pel_BtnEdit_bgh"},
        {"number used",
         [](Tfrmhtbg_add *e) {
             // The padded " USED " still collides with the stored number, so the duplicate check
             // trims too.
             test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral(" USED "));
             choose(e, QStringLiteral("合同名称"));
             test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QStringLiteral("新名"));
         },
         QStringLiteral("合同变更编号重复，请检查！"), ui::Icon::Error, "Edtbgbh"},
    };
    // Every case opens a fresh editor, so no value entered in one case leaks into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
            // A valid number is set first, so only the case's fill decides what fails; the
            // no-number case clears it again.
            test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-NEW"));
            c.fill(e);
            // Cleared after the fill, because filling may itself raise a message, as the
            // no-such-item text does.
            script.messages.clear();
            // The save must stop at the first failed check, giving exactly one message.
            test::child<QPushButton>(e, "BtnSave")->click();
            test::expectMessages(script, {{c.message, QStringLiteral("提示"), c.icon}});
            // Combos and date boxes hand focus to an inner widget, so the focus proxy is compared
            // when there is one.
            QWidget *focus = e->findChild<QWidget *>(QLatin1String(c.focus));
            EXPECT_EQ(e->focusWidget(), focus->focusProxy() ? focus->focusProxy() : focus) << c.focus;
        });
        // A refused save writes no record, so the only stored record is the one seeded before the
        // loop.
        EXPECT_EQ(records(), QStringList{QStringLiteral("USED|合同名称|旧|甲合同")});
        // The contract must keep its seeded name, amount and salesman, whichever check refused.
        EXPECT_EQ(contract(QStringLiteral("htmc || '|' || htje || '|' || ywy")), QStringLiteral("甲合同|10000|王五"));
    }
}

// The contract amount's before and after boxes take numbers by the rule of every amount
// box while that item is chosen, and any text for the other items of their panel.
TEST_F(ChangeRecordTest, TheAmountPairTakesNumbersAsEveryAmountBoxDoes)
{
    // Grouping commas are allowed only in threes before the decimal point; this is the tooltip and
    // message text for breaking that rule.
    const QString commaRule = QStringLiteral("逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。");
    // Sends key presses carrying text, one character at a time, so each character meets the box's
    // per-key filter.
    auto typeKeys = [](QLineEdit *box, const QString &text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    };
    // Pastes through the box's own context menu, so the text takes the normal paste path into the
    // box.
    auto paste = [](QLineEdit *box, const QString &text) {
        box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        // The menu is owned here and deleted on return.
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                action->trigger();
    };
    // Commits text as an input method would, replacing the whole selection at once.
    auto commit = [](QLineEdit *box, const QString &text) {
        box->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    };
    // A single editor session covers the name item, then the amount item, and then a save.
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        auto *before = test::child<QLineEdit>(e, "Pel_Edit_bgq");
        auto *after = test::child<QLineEdit>(e, "Pel_Edit_bgh");
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-NEW"));
        // Under the name item the after box takes any text.
        choose(e, QStringLiteral("合同名称"));
        // Typing is appended to the name the box already shows.
        typeKeys(after, QStringLiteral("12万"));
        EXPECT_EQ(after->text(), QStringLiteral("甲合同12万"));

        // Choosing the amount item refills the after box with the contract's amount and switches
        // on the money rule.
        choose(e, QStringLiteral("合同金额"));
        EXPECT_EQ(after->text(), QStringLiteral("10000"));
        // The grouping commas of a correct paste are stripped, leaving the plain number.
        paste(after, QStringLiteral("1,300,000.00"));
        EXPECT_EQ(after->text(), QStringLiteral("1300000.00"));
        // A character that is no digit, decimal point or minus sign is dropped and explained in
        // the tooltip.
        typeKeys(after, QStringLiteral("万"));
        EXPECT_EQ(after->text(), QStringLiteral("1300000.00"));
        EXPECT_EQ(after->toolTip(), QStringLiteral("“万”不是数字、小数点或负号。"));
        // Full-width digits and comma are read like ASCII; "１，５" puts one digit after the comma,
        // so it is refused and 10000 stays.
        commit(before, QStringLiteral("１，５"));
        EXPECT_EQ(before->text(), QStringLiteral("10000"));
        EXPECT_EQ(before->toolTip(), commaRule);

        // Saved by its button, which the box is not left for: the check says why.
        after->clear();
        // keyClicks types 1,5 key by key, and each step is allowed because more digits could still
        // follow the comma.
        QTest::keyClicks(after, QStringLiteral("1,5"));
        // The save check is what finally judges the incomplete grouping.
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("合同金额变更后栏里输入的不是货币型数据！请检查。\n") + commaRule);
        // The refusal returns focus to the box at fault.
        EXPECT_EQ(e->focusWidget(), after);

        // "１０，０００" has a proper group of three, so it is accepted, and it matches the before value
        // already shown.
        commit(before, QStringLiteral("１０，０００"));
        EXPECT_EQ(before->text(), QStringLiteral("10000"));
        after->clear();
        // A complete grouping with one decimal digit passes the save check.
        QTest::keyClicks(after, QStringLiteral("1,300,000.5"));
        // Cleared, so texts() shows only this save's outcome.
        script.messages.clear();
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.texts(), QStringList{Added});
        test::child<QPushButton>(e, "BtnExit")->click();
    });
    // The amount is stored as its plain number, 1300000.5, with no commas and no added zeros.
    EXPECT_EQ(records(), QStringList{QStringLiteral("BG-NEW|合同金额|10000|1300000.5")});
    EXPECT_EQ(contract(QStringLiteral("htje")), QStringLiteral("1300000.5"));
}

// Amounts are compared as text: 10000 and 10000.00 are equal in value, yet they count as a real
// change.
TEST_F(ChangeRecordTest, AmountsCountAsTheSameOnlyAsTheSameText)
{
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-NEW"));
        // The driver is called at once, inside the open editor.
        amount("10000", "10000.00")(e);
        test::child<QPushButton>(e, "BtnSave")->click();
    });
    // The save succeeds rather than being refused as unchanged.
    EXPECT_EQ(script.lastText(), Added);
    // The after amount is stored exactly as typed, trailing zeros included.
    EXPECT_EQ(records(), QStringList{QStringLiteral("BG-NEW|合同金额|10000|10000.00")});
}

// Each picker must open its own window and fill only the box it was pressed in. A party's contact
// must come only from a pick into the after box.
TEST_F(ChangeRecordTest, PickersFillTheBeforeAndAfterBoxes)
{
    // Two class nodes and one project node, each under pid 1, give the pickers something to find.
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '销售'), (3, 1, '采购')"));
    exec(QStringLiteral("insert into xmgl(id, pid, xm_name) values (2, 1, '一期工程')"));
    // Counterparty 丙公司 has a contact, and 丁公司 has none.
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm, lxr) values ('0001', '丙公司', 'BGS', '孙经理'), "
                        "('0002', '丁公司', 'DGS', '')"));
    // Checks which window opened, selects the node by exact text anywhere in the tree, and
    // confirms the choice.
    auto chooseNode = [](const char *window, const char *node) {
        return [window, node](QDialog *d) {
            EXPECT_EQ(d->objectName(), QLatin1String(window));
            auto *tree = test::child<QTreeWidget>(d, "TreeView1");
            // value(0) gives null when no item matches.
            tree->setCurrentItem(tree->findItems(QString::fromUtf8(node), Qt::MatchExactly | Qt::MatchRecursive).value(0));
            test::child<QPushButton>(d, "BtnSelect")->click();
        };
    };
    // Selects a counterparty by moving the dataset row on DM and pressing the choice button.
    auto chooseCounterparty = [](int row) {
        return [row](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmwldwzl"));
            // The counterparty list is read from DM->UniQuery7, so setting its row is what selects
            // one.
            DM->UniQuery7.setCurrentRow(row);
            test::child<QAbstractButton>(d, "TBtnChoice")->click();
        };
    };
    // One editor session covers every picker, then saves two records.
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        choose(e, QStringLiteral("合同名称"));
        // The name item has nothing to pick from, so no window opens beyond the editor.
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")); // nothing to pick for this item
        EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmhtbg_add")});

        // Before and after each get their own pick, and neither overwrites the other.
        choose(e, QStringLiteral("合同分类"));
        script.onModal(chooseNode("frmhtfl", "采购"));
        // The first pick goes into the before box and must land only there.
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq"));
        script.onModal(chooseNode("frmhtfl", "销售"));
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh"));
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->text(), QStringLiteral("采购"));
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->text(), QStringLiteral("销售"));

        // The project picker uses its own window, frmxmgl.
        choose(e, QStringLiteral("所属项目"));
        script.onModal(chooseNode("frmxmgl", "一期工程"));
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh"));
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->text(), QStringLiteral("一期工程"));

        // Party A uses the counterparty window for both of its boxes.
        choose(e, QStringLiteral("合同甲方"));
        script.onModal(chooseCounterparty(0));
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")); // the old party's contact is none of the new one's
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->text(), QStringLiteral("丙公司"));
        // A pick into the before box sets no contact.
        EXPECT_TRUE(test::child<QLabel>(e, "Lbljforyf_lxr")->text().isEmpty());
        // Picks the same counterparty again, this time into the after box.
        script.onModal(chooseCounterparty(0));
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh"));
        EXPECT_EQ(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->text(), QStringLiteral("丙公司"));
        // A pick into the after box shows the chosen party's contact.
        EXPECT_EQ(test::child<QLabel>(e, "Lbljforyf_lxr")->text(), QStringLiteral("孙经理"));
        // The before value is put back to the contract's real party, so before and after differ
        // and the record holds the true old value.
        test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->setText(QStringLiteral("甲公司"));
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-1"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Added);
        EXPECT_TRUE(test::child<QLabel>(e, "Lbljforyf_lxr")->text().isEmpty()); // the next record starts without a pick

        // A party typed in a later record of the same window has no contact known.
        choose(e, QStringLiteral("合同乙方"));
        // A typed party, with no pick in this record, saves with an empty contact.
        test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")->setText(QStringLiteral("戊公司"));
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-2"));
        // BG-2 is unused, so the save succeeds.
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Added);
    });
    // One editor and five picker windows, in the order they were pressed.
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmhtbg_add", "frmhtfl", "frmhtfl", "frmxmgl", "frmwldwzl", "frmwldwzl"}));
    // Party A took the picked contact, while party B was typed and lost its old contact.
    EXPECT_EQ(contract(QStringLiteral("htjf || '|' || htjf_fzr || '|' || htyf || '|' || htyf_fzr")),
              QStringLiteral("丙公司|孙经理|戊公司|"));
}

// Without the right a picker needs, both of its buttons refuse with a notice, open nothing, and
// leave the box as it was.
TEST_F(ChangeRecordTest, PickerButtonsRefuseWithoutTheirRight)
{
    struct Case
    {
        const char *item;
        const char *right;
        QString refusal;
    };
    // The two party items share base_wldwzl.
    const Case cases[] = {
        {"合同分类", "base_htfl", QStringLiteral("对不起，您没有选择合同分类这个权限！")},
        {"所属项目", "base_xmgl", QStringLiteral("对不起，您没有选择所属项目的这个权限！")},
        {"合同甲方", "base_wldwzl", QStringLiteral("对不起，您没有选择合同往来单位的这个权限！")},
        {"合同乙方", "base_wldwzl", QStringLiteral("对不起，您没有选择合同往来单位的这个权限！")},
    };
    // Each case takes one right away from the operator 系统管理员 and restores it at the end, so the
    // next case lacks only its own right.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The right's column name is pasted into the update.
        exec(QStringLiteral("update operator set %1=0 where czy='系统管理员'").arg(QLatin1String(c.right)));
        script.modalsOpened.clear();
        withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
            choose(e, QString::fromUtf8(c.item));
            // The before value shown is kept, to prove that a refused press changes neither box.
            const QString shown = test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq")->text();
            // Both sides are pressed, since each button checks the right on its own.
            for (ui::ButtonEdit *box : {test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgq"),
                                        test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh")}) {
                // Cleared per press, so each refusal is counted alone.
                script.messages.clear();
                pressPicker(box);
                test::expectMessages(script, {{c.refusal, QStringLiteral("提示"), ui::Icon::Information}});
                // A refused press leaves the box as it was.
                EXPECT_EQ(box->text(), shown);
            }
        });
        // Only the editor opened, so neither press reached a picker window.
        EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmhtbg_add")}); // no picker opened
        // Restores the right before the next case.
        exec(QStringLiteral("update operator set %1=1 where czy='系统管理员'").arg(QLatin1String(c.right)));
    }
}

// Automatic numbering gives BG-date-0001 and then 0002 after each save. The form clears for the
// next record but keeps the panel. Unchecking the option before leaving turns numbering off in the
// stored settings.
TEST_F(ChangeRecordTest, AnAdditionClearsForTheNextRecordWithTheNextNumber)
{
    // Switches on automatic numbering for additions.
    exec(QStringLiteral("update baseset set HtbgID_Add=1"));
    // The date part of the number is today in yyyyMMdd.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        // The first number of the day ends in 0001.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-%1-0001").arg(day));
        // With the number filled in, focus starts on the item box.
        EXPECT_EQ(e->focusWidget(), test::child<QComboBox>(e, "Cmbbgxm"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        // The first record changes the signing date.
        choose(e, QStringLiteral("签订日期"));
        setDate(test::child<ui::DateBox>(e, "Pel_Date_bgh"), QStringLiteral("2024-03-01"));
        // Applicant is set through the combo's current text, and approver through its edit text.
        test::child<QComboBox>(e, "Cmbsqr")->setCurrentText(QStringLiteral("张三"));
        // Setting an approver switches on the approval date.
        test::child<QComboBox>(e, "Cmbpzr")->setEditText(QStringLiteral("李四"));
        // The approval date can be set once an approver is named.
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled());
        // The approval date defaults to today.
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTpzrq")->date(), QDate::currentDate());
        // The blanks around the explanation are trimmed before it is stored.
        test::child<QPlainTextEdit>(e, "Edtbgsm")->setPlainText(QStringLiteral(" 双方协商 "));
        test::child<QLineEdit>(e, "Edtbz")->setText(QStringLiteral("备忘"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Added);

        // The number advances to 0002 after the save.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-%1-0002").arg(day));
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbbgxm")->currentText().isEmpty());
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Date")); // the panel stays
        // Start date stays shown, so its boxes go back to 1900-01-01 and today.
        EXPECT_EQ(shownValue(e, "bgq"), QStringLiteral("1900-01-01"));
        EXPECT_EQ(shownValue(e, "bgh"), Today);
        // The approver is cleared for the next record.
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbpzr")->currentText().isEmpty());
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled()); // no approver yet, so no approval date
        EXPECT_TRUE(test::child<QPlainTextEdit>(e, "Edtbgsm")->toPlainText().isEmpty());
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edtbz")->text().isEmpty());

        // The second record changes the name and leaves every optional field empty.
        choose(e, QStringLiteral("合同名称"));
        test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QStringLiteral("甲合同二"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Added);
        // Unchecking before exit is what writes HtbgID_Add=0 at the end.
        test::child<QCheckBox>(e, "Chkautoid")->setChecked(false);
        test::child<QPushButton>(e, "BtnExit")->click();
    });
    // The first record has a trimmed explanation, its applicant, approver, approval date and
    // entrant. The second has only the entrant, and neither has a modifier.
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh || '|' || bgsm || '|' || sqr || '|' || pzr || '|' || pzrq || "
                                          "'|' || lrr || '|' || xgr || '|' || bz "
                                          "from htbgqk order by id")),
              (QStringList{QStringLiteral("A|双方协商|张三|李四|%1|系统管理员||备忘").arg(Today),
                           QStringLiteral("A|||||系统管理员||")}));
    EXPECT_EQ(contract(QStringLiteral("htqdrq || '|' || htmc")), QStringLiteral("2024-03-01|甲合同二"));
    // The unchecked option is stored as 0.
    EXPECT_EQ(selectColumn(QStringLiteral("select HtbgID_Add from baseset")), QStringList{QStringLiteral("0")});
}

// Opening an edit loads the stored record. A duplicate number is refused, and saving rewrites the
// record and applies the after value to the contract again. The previous and next buttons move to
// other records.
TEST_F(ChangeRecordTest, EditingRewritesTheRecordAndAppliesItAgain)
{
    // Three records, BG-1 to BG-3, with only BG-2 approved.
    addRecord(QStringLiteral("BG-1"), QStringLiteral("合同名称"), QStringLiteral("原名"), QStringLiteral("甲合同"));
    addRecord(QStringLiteral("BG-2"), QStringLiteral("责任部门"), QStringLiteral("财务部"), QStringLiteral("销售部"),
              QStringLiteral("2024-02-03"));
    addRecord(QStringLiteral("BG-3"), QStringLiteral("合同金额"), QStringLiteral("9000"), QStringLiteral("10000"));
    refresh();
    // Row 1 is BG-2, so the edit opens on it.
    DM->Uni_Htbg.setCurrentRow(1);
    // Script messages are cleared once the editor is open, so opening leaves nothing behind.
    withEditor("TBtnhtbg_Edit", [&](Tfrmhtbg_add *e) {
        script.messages.clear();
        EXPECT_EQ(e->windowTitle(), QStringLiteral("合同变更--修改"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-2"));
        // Automatic numbering is off while editing.
        EXPECT_FALSE(test::child<QCheckBox>(e, "Chkautoid")->isChecked());
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Cmb"));
        // The list is filled from the stored item as the editor opens, before anyone chooses an
        // item.
        ASSERT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgh")->count(), 2); // the stored item's list, filled on opening
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgq")->currentText(), QStringLiteral("财务部"));
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgh")->currentText(), QStringLiteral("销售部"));
        // The approval date is enabled because BG-2 has an approver.
        EXPECT_TRUE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled());
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTpzrq")->date(), QDate(2024, 2, 3));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("录入员"));

        // BG-1 belongs to another record, so renaming to it is refused with the edit form of the
        // message.
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-1"));
        test::child<QPushButton>(e, "BtnSave")->click();
        test::expectMessages(script, {{QStringLiteral("变更编号重复，请检查！"), QStringLiteral("提示"), ui::Icon::Error}});

        // The new number is unused, so the save goes through.
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-2A"));
        test::child<QComboBox>(e, "Cmbpzr")->setEditText(QString()); // no approver: no approval date either
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled());
        // Saving an unchanged department still writes it into the contract again.
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Changed);
        // 销售部 has been applied again.
        EXPECT_EQ(contract(QStringLiteral("zrbm")), QStringLiteral("销售部"));
        // The tab was reloaded for the changed contract; the editor still stands on its record.
        EXPECT_EQ(DM->Uni_Htbg.field(QStringLiteral("bgbh")).asString(), QStringLiteral("BG-2A"));

        // Swapping before and after applies the old department back.
        chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgh"), QStringLiteral("财务部"));
        chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgq"), QStringLiteral("销售部"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Changed);

        // Moves to BG-3, whose amount item uses the plain text panel.
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-3"));
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Edit"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Pel_Edit_bgh")->text(), QStringLiteral("10000"));
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTpzrq")->isEnabled());
        // The after amount is changed to 8000.5 and applied on save.
        test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QStringLiteral("8000.5"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Changed);
    });
    // BG-2A keeps its swapped values, and BG-3 its new amount.
    EXPECT_EQ(records(),
              (QStringList{QStringLiteral("BG-1|合同名称|原名|甲合同"), QStringLiteral("BG-2A|责任部门|销售部|财务部"),
                           QStringLiteral("BG-3|合同金额|9000|8000.5")}));
    // Clearing the approver empties the approval date as well. The original entrant stays, while
    // the modifier and the modified date are set.
    EXPECT_EQ(selectColumn(
                  QStringLiteral("select pzr || '|' || pzrq || '|' || lrr || '|' || xgr || '|' || xgrq from htbgqk "
                                 "where bgbh='BG-2A'")),
              QStringList{QStringLiteral("||录入员|系统管理员|") + Today});
    // The contract holds the latest after value of each item.
    EXPECT_EQ(contract(QStringLiteral("zrbm || '|' || htje")), QStringLiteral("财务部|8000.5"));
    // The register's contract dataset shows the new amount without a refresh.
    EXPECT_EQ(DM->UniQry1.field(QStringLiteral("htje")).asString(), QStringLiteral("8000.5"));
}

// Moving between records of different items must refill both lists with the new item's options,
// and select the stored values in them.
TEST_F(ChangeRecordTest, NavigatingToARecordOfAnotherItemRefillsTheLists)
{
    // The records use two list items and a name item, in that order.
    addRecord(QStringLiteral("BG-1"), QStringLiteral("责任部门"), QStringLiteral("财务部"), QStringLiteral("销售部"));
    addRecord(QStringLiteral("BG-2"), QStringLiteral("合同形式"), QStringLiteral("书面"), QStringLiteral("口头"));
    addRecord(QStringLiteral("BG-3"), QStringLiteral("合同名称"), QStringLiteral("原名"), QStringLiteral("甲合同"));
    refresh();
    // Row 0 is BG-1, the department record.
    DM->Uni_Htbg.setCurrentRow(0);
    // Collects a combo's entries in order.
    auto items = [](QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    };
    // These two lists match what the seed put in for each item.
    const QStringList departments{QStringLiteral("财务部"), QStringLiteral("销售部")};
    const QStringList forms{QStringLiteral("书面"), QStringLiteral("口头")};
    // A single edit session walks forward through all three records and then returns to the first.
    withEditor("TBtnhtbg_Edit", [&](Tfrmhtbg_add *e) {
        EXPECT_EQ(items(test::child<QComboBox>(e, "Pel_Cmb_bgq")), departments);
        // Next moves to BG-2, a record of the contract-form item.
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-2"));
        EXPECT_EQ(items(test::child<QComboBox>(e, "Pel_Cmb_bgq")), forms);
        EXPECT_EQ(items(test::child<QComboBox>(e, "Pel_Cmb_bgh")), forms);
        // Indexes 0 and 1 show that both stored values are entries of the list and not only edit
        // text.
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgq")->currentIndex(),
                  0); // the shown values are items of the list
        // The after value is the second entry, 口头.
        EXPECT_EQ(test::child<QComboBox>(e, "Pel_Cmb_bgh")->currentIndex(), 1);
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(shownPanel(e), QStringLiteral("Pel_Edit"));
        // First returns to BG-1, and the lists go back to the departments.
        test::child<QPushButton>(e, "Btnfirst")->click();
        EXPECT_EQ(items(test::child<QComboBox>(e, "Pel_Cmb_bgh")), departments);
        // Swapping before and after makes the department change apply in reverse.
        chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgh"), QStringLiteral("财务部"));
        chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgq"), QStringLiteral("销售部"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Changed);
    });
    // The department comes from the last save.
    EXPECT_EQ(contract(QStringLiteral("zrbm")), QStringLiteral("财务部"));
}

// A contact reaches the contract only from a pick made into the after box of the record being
// saved. Resaving keeps the existing contact, and a typed party clears it.
TEST_F(ChangeRecordTest, APartysContactComesOnlyFromAPickIntoTheAfterBoxOfThisRecord)
{
    // One counterparty with a known contact.
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm, lxr) values ('0001', '丙公司', 'BGS', '孙经理')"));
    // BG-1 changes party A, and BG-2 changes party B.
    addRecord(QStringLiteral("BG-1"), QStringLiteral("合同甲方"), QStringLiteral("旧甲"), QStringLiteral("甲公司"));
    addRecord(QStringLiteral("BG-2"), QStringLiteral("合同乙方"), QStringLiteral("乙公司"), QStringLiteral("新乙"));
    // The editor reads the records through the refreshed tab.
    refresh();
    DM->Uni_Htbg.setCurrentRow(0);
    const QString parties = QStringLiteral("htjf || '|' || htjf_fzr || '|' || htyf || '|' || htyf_fzr");
    // The edit opens on BG-1.
    withEditor("TBtnhtbg_Edit", [&](Tfrmhtbg_add *e) {
        test::child<QPushButton>(e, "BtnSave")->click(); // saved again unchanged: the party stays, and so does its contact
        EXPECT_EQ(script.lastText(), Changed);
        // Resaving without a pick keeps both parties and their contacts.
        EXPECT_EQ(contract(parties), QStringLiteral("甲公司|老赵|乙公司|老钱"));

        // Picks the first counterparty in the window.
        script.onModal([](QDialog *d) {
            DM->UniQuery7.setCurrentRow(0);
            test::child<QAbstractButton>(d, "TBtnChoice")->click();
        });
        // The pick into BG-1's after box sets the contact.
        pressPicker(test::child<ui::ButtonEdit>(e, "Pel_BtnEdit_bgh"));
        test::child<QPushButton>(e, "BtnSave")->click();
        // The picked party and its contact replace party A's.
        EXPECT_EQ(contract(parties), QStringLiteral("丙公司|孙经理|乙公司|老钱"));

        test::child<QPushButton>(e, "Btnnext")->click(); // another record: the pick was for the one before
        // The contact label is empty after moving to another record.
        EXPECT_TRUE(test::child<QLabel>(e, "Lbljforyf_lxr")->text().isEmpty());
        // BG-2's typed party is applied without a contact.
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), Changed);
    });
    // Party B took 新乙 and lost its contact, while party A kept the picked one.
    EXPECT_EQ(contract(parties), QStringLiteral("丙公司|孙经理|新乙|"));
}

// A trigger makes every update of pactinfo fail. Adding and editing must then each show one error
// and leave the stored records, the contract, and the register's datasets as they were.
TEST_F(ChangeRecordTest, AFailingContractUpdateLeavesRecordAndContractUnchanged)
{
    addRecord(QStringLiteral("BG-1"), QStringLiteral("合同名称"), QStringLiteral("原名"), QStringLiteral("甲合同"));
    addRecord(QStringLiteral("BG-2"), QStringLiteral("合同标的"), QStringLiteral("原标的"), QStringLiteral("设备"));
    // Snapshot of the records before any save is attempted.
    const QStringList stored = records();
    // Every update of the contract row aborts with the trigger's message.
    exec(QStringLiteral("create trigger contract_locked before update on pactinfo "
                        "begin select raise(abort, '合同已被锁定'); end"));
    // The tab holds BG-1 and BG-2 before the editor opens.
    refresh();
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-3"));
        choose(e, QStringLiteral("合同名称"));
        test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QStringLiteral("新名"));
        test::child<QPushButton>(e, "BtnSave")->click();
        // The save gives a single message, which is the failure.
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.lastText().contains(QStringLiteral("合同已被锁定"))) << script.lastText().toStdString();
        EXPECT_EQ(script.messages.last().icon, ui::Icon::Error);
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtbgbh")->text(), QStringLiteral("BG-3")); // nothing cleared: not saved
    });
    // No record was added.
    EXPECT_EQ(DM->Uni_Htbg.recordCount(), 2);
    script.messages.clear();
    // Row 1 is BG-2.
    DM->Uni_Htbg.setCurrentRow(1);
    // The edit goes through the same failing contract update.
    withEditor("TBtnhtbg_Edit", [&](Tfrmhtbg_add *e) {
        // Only the after value changes, so the update of the contract is what fails.
        test::child<QLineEdit>(e, "Pel_Edit_bgh")->setText(QStringLiteral("新标的"));
        test::child<QPushButton>(e, "BtnSave")->click();
        // The trigger's text reaches the user.
        EXPECT_TRUE(script.lastText().contains(QStringLiteral("合同已被锁定")));
        // The editor still stands on the record it shows, as it was stored.
        EXPECT_EQ(DM->Uni_Htbg.field(QStringLiteral("bgbh")).asString(), QStringLiteral("BG-2"));
        // The dataset keeps BG-2's stored after value, 设备.
        EXPECT_EQ(DM->Uni_Htbg.field(QStringLiteral("bgh")).asString(), QStringLiteral("设备"));
    });
    // No confirmation was shown for either the add or the edit.
    EXPECT_FALSE(script.texts().contains(Added));
    EXPECT_FALSE(script.texts().contains(Changed));
    // Neither the add nor the edit left a trace in the records.
    EXPECT_EQ(records(), stored);
    // Neither record has a modifier, so the failed edit wrote no audit fields.
    EXPECT_EQ(selectColumn(QStringLiteral("select xgr from htbgqk")), (QStringList{QString(), QString()}));
    // The contract still holds the seeded name and subject.
    EXPECT_EQ(contract(QStringLiteral("htmc || '|' || htbd")), QStringLiteral("甲合同|设备"));
    // The register's contract dataset shows the same unchanged values.
    EXPECT_EQ(DM->UniQry1.field(QStringLiteral("htmc")).asString(), QStringLiteral("甲合同"));
    EXPECT_EQ(DM->UniQry1.field(QStringLiteral("htbd")).asString(), QStringLiteral("设备"));
    EXPECT_EQ(DM->Uni_Htbg.recordCount(), 2);
}

// Checks the delete confirmation and that deleting a record keeps its effect on the contract. Also
// checks the message on editing an empty tab and the refusal to add without the right.
TEST_F(ChangeRecordTest, TabButtonsNeedTheirRightsAndDeletingKeepsTheContract)
{
    // First adds one record, which changes the salesman.
    withEditor("TBtnhtbg_Add", [&](Tfrmhtbg_add *e) {
        test::child<QLineEdit>(e, "Edtbgbh")->setText(QStringLiteral("BG-1"));
        choose(e, QStringLiteral("业务员"));
        chooseValue(test::child<QComboBox>(e, "Pel_Cmb_bgh"), QStringLiteral("赵六"));
        test::child<QPushButton>(e, "BtnSave")->click();
    });
    script.messages.clear();
    // No is answered to the first question, so nothing is deleted by the first click.
    script.answer(ui::No);
    // The first click only asks and gets No.
    click("TBtnhtbg_Delete");
    test::expectMessages(script,
                         {{QStringLiteral("确实要删除该合同变更记录吗？"), QStringLiteral("提示"), ui::Icon::Question}});
    // The second click deletes, which shows its question was not answered No.
    click("TBtnhtbg_Delete");
    EXPECT_TRUE(records().isEmpty());
    // Deleting the record does not undo the change already applied to the contract.
    EXPECT_EQ(contract(QStringLiteral("ywy")), QStringLiteral("赵六"));

    script.messages.clear();
    // Editing refuses with a message when the tab has no record to edit.
    click("TBtnhtbg_Edit");
    EXPECT_EQ(script.lastText(), QStringLiteral("表格内没有要修改的合同变更记录！"));
    // The add right is taken away.
    exec(QStringLiteral("update operator set htgl_htbg_add=0 where czy='系统管理员'"));
    // Adding is refused with a message before any editor opens.
    click("TBtnhtbg_Add");
    EXPECT_EQ(script.lastText(), QStringLiteral("对不起，您没有这个权限！"));
    // Only the editor opened by the first add is recorded.
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmhtbg_add")});
}

// Calls the change items directly: lookup trims the item name but otherwise needs an exact match.
// applyChange refuses an amount that is no plain money text, and leaves the dataset and the
// contract as they were.
TEST_F(ChangeRecordTest, AnAmountThatIsNoMoneyNeverReachesTheContract)
{
    // The item is found despite the blanks around its name.
    const ChangeItem *amount = findChangeItem(QStringLiteral(" 合同金额 "));
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->money);
    // A partial name finds nothing.
    EXPECT_EQ(findChangeItem(QStringLiteral("合同")), nullptr);
    // Grouped text such as 1,000 is not accepted at this level, so the call returns false.
    EXPECT_FALSE(applyChange(*amount, DM->UniQry1, QStringLiteral("1,000"), QString()));
    // The refusal leaves the dataset in browse state rather than open for editing.
    EXPECT_EQ(DM->UniQry1.state(), db::DataSetState::Browse);
    // The contract's amount stays at 10000.
    EXPECT_EQ(contract(QStringLiteral("htje")), QStringLiteral("10000"));
}
