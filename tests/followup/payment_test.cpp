/*
 * Drives the contract register's main window through its payment tab and the payment editor. It
 * checks what the tab's grid and footers show, which entries the editor accepts or refuses and
 * with which message, and what ends up in the sfkjl table. The fixture seeds contracts A (10000,
 * 人民币) and B (500, 美元) and two settlement methods. Tests add payments by direct insert and refresh
 * the register when the window must see them. Editors open as modal dialogs, so withEditor
 * registers the driver with the UI script before clicking the button that opens one. The script
 * also records each message shown and supplies the answers to questions.
 */
#include "app/vmdata.h"
#include "followup/sfkjl_add.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "register/detail_tabs.h"
#include "register/main.h"
#include "support/expected_messages.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

using namespace polan;

namespace {
// Taken once, in the yyyyMMdd form that drawn payment numbers carry, as in SF-<Today>-0001.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));

class PaymentTest : public test::MainWindowTest
{
protected:
    // Contract A comes first in the register, so it is the current contract whenever a test does
    // not move. These amounts and currencies are what the editor shows and what the total rule
    // checks against.
    void seed() override
    {
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, htje, money_type) values ('A', '甲合同', 10000, '人民币'), "
            "('B', '乙合同', 500, '美元')"));
        exec(QStringLiteral("insert into jsfsset(jsfs) values ('现金'), ('转账')"));
    }
    void addPayment(const QString &contract, const QString &number, double amount)
    {
        // The amount fills both %3 places, so the invoice and actual amounts are equal:
        // addPayment("A", "P6", 6000) stores fpje = sjje = 6000.
        exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje) values ('%1', '%2', %3, %3)")
                 .arg(contract, number)
                 .arg(amount));
    }
    // Both lookups go by object name, and the grid is looked up inside the tab control rather than
    // the whole window.
    DetailTabs *tabs() const { return test::child<DetailTabs>(main.get(), "PageControl1"); }
    ui::DataGrid *paymentGrid() const { return test::child<ui::DataGrid>(tabs(), "DBGridEh_Sfkjl"); }
    // Buttons are found on the whole main window by object name, so buttons of tabs that are not
    // shown are reached too.
    void click(const char *button) { main->findChild<QAbstractButton *>(QLatin1String(button))->click(); }
    void withEditor(const char *button, const std::function<void(Tfrmsfkjl_add *)> &driver)
    {
        // The driver is copied into the handler, which the script runs on the modal dialog the
        // click opens. The handler casts that dialog to the payment editor, so only buttons that
        // open that editor belong here.
        script.onModal([driver](QDialog *d) { driver(static_cast<Tfrmsfkjl_add *>(d)); });
        click(button);
    }
    // The same text goes into the invoice and actual boxes, so both amount rules see one value.
    static void fill(Tfrmsfkjl_add *e, const QString &number, const QString &amount)
    {
        test::child<QLineEdit>(e, "Edtsfbh")->setText(number);
        test::child<QLineEdit>(e, "Edtfpje")->setText(amount);
        test::child<QLineEdit>(e, "Edtsjje")->setText(amount);
    }
    // Ordered by id, which is insertion order, so the list compares against expectations written
    // in the order the rows were added.
    QStringList payments() { return selectColumn(QStringLiteral("select sfbh from sfkjl order by id")); }
};
} // namespace

TEST_F(PaymentTest, SwitchingContractsShowsExactlyTheNewContractsPaymentsAndSum)
{
    // Contract C has no payments, which covers an empty tab with a 0.00 footer and no current row.
    exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('C', '丙合同')"));
    // Payments are added out of contract order, so the tab must filter by contract rather than
    // show neighbouring rows.
    addPayment(QStringLiteral("B"), QStringLiteral("SF-B1"), 50);
    addPayment(QStringLiteral("A"), QStringLiteral("SF-A1"), 100);
    addPayment(QStringLiteral("B"), QStringLiteral("SF-B2"), 25.5);
    addPayment(QStringLiteral("B"), QStringLiteral("SF-B3"), 0.25);
    // Refreshing reloads the register so that contract C is among its rows.
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    db::Query &contracts = DM->UniQry1;
    // Reads the sfbh column from the grid's own model row by row, so it checks what is displayed
    // rather than what is stored.
    const auto shown = [&] {
        QStringList numbers;
        const QAbstractItemModel *model = paymentGrid()->model();
        const int column = paymentGrid()->dataSet()->fieldIndex(QStringLiteral("sfbh"));
        for (int row = 0; row < model->rowCount(); ++row)
            numbers.append(model->index(row, column).data().toString());
        return numbers;
    };
    // Each step selects a contract and names the expected payments and actual-amount footer. For B
    // the footer is 50 + 25.5 + 0.25 = 75.75, and the last step returns to A to show that
    // switching back shows A's single row again.
    const struct
    {
        const char *contract;
        QStringList payments;
        const char *sum;
    } steps[] = {{"A", {QStringLiteral("SF-A1")}, "100.00"},
                 {"B", {QStringLiteral("SF-B1"), QStringLiteral("SF-B2"), QStringLiteral("SF-B3")}, "75.75"},
                 {"C", {}, "0.00"},
                 {"A", {QStringLiteral("SF-A1")}, "100.00"}};
    for (const auto &step : steps) {
        const QString number = QLatin1String(step.contract);
        // Moves the register's current row to the contract with that number; the seeded numbers
        // are unique, so at most one row matches.
        for (int row = 0; row < contracts.recordCount(); ++row) {
            if (contracts.value(row, contracts.fieldIndex(QStringLiteral("htbh"))).toString() == number)
                contracts.setCurrentRow(row);
        }
        // Stops if the contract was not found, since the checks below would then describe the
        // wrong contract.
        ASSERT_EQ(contracts.field(QStringLiteral("htbh")).asString(), number);
        EXPECT_EQ(shown(), step.payments) << step.contract;
        EXPECT_EQ(paymentGrid()->footerText(QStringLiteral("sjje")), QLatin1String(step.sum)) << step.contract;
        // An empty tab has no current row (-1); otherwise the first payment is current.
        EXPECT_EQ(paymentGrid()->currentIndex().row(), step.payments.isEmpty() ? -1 : 0) << step.contract;
    }
}

TEST_F(PaymentTest, TheVisibleTabFollowsTheCurrentContract)
{
    // A has one payment and B two, so the tab's record count shows which contract it follows.
    addPayment(QStringLiteral("A"), QStringLiteral("SF-A1"), 100);
    addPayment(QStringLiteral("B"), QStringLiteral("SF-B1"), 50);
    addPayment(QStringLiteral("B"), QStringLiteral("SF-B2"), 25.5);
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    db::DataSet &tab = DM->Uni_Sfkjl;
    EXPECT_EQ(tab.recordCount(), 1);
    // Row 1 of the register is contract B. Its payments of 50 and 25.5 give the 75.50 footer, and
    // the number column's footer carries the 合计： label.
    DM->UniQry1.setCurrentRow(1);
    EXPECT_EQ(tab.recordCount(), 2);
    EXPECT_EQ(paymentGrid()->footerText(QStringLiteral("sjje")), QStringLiteral("75.50"));
    EXPECT_EQ(paymentGrid()->footerText(QStringLiteral("htbh")), QStringLiteral("合计："));

    // Other tabs load when they are shown, for the contract current then.
    exec(QStringLiteral("insert into htwyqk(htbh, wybh) values ('B', 'WY-1')"));
    // Index 3 is the tab over this data set; the WY-1 row for B appears once that tab is shown.
    EXPECT_FALSE(DM->Uni_Htwy.isOpen());
    tabs()->setCurrentIndex(3);
    EXPECT_EQ(DM->Uni_Htwy.recordCount(), 1);

    // An empty register closes the visible tab.
    exec(QStringLiteral("delete from pactinfo"));
    // The refresh reloads the emptied register. Afterwards that tab's add button is refused with a
    // message instead of opening an editor.
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    EXPECT_FALSE(DM->Uni_Htwy.isOpen());
    click("TBtnhtwy_Add");
    EXPECT_EQ(script.lastText(), QStringLiteral("表格内没有要准备违约登记的合同！"));
}

TEST_F(PaymentTest, PaymentsAreAddedWithDrawnNumbersAndShowInTheTab)
{
    // SFKID_Add=1 makes the editor draw the payment number, and the first of the day is
    // SF-<Today>-0001.
    exec(QStringLiteral("update baseset set SFKID_Add=1"));
    withEditor("TBtnsfkjl_Add", [&](Tfrmsfkjl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("新增收付款记录"));
        // The editor copies contract A's number, its amount in two-decimal form and its currency
        // from the current register row, and fills in the entry person.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtbh")->text(), QStringLiteral("A"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtje")->text(), QStringLiteral("10000.00"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtmoneytype")->text(), QStringLiteral("人民币"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsfbh")->text(), QStringLiteral("SF-%1-0001").arg(Today));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        test::child<QLineEdit>(e, "Edtfpje")->setText(QStringLiteral("12000")); // the invoice may exceed the contract
        test::child<QLineEdit>(e, "Edtsjje")->setText(QStringLiteral("4000"));
        test::child<QComboBox>(e, "Cmbjsfs")->setCurrentText(QStringLiteral("转账"));
        test::child<QPushButton>(e, "BtnSave")->click();
        // After a successful save the editor stays open for the next entry. It draws the next
        // number, clears the actual amount and keeps the chosen settlement method.
        EXPECT_EQ(script.lastText(), QStringLiteral("收付款〖SF-%1-0001〗记录录入成功！").arg(Today));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsfbh")->text(), QStringLiteral("SF-%1-0002").arg(Today));
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edtsjje")->text().isEmpty());
        EXPECT_EQ(test::child<QComboBox>(e, "Cmbjsfs")->currentText(), QStringLiteral("转账"));
        test::child<QPushButton>(e, "BtnExit")->click();
    });
    // Once the editor closes, the tab shows the new payment, and its invoice footer sums the 12000
    // typed.
    EXPECT_EQ(DM->Uni_Sfkjl.recordCount(), 1);
    EXPECT_EQ(paymentGrid()->footerText(QStringLiteral("fpje")), QStringLiteral("12000.00"));
    // In SQLite, || with a NULL yields NULL, so this expected row also shows that the modifier
    // column of a new record holds empty text, not NULL.
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh || '|' || jsfs || '|' || lrr || '|' || xgr from sfkjl")),
              QStringList{QStringLiteral("A|转账|系统管理员|")});
}

TEST_F(PaymentTest, ThePaymentsOfAContractStayWithinItsAmount)
{
    // Each case starts from earlier payments on contract A (amount 10000) and offers one new
    // amount. It names the remaining amount the refusal must state and the amount the editor
    // proposes afterwards.
    struct Case
    {
        const char *name;
        QVector<double> earlier;
        const char *amount;
        const char *remaining; // empty: accepted
        const char *proposed;  // put into both amount boxes after a refusal
    };
    // Remaining is 10000 minus the earlier payments. After 6000 and 3000 it is 1000.00, so 1000
    // passes and 1000.5 is refused with 1000 proposed. After 12000 it is -2000.00, and the
    // proposal is 0 rather than a negative amount.
    const Case cases[] = {
        {"first payment, all of it", {}, "10000", "", ""},
        {"first payment, a cent more", {}, "10000.01", "10000.00", "10000"},
        {"after 6000 and 3000, the rest", {6000, 3000}, "1000", "", ""},
        {"after 6000 and 3000, more", {6000, 3000}, "1000.5", "1000.00", "1000"},
        {"amount lowered below the payments", {12000}, "1", "-2000.00", "0"},
        {"amount lowered below the payments, nothing more", {12000}, "0", "-2000.00", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no payments, so only its own earlier payments are counted; they
        // are numbered OLD-1, OLD-2 and so on.
        exec(QStringLiteral("delete from sfkjl"));
        int n = 0;
        for (double amount : c.earlier)
            addPayment(QStringLiteral("A"), QStringLiteral("OLD-%1").arg(++n), amount);
        // Cleared so that the messages checked below belong to this case only.
        script.messages.clear();
        withEditor("TBtnsfkjl_Add", [&](Tfrmsfkjl_add *e) {
            fill(e, QStringLiteral("NEW"), QString::fromLatin1(c.amount));
            test::child<QPushButton>(e, "BtnSave")->click();
            // Accepted cases stop after the success message; the others go on to check the refusal
            // and the proposed amounts.
            if (QByteArray(c.remaining).isEmpty()) {
                EXPECT_EQ(script.lastText(), QStringLiteral("收付款〖NEW〗记录录入成功！"));
                return;
            }
            test::expectMessages(script, {{QStringLiteral("实际金额不能超过未收(未付)金额，未收(未付)金额为：")
                                               + QString::fromLatin1(c.remaining),
                                           QStringLiteral("提醒"), ui::Icon::Information}});
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtfpje")->text(), QString::fromLatin1(c.proposed));
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtsjje")->text(), QString::fromLatin1(c.proposed));
        });
        // NEW is stored exactly when the case is accepted.
        EXPECT_EQ(payments().contains(QStringLiteral("NEW")), QByteArray(c.remaining).isEmpty());
    }
}

// A contract amount stored before such amounts were refused is shown in the money
// format and checked as stored, never refused; a payment past the exact amounts is.
TEST_F(PaymentTest, AContractAmountStoredPastTheExactOnesIsShownAndCheckedAsStored)
{
    // The contract amount has 16 digits, beyond the 15 the precision message allows. The earlier
    // payment of 88888888888888 leaves 0.88 remaining.
    exec(QStringLiteral("update pactinfo set htje=88888888888888.88 where htbh='A'"));
    exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje) values ('A', 'OLD', 0, 88888888888888)"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    withEditor("TBtnsfkjl_Add", [&](Tfrmsfkjl_add *e) {
        EXPECT_EQ(test::child<QLineEdit>(e, "Edthtje")->text(), QStringLiteral("88888888888888.88"));
        fill(e, QStringLiteral("NEW"), QStringLiteral("1"));
        // An actual amount of 1 is checked against the amount as stored, so it is refused and 0.88
        // is proposed in the actual box.
        test::child<QPushButton>(e, "BtnSave")->click();
        test::expectMessages(script, {{QStringLiteral("实际金额不能超过未收(未付)金额，未收(未付)金额为：0.88"),
                                       QStringLiteral("提醒"), ui::Icon::Information}});
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsjje")->text(), QStringLiteral("0.88"));
        script.messages.clear();
        // This invoice amount, typed with thousands commas, is above 9,999,999,999,999.99, so the
        // save is refused with the precision message.
        test::child<QLineEdit>(e, "Edtfpje")->setText(QStringLiteral("12,345,678,901,234"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(),
                  QStringLiteral(
                      "发票金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。"));
        // With both amounts at 0.88 the save succeeds.
        test::child<QLineEdit>(e, "Edtfpje")->setText(QStringLiteral("0.88"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("收付款〖NEW〗记录录入成功！"));
        test::child<QPushButton>(e, "BtnExit")->click();
    });
    // The footer shows 88888888888888 + 0.88 in full, the same figure as the stored contract
    // amount.
    EXPECT_EQ(paymentGrid()->footerText(QStringLiteral("sjje")), QStringLiteral("88888888888888.88"));
}

TEST_F(PaymentTest, EditingCountsOnlyTheOtherPayments)
{
    addPayment(QStringLiteral("A"), QStringLiteral("P6"), 6000);
    addPayment(QStringLiteral("A"), QStringLiteral("P3"), 3000);
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    // Editing opens on the current payment, P6, with the auto-number switch unticked.
    withEditor("TBtnsfkjl_Edit", [&](Tfrmsfkjl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("修改收付款记录"));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsfbh")->text(), QStringLiteral("P6"));
        EXPECT_FALSE(test::child<QCheckBox>(e, "Chkautoid")->isChecked());
        // Only the other payment, 3000, counts against the contract's 10000, so the limit is 7000.
        // Thus 7000.01 is refused and 7000 is proposed, and the payment's own 6000 is left out.
        test::child<QLineEdit>(e, "Edtsjje")->setText(QStringLiteral("7000.01"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsjje")->text(), QStringLiteral("7000"));
        // Changing the number to another payment's P3 is refused as a duplicate; going back to P6
        // then saves.
        test::child<QLineEdit>(e, "Edtsfbh")->setText(QStringLiteral("P3"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("收付编号重复，请检查！"));
        test::child<QLineEdit>(e, "Edtsfbh")->setText(QStringLiteral("P6"));
        test::child<QPushButton>(e, "BtnSave")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("收付款〖P6〗记录修改成功！"));
        // Next moves the editor to the following payment; past the last one it says so instead of
        // moving.
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtsfbh")->text(), QStringLiteral("P3"));
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(script.lastText(), QStringLiteral("已经到最后一条数据记录！"));
    });
    // The edit stamps the modifier and a modification date in yyyy-MM-dd form.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(selectColumn(QStringLiteral("select sjje || '|' || xgr || '|' || xgrq from sfkjl where sfbh='P6'")),
              QStringList{QStringLiteral("7000|系统管理员|") + today});
}

TEST_F(PaymentTest, ChecksComeBeforeAnythingIsWritten)
{
    // USED exists so that the duplicate-number case has something to collide with.
    addPayment(QStringLiteral("A"), QStringLiteral("USED"), 1);
    struct Case
    {
        const char *number;
        const char *invoiced;
        const char *actual;
        QString message;
        ui::Icon icon;
    };
    // Each case breaks one rule and is refused under the title 提示; only the duplicate number gets
    // the error icon. Its actual amount of 99999 also exceeds contract A's 10000, so its message
    // shows that the number check runs first.
    const Case cases[] = {
        {"", "1", "1", QStringLiteral("请填写收付编号！"), ui::Icon::Information},
        {"S'1", "1", "1", QStringLiteral("收付编号中不能出现引号！"), ui::Icon::Information},
        {"S1", "", "1", QStringLiteral("请填写发票金额！"), ui::Icon::Information},
        {"S1", "1", "", QStringLiteral("请填写实际金额！"), ui::Icon::Information},
        {"USED", "1", "99999", QStringLiteral("收付编号重复，请检查！"), ui::Icon::Error}, // before the total rule
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        script.messages.clear();
        withEditor("TBtnsfkjl_Add", [&](Tfrmsfkjl_add *e) {
            test::child<QLineEdit>(e, "Edtsfbh")->setText(QString::fromUtf8(c.number));
            test::child<QLineEdit>(e, "Edtfpje")->setText(QString::fromLatin1(c.invoiced));
            test::child<QLineEdit>(e, "Edtsjje")->setText(QString::fromLatin1(c.actual));
            test::child<QPushButton>(e, "BtnSave")->click();
        });
        test::expectMessages(script, {{c.message, QStringLiteral("提示"), c.icon}});
        // No case writes anything: the table still holds only USED.
        EXPECT_EQ(payments(), QStringList{QStringLiteral("USED")});
    }
}

// A record editor with its auto-number switch ticked says a save the full disk refused
// once: leaving writes the switch, quietly where the disk refuses it too.
TEST_F(PaymentTest, ARefusedSaveWithTheSwitchTickedIsSaidOnce)
{
    // Both passes start with the switch stored off and tick it in the editor. They differ only in
    // whether disk space returns before leaving.
    for (const bool roomAgain : {false, true}) {
        SCOPED_TRACE(roomAgain ? "room again before leaving" : "disk still full");
        exec(QStringLiteral("update baseset set SFKID_Add=0"));
        script.messages.clear();
        withEditor("TBtnsfkjl_Add", [&](Tfrmsfkjl_add *e) {
            test::child<QCheckBox>(e, "Chkautoid")->setChecked(true);
            fill(e, QStringLiteral("S1"), QStringLiteral("1"));
            // It is held in an optional so it can end before leaving. Otherwise it ends when the
            // lambda returns, after the editor has closed.
            std::optional<test::FullDisk> disk(0); // no room even for the journal
            test::child<QPushButton>(e, "BtnSave")->click();
            if (roomAgain)
                disk.reset();
            // Yes answers the question about leaving with unsaved input.
            script.answer(ui::Yes);
            test::child<QPushButton>(e, "BtnExit")->click();
            EXPECT_FALSE(e->isVisible());
        });
        const QStringList texts = script.texts();
        // The count pins it down: the disk error from the save and the leave question, nothing
        // more.
        EXPECT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.value(0).startsWith(QStringLiteral("读写数据库文件时磁盘出错"))) << texts.value(0).toStdString();
        EXPECT_EQ(texts.value(1), QStringLiteral("录入的内容尚未保存，确实要退出吗？"));
        EXPECT_TRUE(payments().isEmpty());
        // The switch ends up stored only when the disk had room again at leaving.
        EXPECT_EQ(selectColumn(QStringLiteral("select SFKID_Add from baseset")),
                  QStringList{roomAgain ? QStringLiteral("1") : QStringLiteral("0")});
    }
}

TEST_F(PaymentTest, DeleteNamesThePaymentAndExportActsOnlyOnTheVisibleTab)
{
    addPayment(QStringLiteral("A"), QStringLiteral("SF-9"), 10);
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    // No answers the first delete confirmation, which names the payment's number, and the row
    // stays.
    script.answer(ui::No);
    click("TBtnsfkjl_Delete");
    EXPECT_EQ(script.lastText(), QStringLiteral("确实要删除该收付款记录(收付编号：SF-9)吗？"));
    EXPECT_EQ(payments(), QStringList{QStringLiteral("SF-9")});
    // The second click goes through, and the row leaves both the table and the tab.
    click("TBtnsfkjl_Delete");
    EXPECT_TRUE(payments().isEmpty());
    EXPECT_EQ(DM->Uni_Sfkjl.recordCount(), 0);

    script.messages.clear();
    // Export for a tab that is not shown does nothing, not even a message, while the shown tab,
    // now empty, refuses export.
    click("TBtnzxqk_Export"); // not the visible tab
    EXPECT_TRUE(script.messages.isEmpty());
    click("TBtnsfkjl_Export");
    EXPECT_EQ(script.lastText(), QStringLiteral("表格内没有要导出的收付款记录！"));
}
