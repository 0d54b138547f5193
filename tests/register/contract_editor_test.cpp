/*
 * Tests the contract editor Tfrmhtgl_add as the main window opens it: in add, copy, modify and
 * view modes. Also covered are the deletions, batch changes and pickers reached from the register.
 * withEditor registers a driver as the modal handler before triggering a command, so the driver
 * runs while the editor is open. script records every message, and the tests read the results back
 * through count, DM->UniQry1 and the register grid. seed adds two contract statuses and two
 * categories under parent 1, which fillRequired and the category and picker tests rely on.
 */
#include "app/login_form.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "platform/ui/file_dialogs.h"
#include "register/batch_edit.h"
#include "register/htgl_add.h"
#include "register/main.h"
#include "support/expected_messages.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace polan;

namespace {
// The editor's controls by object name, as a user finds them.
QLineEdit *box(QWidget *window, const char *name) { return test::child<QLineEdit>(window, name); }
QComboBox *combo(QWidget *window, const char *name) { return test::child<QComboBox>(window, name); }
ui::DateBox *date(QWidget *window, const char *name) { return test::child<ui::DateBox>(window, name); }
// Any button kind works here, the check box included.
void click(QWidget *window, const char *name) { test::child<QAbstractButton>(window, name)->click(); }

// The date part of the auto numbers HT-<yyyyMMdd>-NNNN the tests expect.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
// Expected both as the refusal on save and as the amount box's tip once it refuses a digit.
const char *const PastExact = "金额超出了能精确保存的范围：最大为9,999,999,999,999.99，整数和小数合计最多15位数字。";

class ContractEditorTest : public test::MainWindowTest
{
protected:
    // Categories 2 and 3 are the first and second children of the category tree's first top-level
    // item, which the category and picker tests choose by position.
    void seed() override
    {
        exec(QStringLiteral("insert into htztset(htzt) values ('执行中'), ('已完成')"));
        exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售')"));
    }

    // Fills what a contract must have.
    static void fillRequired(Tfrmhtgl_add *e, const QString &name = QStringLiteral("采购合同"))
    {
        box(e, "Edthtmc")->setText(name);
        combo(e, "Cmbsflx")->setCurrentText(QStringLiteral("付款"));
        box(e, "Edthtjf")->setText(QStringLiteral("甲方公司"));
        box(e, "Edthtyf")->setText(QStringLiteral("乙方公司"));
        combo(e, "Cmbhtzt")->setCurrentText(QStringLiteral("执行中"));
    }
    // Opens the editor through a command and hands it to the driver.
    void withEditor(const QString &command, const std::function<void(Tfrmhtgl_add *)> &driver)
    {
        // The driver is captured by value, so the handler stays valid after withEditor returns.
        // The cast assumes the modal opened is the editor.
        script.onModal([driver](QDialog *d) { driver(static_cast<Tfrmhtgl_add *>(d)); });
        main->findChild<QAction *>(command)->trigger();
    }
    // Leaving a box runs what the window does when the focus moves on.
    static void leave(QWidget *widget)
    {
        // A focus-out event is sent straight to the widget, so the editor's leave handling runs
        // without the focus really moving.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(widget, &out);
    }
    // The small button inside a look-up box.
    static void pick(QWidget *editor, const char *name)
    {
        // The button is an action on the line edit with object name pickButton.
        test::child<QAction>(box(editor, name), "pickButton")->trigger();
    }
    // The argument is a table name plus an optional where clause, appended to "select count(*) as
    // n from".
    qint64 count(const QString &sql)
    {
        db::Query q(DM->UniCon1);
        q.setSql(QStringLiteral("select count(*) as n from ") + sql);
        q.open();
        return q.field(QStringLiteral("n")).asInteger();
    }
    QString current(const char *field) { return DM->UniQry1.field(QLatin1String(field)).asString(); }
    // Each contract gets an entry person, the entry date 2020-02-02 and one row in each of the
    // five follow-up tables, so followUps gives 5 for it.
    void addContract(const QString &number, const QString &category = QString())
    {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, lrr, htlrrq) values ('%1', '合同%1', '%2', '张三', "
                            "'2020-02-02')")
                 .arg(number, category));
        for (const char *table : {"sfkjl", "htzxqk", "htbgqk", "htwyqk", "htspqk"})
            exec(QStringLiteral("insert into %1(htbh) values ('%2')").arg(QLatin1String(table), number));
    }
    // The number's rows over all five follow-up tables.
    qint64 followUps(const QString &number)
    {
        qint64 n = 0;
        for (const char *table : {"sfkjl", "htzxqk", "htbgqk", "htwyqk", "htspqk"})
            n += count(QStringLiteral("%1 where htbh='%2'").arg(QLatin1String(table), number));
        return n;
    }
};
} // namespace

// HTID_Add=1 turns the auto-number switch on before the editor opens. Three saves of 1500.5 then
// give numbers 0001 to 0003, a register of three rows and a footer sum of 3 × 1500.5 = 4501.50.
// Each row keeps the entry person and has an empty change person and change date.
TEST_F(ContractEditorTest, NewContractsWithAutoNumbersLandInTheRegister)
{
    exec(QStringLiteral("update baseset set HTID_Add=1"));
    withEditor(QStringLiteral("TBtn_addht"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("新增合同信息"));
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("HT-%1-0001").arg(Today));
        EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("0"));
        EXPECT_EQ(box(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        EXPECT_EQ(combo(e, "Cmbhtzt")->currentText(), QStringLiteral("执行中"));
        // Btnfirst is one of the navigation buttons used in view mode, hidden when adding.
        EXPECT_FALSE(test::child<QPushButton>(e, "Btnfirst")->isVisible());
        for (int i = 1; i <= 3; ++i) {
            fillRequired(e, QStringLiteral("合同%1").arg(i));
            box(e, "Edthtje")->setText(QStringLiteral("1500.5"));
            click(e, "BtnSave");
            EXPECT_EQ(script.lastText(), QStringLiteral("合同〖合同%1〗信息录入成功！").arg(i));
            // The saved contract is the register's current row at once.
            EXPECT_EQ(current("htbh"), QStringLiteral("HT-%1-000%2").arg(Today).arg(i));
            // The money text carries four decimals, so 1500.5 reads back as 1500.5000.
            EXPECT_EQ(DM->UniQry1.field(QStringLiteral("htje")).asMoney().toText(), QStringLiteral("1500.5000"));
            // Cleared for the next, with the next number drawn.
            EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("HT-%1-000%2").arg(Today).arg(i + 1));
            EXPECT_TRUE(box(e, "Edthtmc")->text().isEmpty());
            EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("0"));
        }
        click(e, "BtnExit");
    });
    EXPECT_EQ(DM->UniQry1.recordCount(), 3);
    EXPECT_EQ(count(QStringLiteral("pactinfo where lrr='系统管理员' and xgr='' and htxgrq=''")), 3);
    EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htje")), QStringLiteral("4501.50"));
}

// The cases are listed in the order the save checks them. Each starts from a form that would save
// and spoils one field, so it must meet exactly its own message and icon. The exit afterwards must
// ask about unsaved input, and the only stored contract stays EXISTING.
TEST_F(ContractEditorTest, TheChecksRefuseInOrderAndWriteNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(Tfrmhtgl_add *)> spoil;
        QString message;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"no number", [](Tfrmhtgl_add *e) { box(e, "Edthtbh")->clear(); }, QStringLiteral("请填写合同编号！"),
         ui::Icon::Information},
        {"quote in number", [](Tfrmhtgl_add *e) { box(e, "Edthtbh")->setText(QStringLiteral("HT'1")); },
         QStringLiteral("合同编号中不能出现引号！"), ui::Icon::Information},
        {"no name", [](Tfrmhtgl_add *e) { box(e, "Edthtmc")->setText(QStringLiteral("  ")); },
         QStringLiteral("请填写合同名称！"), ui::Icon::Information},
        {"no type", [](Tfrmhtgl_add *e) { combo(e, "Cmbsflx")->setCurrentText(QString()); },
         QStringLiteral("请填写收付类型！"), ui::Icon::Information},
        {"no party A", [](Tfrmhtgl_add *e) { box(e, "Edthtjf")->clear(); }, QStringLiteral("请填写合同甲方！"),
         ui::Icon::Information},
        {"no party B", [](Tfrmhtgl_add *e) { box(e, "Edthtyf")->clear(); }, QStringLiteral("请填写合同乙方！"),
         ui::Icon::Information},
        {"no status", [](Tfrmhtgl_add *e) { combo(e, "Cmbhtzt")->setCurrentText(QString()); },
         QStringLiteral("请填写合同状态！"), ui::Icon::Information},
        {"amount out of groups",
         [](Tfrmhtgl_add *e) {
             box(e, "Edthtje")->clear();
             QTest::keyClicks(box(e, "Edthtje"), QStringLiteral("1,5")); // saved by the button, never left
         },
         QStringLiteral("输入的不是货币型数据！请检查。\n逗号只能把小数点前的数字每三位隔开，如“1,300,000.00”。"),
         ui::Icon::Error},
        {"amount past the exact ones",
         [](Tfrmhtgl_add *e) { box(e, "Edthtje")->setText(QStringLiteral("88,888,888,888,888.88")); },
         QString::fromUtf8(PastExact), ui::Icon::Error},
        {"start only", [](Tfrmhtgl_add *e) { date(e, "DTStartDate")->setText(QStringLiteral("2024-01-01")); },
         QStringLiteral("合同的开始日期和结束日期不能只填其中的一个！"), ui::Icon::Information},
        {"end only", [](Tfrmhtgl_add *e) { date(e, "DTEndDate")->setText(QStringLiteral("2024-01-01")); },
         QStringLiteral("合同的开始日期和结束日期不能只填其中的一个！"), ui::Icon::Information},
        {"end before start",
         [](Tfrmhtgl_add *e) {
             date(e, "DTStartDate")->setText(QStringLiteral("2024-02-01"));
             date(e, "DTEndDate")->setText(QStringLiteral("2024-01-31"));
         },
         QStringLiteral("结束日期不能小于开始日期！"), ui::Icon::Information},
        {"duplicate number", [](Tfrmhtgl_add *e) { box(e, "Edthtbh")->setText(QStringLiteral("EXISTING")); },
         QStringLiteral("合同编号重复，请检查！"), ui::Icon::Error},
    };
    // The stored contract the duplicate-number case collides with.
    addContract(QStringLiteral("EXISTING"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so expectMessages sees only the refusal and the leaving question.
        script.messages.clear();
        withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
            box(e, "Edthtbh")->setText(QStringLiteral("NEW-1"));
            fillRequired(e);
            c.spoil(e);
            click(e, "BtnSave");
            click(e, "BtnExit"); // the refused form is not saved: leaving asks first
        });
        test::expectMessages(script, {{c.message, QStringLiteral("提示"), c.icon},
                                      {QStringLiteral("录入的内容尚未保存，确实要退出吗？"), QStringLiteral("提示"),
                                       ui::Icon::Question}});
        EXPECT_EQ(count(QStringLiteral("pactinfo")), 1);
    }
}

// The largest amount kept exactly is taken and comes back as typed; a digit more is
// refused as it is typed, the box's tip giving the largest.
TEST_F(ContractEditorTest, TheLargestExactAmountIsSavedAsTypedAndADigitMoreIsRefused)
{
    // 9,999,999,999,999.99 is the largest accepted amount, and -123456789012.345 carries 15
    // digits. A sixteenth digit typed after either is refused as it is typed: the text stays and
    // the tip explains. The stored value equals the typed one without commas, and the footer
    // rounds to two decimals, so .345 shows as .35.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"9,999,999,999,999.99", "9999999999999.99"}, {"-123456789012.345", "-123456789012.35"}};
    for (const auto &c : cases) {
        // Empties the register and refreshes it, so the footer sums this case's single contract.
        exec(QStringLiteral("delete from pactinfo"));
        main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
        withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
            box(e, "Edthtbh")->setText(QStringLiteral("BIG"));
            fillRequired(e);
            QLineEdit *amount = box(e, "Edthtje");
            amount->clear();
            QTest::keyClicks(amount, QString::fromUtf8(c.typed) + QStringLiteral("9"));
            EXPECT_EQ(amount->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(amount->toolTip(), QString::fromUtf8(PastExact));
            click(e, "BtnSave");
            EXPECT_EQ(script.lastText(), QStringLiteral("合同〖采购合同〗信息录入成功！"));
            click(e, "BtnExit");
        });
        const QString plain = QString::fromUtf8(c.typed).remove(QLatin1Char(','));
        const auto stored = select(QStringLiteral("select htje from pactinfo"));
        ASSERT_EQ(stored->recordCount(), 1);
        EXPECT_EQ(db::Money::fromValue(stored->value(0, 0)), db::Money::fromText(plain));
        EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htje")), QString::fromLatin1(c.shown));
    }
}

// A cleared signing date must be stored as an empty string, and equal start and end dates must
// pass the order check.
TEST_F(ContractEditorTest, DatesAreStoredAsTextOrEmptyAndEqualDatesPass)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        box(e, "Edthtbh")->setText(QStringLiteral("D-1"));
        fillRequired(e);
        date(e, "DTqdrq")->clear();
        date(e, "DTStartDate")->setText(QStringLiteral("2024-03-05"));
        date(e, "DTEndDate")->setText(QStringLiteral("2024-03-05"));
        click(e, "BtnSave");
    });
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='D-1' and htqdrq='' and start_date='2024-03-05' "
                                   "and end_date='2024-03-05'")),
              1);
}

// Each box is cleared first, and the keys are typed into its line edit as a user would. The
// compact, slashed and dotted forms must be stored as yyyy-MM-dd with zero padding.
TEST_F(ContractEditorTest, DatesTypedTheWaysPeopleWriteThemAreStoredAsYearMonthDay)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        box(e, "Edthtbh")->setText(QStringLiteral("D-2"));
        fillRequired(e);
        for (ui::DateBox *dateBox : {date(e, "DTqdrq"), date(e, "DTStartDate"), date(e, "DTEndDate")})
            dateBox->clear();
        QTest::keyClicks(date(e, "DTStartDate")->lineEdit(), QStringLiteral("20261231"));
        QTest::keyClicks(date(e, "DTEndDate")->lineEdit(), QStringLiteral("2027/1/5"));
        QTest::keyClicks(date(e, "DTqdrq")->lineEdit(), QStringLiteral("2026.12.1"));
        click(e, "BtnSave");
        test::expectMessages(script, {{QStringLiteral("合同〖采购合同〗信息录入成功！"), QStringLiteral("提示"),
                                       ui::Icon::Information}});
    });
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='D-2' and htqdrq='2026-12-01' and start_date='2026-12-31' "
                                   "and end_date='2027-01-05'")),
              1);
}

// A date that does not exist, or is not a date, must be refused with a warning that names its box
// and quotes the text. The focus moves to that box, the text stays, nothing is stored, and an
// empty entry date has a message of its own.
TEST_F(ContractEditorTest, ADateBoxHoldingNoDateIsRefusedByNameAndNothingIsSaved)
{
    struct Case
    {
        const char *name;
        const char *box;
        const char *typed;
        QString message;
    };
    const QString hint = QStringLiteral("不是有效的日期！请按“年-月-日”填写，例如 2026-12-31。");
    const Case cases[] = {
        {"signed", "DTqdrq", "2026-02-30", QStringLiteral("签订日期中的“2026-02-30”") + hint},
        {"start", "DTStartDate", "2026-13-01", QStringLiteral("开始日期中的“2026-13-01”") + hint},
        {"end", "DTEndDate", "下个月", QStringLiteral("结束日期中的“下个月”") + hint},
        {"entered", "DTlrrq", "", QStringLiteral("请填写录入日期！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script.messages.clear();
        withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
            box(e, "Edthtbh")->setText(QStringLiteral("D-3"));
            fillRequired(e);
            // Valid start and end dates, so only the tested box can fail.
            date(e, "DTStartDate")->setText(QStringLiteral("2026-01-01"));
            date(e, "DTEndDate")->setText(QStringLiteral("2026-12-31"));
            ui::DateBox *typedInto = date(e, c.box);
            typedInto->setText(QString::fromUtf8(c.typed));
            // The focus is moved elsewhere first, so the focus check shows that the refusal moved
            // it.
            box(e, "Edthtbh")->setFocus();
            click(e, "BtnSave");
            test::expectMessages(script, {{c.message, QStringLiteral("提示"), ui::Icon::Warning}});
            EXPECT_EQ(e->focusWidget(), typedInto->lineEdit());
            EXPECT_EQ(typedInto->text(), QString::fromUtf8(c.typed)); // kept for mending
            EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("D-3"));
            click(e, "BtnExit");
        });
        EXPECT_EQ(count(QStringLiteral("pactinfo")), 0);
    }
}

// With the auto-number switch off, the copy starts with the source's number, which must be refused
// as a duplicate. Once renumbered, the copy keeps the source's amount, archive flag, entry person
// and entry date, but not its change person or change date.
TEST_F(ContractEditorTest, CopyKeepsTheSourcesEntryPersonAndDateButNotItsChange)
{
    addContract(QStringLiteral("SRC"));
    // Gives the source contract a change person and change date that the copy must not take over.
    exec(QStringLiteral("update pactinfo set htje=88, xgr='李四', htxgrq='2021-01-01', htsfgd=1"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    withEditor(QStringLiteral("Menu_htgl_copy"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("复制--新增合同信息"));
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("SRC")); // the switch is off
        EXPECT_EQ(box(e, "Edtlrr")->text(), QStringLiteral("张三"));
        EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("88"));
        EXPECT_TRUE(test::child<QCheckBox>(e, "Chkhtgd")->isChecked());
        EXPECT_TRUE(box(e, "Edtxgr")->text().isEmpty());
        fillRequired(e);
        click(e, "BtnSave"); // same number: refused
        EXPECT_EQ(script.lastText(), QStringLiteral("合同编号重复，请检查！"));
        box(e, "Edthtbh")->setText(QStringLiteral("COPY"));
        click(e, "BtnSave");
    });
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='COPY' and lrr='张三' and htlrrq='2020-02-02' and xgr='' "
                                   "and htxgrq='' and htsfgd=1")),
              1);
}

// With no contract to copy from, the copy must start empty with an amount of 0.
TEST_F(ContractEditorTest, CopyOfAnEmptyRegisterStartsWithAZeroAmount)
{
    withEditor(QStringLiteral("Menu_htgl_copy"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("0"));
        EXPECT_TRUE(box(e, "Edthtmc")->text().isEmpty());
    });
}

// The editor opens on the register's current record, OLD. Renaming it to OTHER collides and is
// refused. NEW must carry all five follow-up rows over, record the current user and today's date
// as the change, and stay the register's current record.
TEST_F(ContractEditorTest, ModifyWithANewNumberCarriesItToTheFollowUpRecords)
{
    addContract(QStringLiteral("OLD"));
    addContract(QStringLiteral("OTHER"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    // Makes OLD the current record the modify command edits.
    DM->UniQry1.locate(QStringLiteral("htbh"), QStringLiteral("OLD"));
    withEditor(QStringLiteral("Menu_htgl_modify"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("修改合同信息"));
        EXPECT_FALSE(date(e, "DTxgrq")->isEnabled()); // never changed
        // The change date box shows 1900-01-01 for a contract never changed.
        EXPECT_EQ(date(e, "DTxgrq")->date(), QDate(1900, 1, 1));
        fillRequired(e, QStringLiteral("改名"));
        box(e, "Edthtbh")->setText(QStringLiteral("OTHER"));
        click(e, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("合同编号重复，请检查！"));
        box(e, "Edthtbh")->setText(QStringLiteral("NEW"));
        click(e, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("合同〖改名〗信息修改成功！"));
    });
    EXPECT_EQ(followUps(QStringLiteral("OLD")), 0);
    EXPECT_EQ(followUps(QStringLiteral("NEW")), 5);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='NEW' and htmc='改名' and xgr='系统管理员' and htxgrq='%1'").arg(today)),
              1);
    EXPECT_EQ(current("htbh"), QStringLiteral("NEW"));
}

// The trigger refuses any update of sfkjl, so renumbering fails partway through the follow-up
// tables. Everything done before the failure must be undone, the error shown once, the register
// left on OLD and no transaction left open.
TEST_F(ContractEditorTest, AFailureMidwayLeavesAllSixTablesAsTheyWere)
{
    addContract(QStringLiteral("OLD"));
    exec(QStringLiteral("create trigger refuse before update on sfkjl begin select raise(abort, 'refused'); end"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    withEditor(QStringLiteral("Menu_htgl_modify"), [&](Tfrmhtgl_add *e) {
        fillRequired(e, QStringLiteral("改名"));
        box(e, "Edthtbh")->setText(QStringLiteral("NEW"));
        click(e, "BtnSave");
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].icon, ui::Icon::Error); // the exception dialog
        EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("refused")));
    });
    EXPECT_EQ(followUps(QStringLiteral("OLD")), 5);
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='OLD' and htmc='合同OLD'")), 1);
    EXPECT_EQ(current("htbh"), QStringLiteral("OLD"));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

// Both commands must refuse on an empty register before opening any dialog.
TEST_F(ContractEditorTest, ModifyAndViewOfAnEmptyRegisterAreRefused)
{
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_modify"))->trigger();
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_view"))->trigger();
    EXPECT_EQ(script.texts(), (QStringList{"没有要修改的合同数据！", "没有要查看的合同数据！"}));
    EXPECT_TRUE(script.modalsOpened.isEmpty());
}

// A is first in the register. Its change person without a change date must show as no change at
// all. The navigation buttons move the register's current record with the editor and report when
// they reach either end.
TEST_F(ContractEditorTest, ViewShowsTheContractReadOnlyAndNavigatesTheRegister)
{
    addContract(QStringLiteral("A"));
    addContract(QStringLiteral("B"));
    exec(QStringLiteral("update pactinfo set xgr='李四', htxgrq='2022-05-06' where htbh='B'"));
    exec(QStringLiteral("update pactinfo set xgr='王五', htxgrq='' where htbh='A'"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    withEditor(QStringLiteral("Menu_htgl_view"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("查看合同信息"));
        EXPECT_FALSE(test::child<QPushButton>(e, "BtnSave")->isEnabled());
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("A"));
        EXPECT_TRUE(box(e, "Edtxgr")->text().isEmpty()); // a change person without a date: never changed
        click(e, "Btnpre");
        EXPECT_EQ(script.lastText(), QStringLiteral("已经到第一条数据记录！"));
        click(e, "Btnnext");
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("B"));
        EXPECT_EQ(box(e, "Edtxgr")->text(), QStringLiteral("李四"));
        EXPECT_EQ(date(e, "DTxgrq")->date(), QDate(2022, 5, 6));
        EXPECT_TRUE(date(e, "DTxgrq")->isEnabled());
        EXPECT_EQ(current("htbh"), QStringLiteral("B")); // the register moves with it
        click(e, "Btnnext");
        EXPECT_EQ(script.lastText(), QStringLiteral("已经到最后一条数据记录！"));
        click(e, "Btnfirst");
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("A"));
    });
}

// Ticking the switch in add mode draws a number and unticking clears it. The tick held when the
// editor is left is stored as HTID_Add. Modify mode shows the switch unticked with the contract's
// own number and leaves the stored flag alone.
TEST_F(ContractEditorTest, AutoNumberSwitchIsRememberedFromAddModesOnly)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        EXPECT_TRUE(box(e, "Edthtbh")->text().isEmpty());
        test::child<QCheckBox>(e, "Chkautoid")->setChecked(true);
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("HT-%1-0001").arg(Today));
        test::child<QCheckBox>(e, "Chkautoid")->setChecked(false);
        EXPECT_TRUE(box(e, "Edthtbh")->text().isEmpty());
        test::child<QCheckBox>(e, "Chkautoid")->setChecked(true);
        click(e, "BtnExit");
    });
    EXPECT_EQ(count(QStringLiteral("baseset where HTID_Add=1")), 1);
    addContract(QStringLiteral("X"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    withEditor(QStringLiteral("Menu_htgl_modify"), [&](Tfrmhtgl_add *e) {
        EXPECT_FALSE(test::child<QCheckBox>(e, "Chkautoid")->isChecked());
        EXPECT_EQ(box(e, "Edthtbh")->text(), QStringLiteral("X"));
        click(e, "BtnExit");
    });
    EXPECT_EQ(count(QStringLiteral("baseset where HTID_Add=1")), 1);
}

// The separators stay in the box. htje × 100 must be 130000005, which checks the stored amount is
// exactly 1300000.05.
TEST_F(ContractEditorTest, AnAmountTypedWithThousandsSeparatorsIsStoredAsItsNumber)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        box(e, "Edthtbh")->setText(QStringLiteral("NEW-1"));
        fillRequired(e);
        box(e, "Edthtje")->clear();
        QTest::keyClicks(box(e, "Edthtje"), QStringLiteral("1,300,000.05"));
        EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("1,300,000.05"));
        click(e, "BtnSave");
        click(e, "BtnExit");
    });
    EXPECT_EQ(selectColumn(QStringLiteral("select htje * 100 from pactinfo where htbh='NEW-1'")),
              QStringList{QStringLiteral("130000005")});
}

// The question on leaving takes the focus from the amount box, as any message box does:
// that is no move to another control, so no check of the amount stacks on the question.
TEST_F(ContractEditorTest, AnAmountLeftUnfinishedNeverStacksOnTheLeavingQuestion)
{
    // The message handler sends a focus-out to whatever holds the focus whenever a message
    // appears, as a real message box would. The "." left in the amount box must not bring a check
    // of its own on top of the question.
    const QString question = QStringLiteral("录入的内容尚未保存，确实要退出吗？");
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        QLineEdit *amount = box(e, "Edthtje");
        amount->setFocus();
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("."));
        script.onMessage = [e](const ui::Message &) {
            if (QWidget *focus = e->focusWidget()) {
                QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(focus, &out);
            }
        };
        // With No the editor stays open after the single question. With Yes, the second Esc closes
        // it after exactly one more question.
        script.answer(ui::No);
        QTest::keyClick(amount, Qt::Key_Escape);
        EXPECT_EQ(script.texts(), QStringList{question});
        EXPECT_TRUE(e->isVisible());
        script.answer(ui::Yes);
        QTest::keyClick(amount, Qt::Key_Escape);
        EXPECT_EQ(script.texts(), (QStringList{question, question}));
        EXPECT_FALSE(e->isVisible());
        // Removed before the editor it captures is destroyed.
        script.onMessage = nullptr;
    });
}

// Tab leaves the memos as it leaves every other box; Enter still breaks their lines.
TEST_F(ContractEditorTest, TabLeavesTheMemos)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        for (const char *name : {"MeoZynr", "MeoYcqk"}) {
            SCOPED_TRACE(name);
            auto *memo = test::child<QPlainTextEdit>(e, name);
            // Each memo's tab page is shown first, so the memo can take the focus.
            test::child<QTabWidget>(e, "PageControl2")->setCurrentWidget(memo);
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("ab"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClick(memo, Qt::Key_Tab);
            EXPECT_NE(e->focusWidget(), memo);
            // Return put a line break into the memo, but Tab only moved the focus and added
            // nothing.
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\n"));
        }
        // Typing into the memos left unsaved input, so leaving asks and is answered Yes.
        script.answer(ui::Yes);
        click(e, "BtnExit");
    });
}

// A save the database refuses is said once: leaving the editor afterwards, whichever
// way and with the auto-number switch ticked or not, asks about the unsaved input and
// says nothing more. The switch is kept wherever the database takes it: a full file
// still takes the flip of a flag in place, a full disk or a read-only file does not.
TEST_F(ContractEditorTest, ARefusedSaveIsSaidOnceWhicheverWayTheEditorIsLeft)
{
    const QString question = QStringLiteral("录入的内容尚未保存，确实要退出吗？");
    const struct
    {
        const char *way;
        void (*leave)(Tfrmhtgl_add *);
    } ways[] = {
        {"exit button", [](Tfrmhtgl_add *e) { click(e, "BtnExit"); }},
        {"Esc", [](Tfrmhtgl_add *e) { QTest::keyClick(box(e, "Edthtmc"), Qt::Key_Escape); }},
        {"close box", [](Tfrmhtgl_add *e) { e->close(); }},
    };
    // The three ways the test makes the database refuse a save.
    enum Refuser { ReadOnly, FullFile, FullDisk };
    const struct
    {
        Refuser refuser;
        const char *name;
        const char *refusal; // how the refusal starts
        bool takesSwitch;    // whether the switch is written all the same
    } refusals[] = {
        {ReadOnly, "read-only", "数据库文件或它所在的文件夹是只读的", false},
        {FullFile, "full file", "磁盘空间已满，修改没有保存。", true},
        // No room even for the journal; the engine reads the size limit as a write error.
        {FullDisk, "full disk", "读写数据库文件时磁盘出错", false},
    };
    // 3 ways × 3 refusals × switch on or off × room back or not gives 36 runs. Each expects the
    // refusal once, then the leaving question, and no contract stored. With the switch on, the
    // flag is written only if room came back before leaving or the refusal still allows flipping
    // it in place.
    for (const auto &way : ways)
        for (const auto &refusal : refusals)
            for (const bool automatic : {false, true})
                for (const bool roomAgain : {false, true}) {
                    SCOPED_TRACE(std::string(way.way) + ", " + refusal.name + (automatic ? ", 自动" : "")
                                 + (roomAgain ? ", room again before leaving" : ""));
                    // Each run starts with the switch stored off and no messages.
                    exec(QStringLiteral("update baseset set HTID_Add=0"));
                    script.messages.clear();
                    std::optional<test::FullDisk> disk;
                    const auto makeRoom = [&] {
                        disk.reset();
                        exec(QStringLiteral("pragma query_only=0"));
                        exec(QStringLiteral("pragma max_page_count=1073741823"));
                    };
                    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
                        test::child<QCheckBox>(e, "Chkautoid")->setChecked(automatic);
                        box(e, "Edthtbh")->setText(QStringLiteral("NEW-1"));
                        fillRequired(e);
                        if (refusal.refuser == ReadOnly) {
                            exec(QStringLiteral("pragma query_only=1"));
                        } else if (refusal.refuser == FullFile) {
                            // A long memo needs pages the full file cannot add.
                            test::child<QPlainTextEdit>(e, "MeoZynr")->setPlainText(QString(200000, QChar(0x5408)));
                            // Caps the file at its present page count, so the long memo cannot get
                            // the pages it needs.
                            exec(QStringLiteral("pragma max_page_count=")
                                 + selectColumn(QStringLiteral("pragma page_count")).value(0));
                        } else {
                            disk.emplace(0);
                        }
                        click(e, "BtnSave");
                        // Restores room between the refused save and leaving, so the switch can be
                        // stored on the way out.
                        if (roomAgain)
                            makeRoom();
                        script.answer(ui::Yes);
                        way.leave(e);
                        EXPECT_FALSE(e->isVisible());
                        // Runs again before the handler returns, so the counts and the next run's
                        // update find a writable database whether or not room came back earlier.
                        makeRoom();
                    });
                    const QStringList texts = script.texts();
                    EXPECT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
                    EXPECT_TRUE(texts.value(0).startsWith(QString::fromUtf8(refusal.refusal)))
                        << texts.value(0).toStdString();
                    EXPECT_EQ(texts.value(1), question);
                    EXPECT_EQ(count(QStringLiteral("pactinfo")), 0);
                    // For example: switch on, read-only and no room again gives 0, while switch on
                    // and a full file without room gives 1.
                    const bool kept = automatic && (roomAgain || refusal.takesSwitch);
                    EXPECT_EQ(count(QStringLiteral("baseset where HTID_Add=1")), kept ? 1 : 0);
                }
}

// On a screen smaller than its fields (a large scale on a small screen) the editor fits
// the screen: its buttons stay in sight and the fields scroll to the one with the focus.
TEST_F(ContractEditorTest, FittedToASmallScreenTheButtonsStayAndTheFieldsScroll)
{
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        e->setMinimumSize(e->minimumSize().boundedTo(QSize(900, 380))); // as the screen fit does
        e->resize(900, 380);
        // Active and shown, so the focus really moves and the scroll area can follow it.
        QApplication::setActiveWindow(e);
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        EXPECT_LE(e->height(), 380);
        for (const char *name : {"BtnSave", "BtnExit"}) {
            auto *button = test::child<QAbstractButton>(e, name);
            const QRect shown(button->mapTo(e, QPoint()), button->size());
            EXPECT_TRUE(e->rect().contains(shown)) << name;
        }
        // Edtbz lies near the end of the field order, so with the focus there the fields must have
        // scrolled for it to fit.
        auto *last = box(e, "Edtbz");
        last->setFocus();
        QApplication::processEvents();
        const QRect field(last->mapTo(e, QPoint()), last->size());
        EXPECT_TRUE(e->rect().contains(field));
        click(e, "BtnExit");
    });
}

// An emptied amount box must read 0 once left, and a second decimal point is refused with an
// error. A counterparty typed by its lower-case pinyin abbreviation must become its full name and
// fill in its contact. A responsible person containing a quote is refused and kept as typed, while
// the abbreviation zs becomes the person's name.
TEST_F(ContractEditorTest, AmountBoxAndLookUpBoxes)
{
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm, lxr) values ('1', '北京物流公司', 'BJWLGS', '王经理')"));
    exec(QStringLiteral("insert into zrrset(zrr, pyjm) values ('张三', 'ZS')"));
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        box(e, "Edthtje")->clear();
        leave(box(e, "Edthtje"));
        EXPECT_EQ(box(e, "Edthtje")->text(), QStringLiteral("0"));
        box(e, "Edthtje")->setText(QStringLiteral("1.2.3"));
        leave(box(e, "Edthtje"));
        EXPECT_EQ(script.lastText(), QStringLiteral("输入的不是货币型数据！请检查。\n小数点只能有一个。"));
        EXPECT_EQ(script.messages.last().icon, ui::Icon::Error);

        box(e, "Edthtjf")->setText(QStringLiteral("bjwl"));
        leave(box(e, "Edthtjf"));
        EXPECT_EQ(box(e, "Edthtjf")->text(), QStringLiteral("北京物流公司"));
        EXPECT_EQ(box(e, "Edthtjffzr")->text(), QStringLiteral("王经理"));

        combo(e, "Cmbzrr")->setCurrentText(QStringLiteral("张'"));
        leave(combo(e, "Cmbzrr"));
        EXPECT_EQ(script.lastText(), QStringLiteral("输入的责任人名称中不能带有引号！"));
        EXPECT_EQ(combo(e, "Cmbzrr")->currentText(), QStringLiteral("张'"));
        combo(e, "Cmbzrr")->setCurrentText(QStringLiteral("zs"));
        leave(combo(e, "Cmbzrr"));
        EXPECT_EQ(combo(e, "Cmbzrr")->currentText(), QStringLiteral("张三"));
    });
}

// The label of custom field zdy2 must take the name set in zdsz, and the field's value must be
// stored trimmed.
TEST_F(ContractEditorTest, CustomFieldCaptionsComeFromTheirNames)
{
    exec(QStringLiteral("update zdsz set new_name='项目经理' where zd='zdy2'"));
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        EXPECT_EQ(test::child<QLabel>(e, "lblzdy2")->text(), QStringLiteral("项目经理"));
        box(e, "Edthtbh")->setText(QStringLiteral("Z-1"));
        fillRequired(e);
        box(e, "Edtzdy2")->setText(QStringLiteral(" 王工 "));
        click(e, "BtnSave");
    });
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='Z-1' and zdy2='王工'")), 1);
}

TEST_F(ContractEditorTest, DeletingOneOrSeveralTakesTheirFollowUpRecords)
{
    for (const char *n : {"A", "B", "C", "D"})
        addContract(QString::fromLatin1(n));
    exec(QStringLiteral("insert into tongzhi(tzbh) values ('TZ-1')"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();

    // The No keeps all four contracts after the single-delete question. The second command, as the
    // test expects, deletes A with its five follow-up rows.
    script.answer(ui::No);
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_delete"))->trigger();
    EXPECT_EQ(script.lastText(), QStringLiteral("确实要删除该合同(合同编号：A，合同名称：合同A)吗？"));
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 4);

    main->findChild<QAction *>(QStringLiteral("TBtn_deleteht"))->trigger();
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='A'")), 0);
    EXPECT_EQ(followUps(QStringLiteral("A")), 0);

    // After A is gone, rows 0 and 2 are B and D. The batch deletion asks with the count, reports
    // success and leaves only C, with tongzhi untouched.
    ui::DataGrid *grid = contractGrid();
    grid->clearRowSelection();
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(grid->selectedRows().size(), 2);
    main->findChild<QAction *>(QStringLiteral("pop_DeleteHt"))->trigger();
    EXPECT_EQ(script.texts().mid(script.texts().size() - 2),
              (QStringList{"确实要批量删除选择中的这些合同资料吗？  (共计：2条)", "合同数据批量删除成功！"}));
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 1);
    EXPECT_EQ(count(QStringLiteral("pactinfo where htbh='C'")), 1);
    EXPECT_EQ(followUps(QStringLiteral("B")) + followUps(QStringLiteral("D")), 0);
    EXPECT_EQ(count(QStringLiteral("tongzhi")), 1);
    EXPECT_EQ(DM->UniQry1.recordCount(), 1);
}

// B disappears after the rows are chosen. The whole batch must then stop with a named error,
// leaving A and C and their ten follow-up rows.
TEST_F(ContractEditorTest, AMissingContractStopsTheBatchWithNothingDeleted)
{
    for (const char *n : {"A", "B", "C"})
        addContract(QString::fromLatin1(n));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    ui::DataGrid *grid = contractGrid();
    grid->clearRowSelection();
    for (int row : {0, 1, 2})
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    exec(QStringLiteral("delete from pactinfo where htbh='B'"));
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_delete"))->trigger();
    EXPECT_EQ(script.lastText(), QStringLiteral("所选择合同编号为：B 的合同资料不存在，可能已被其它客户端删除！"));
    EXPECT_EQ(script.messages.last().caption, QStringLiteral("批量删除错误"));
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 2);
    EXPECT_EQ(followUps(QStringLiteral("A")) + followUps(QStringLiteral("C")), 10);
}

// The trigger refuses B's row in htspqk. A, deleted first, must be restored with its follow-up
// rows, and the register must list both contracts again.
TEST_F(ContractEditorTest, AFailedDeletionRollsBackAndListsEveryContractAgain)
{
    for (const char *n : {"A", "B"})
        addContract(QString::fromLatin1(n));
    exec(QStringLiteral(
        "create trigger refuse before delete on htspqk when old.htbh='B' begin select raise(abort, 'kept'); end"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    ui::DataGrid *grid = contractGrid();
    grid->clearRowSelection();
    for (int row : {0, 1})
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_delete"))->trigger();
    EXPECT_EQ(script.messages.last().icon, ui::Icon::Error);
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 2);
    EXPECT_EQ(followUps(QStringLiteral("A")), 5);
    EXPECT_EQ(DM->UniQry1.recordCount(), 2);
}

// The first child of the category tree filters the register to the two 采购 contracts. The
// department batch change refuses without a department, then asks with the count and saves.
// Afterwards the filter still shows two rows.
TEST_F(ContractEditorTest, BatchChangesActOnTheSelectionAndKeepTheFilter)
{
    addContract(QStringLiteral("A"), QStringLiteral("采购"));
    addContract(QStringLiteral("B"), QStringLiteral("采购"));
    addContract(QStringLiteral("C"), QStringLiteral("销售"));
    // topLevelItem(0)->child(0) is category 2 from seed.
    categoryTree()->setCurrentItem(categoryTree()->topLevelItem(0)->child(0));
    ASSERT_EQ(DM->UniQry1.recordCount(), 2);
    ui::DataGrid *grid = contractGrid();
    grid->clearRowSelection();
    for (int row : {0, 1})
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    script.onModal([&](QDialog *d) {
        auto *w = static_cast<Tfrmeditzrbmbatch *>(d);
        EXPECT_EQ(test::child<QLabel>(w, "Lblhtcount")->text(), QStringLiteral("2"));
        click(w, "BtnSave");
        EXPECT_EQ(script.lastText(), QStringLiteral("请选择要修改成的责任部门！"));
        combo(w, "Cmbzrbm")->setCurrentText(QStringLiteral("新部门"));
        click(w, "BtnSave");
    });
    main->findChild<QAction *>(QStringLiteral("pop_BatchEditZrbm"))->trigger();
    EXPECT_TRUE(
        script.texts().contains(QStringLiteral("确实要将选择的2个合同分类全部修改成新的责任部门：新部门 吗？")));
    EXPECT_EQ(script.lastText(), QStringLiteral("责任部门批量修改成功！"));
    EXPECT_EQ(count(QStringLiteral("pactinfo where zrbm='新部门'")), 2);
    EXPECT_EQ(DM->UniQry1.recordCount(), 2); // still filtered by the category

    grid->clearRowSelection();
    // Row 1 is B. Moving it to 销售 leaves only A under the current filter, while C and B now both
    // hold 销售.
    grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    script.onModal([&](QDialog *d) {
        auto *w = static_cast<Tfrmedithtflbatch *>(d);
        box(w, "Edthtfl")->setText(QStringLiteral("销售"));
        click(w, "BtnSave");
    });
    main->findChild<QAction *>(QStringLiteral("Menu_htgl_edithtfl"))->trigger();
    EXPECT_EQ(script.lastText(), QStringLiteral("合同分类批量修改成功！"));
    EXPECT_EQ(count(QStringLiteral("pactinfo where htfl='销售'")), 2);
    EXPECT_EQ(DM->UniQry1.recordCount(), 1);
}

// Each picker opens its reference window modally and writes the choice back into the editor. The
// category pick takes the tree's second child, 销售. The department pick takes row 1 of
// DM->UniQuery8, 销售部, and fills the combo with both departments. Closing the department window
// without a choice must keep the earlier one.
TEST_F(ContractEditorTest, PickersWriteTheChoiceIntoTheEditor)
{
    exec(QStringLiteral("insert into departset(departname, pyjm) values ('财务部', 'CWB'), ('销售部', 'XSB')"));
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        script.onModal([](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmhtfl"));
            auto *tree = test::child<QTreeWidget>(d, "TreeView1");
            tree->setCurrentItem(tree->topLevelItem(0)->child(1));
            click(d, "BtnSelect");
        });
        pick(e, "Edthtfl");
        EXPECT_EQ(box(e, "Edthtfl")->text(), QStringLiteral("销售"));

        script.onModal([](QDialog *d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("frmdepartset"));
            DM->UniQuery8.setCurrentRow(1);
            test::child<QAbstractButton>(d, "TBtnChoice")->click();
        });
        click(e, "Btnzrbm_set");
        EXPECT_EQ(combo(e, "Cmbzrbm")->currentText(), QStringLiteral("销售部"));
        ASSERT_EQ(combo(e, "Cmbzrbm")->count(), 2);
        EXPECT_EQ(combo(e, "Cmbzrbm")->itemText(0), QStringLiteral("财务部"));

        script.onModal([](QDialog *d) { d->reject(); }); // closed without a choice
        click(e, "Btnzrbm_set");
        EXPECT_EQ(combo(e, "Cmbzrbm")->currentText(), QStringLiteral("销售部"));
    });
}

// Opened from the main window, the reference windows must come up with their choose buttons
// disabled.
TEST_F(ContractEditorTest, MainMenuOpensReferenceWindowsWithoutChoosing)
{
    script.onModal([](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("frmhtfl"));
        EXPECT_FALSE(test::child<QPushButton>(d, "BtnSelect")->isEnabled());
    });
    main->findChild<QAction *>(QStringLiteral("TBtn_htfl"))->trigger();
    script.onModal([](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("frmywy_set"));
        EXPECT_EQ(d->findChild<QAbstractButton *>(QStringLiteral("TBtnChoice"))->isEnabled(), false);
    });
    main->findChild<QAction *>(QStringLiteral("Menu_base_ywyset"))->trigger();
    EXPECT_EQ(script.modalsOpened, (QStringList{"frmhtfl", "frmywy_set"}));
}

// Party A takes row 0 with contact 赵. Party B takes row 1, whose contact is empty, so the contact
// typed earlier must be cleared, not kept.
TEST_F(ContractEditorTest, ACounterpartyPickFillsEitherPartyWithItsContact)
{
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm, lxr) values ('0001', '甲公司', 'JGS', '赵'), "
                        "('0002', '乙公司', 'YGS', '')"));
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        auto chooseRow = [](int row) {
            return [row](QDialog *d) {
                EXPECT_EQ(d->objectName(), QStringLiteral("frmwldwzl"));
                DM->UniQuery7.setCurrentRow(row);
                test::child<QAbstractButton>(d, "TBtnChoice")->click();
            };
        };
        box(e, "Edthtyffzr")->setText(QStringLiteral("旧联系人"));
        script.onModal(chooseRow(0));
        pick(e, "Edthtjf");
        script.onModal(chooseRow(1));
        pick(e, "Edthtyf");
        EXPECT_EQ(box(e, "Edthtjf")->text(), QStringLiteral("甲公司"));
        EXPECT_EQ(box(e, "Edthtjffzr")->text(), QStringLiteral("赵"));
        EXPECT_EQ(box(e, "Edthtyf")->text(), QStringLiteral("乙公司"));
        EXPECT_TRUE(box(e, "Edthtyffzr")->text().isEmpty());
    });
}

TEST_F(ContractEditorTest, TheFileButtonPutsTheChosenFileInTheBoxAndCancelKeepsIt)
{
    // The answers are used in order, and the empty second answer stands for a cancelled dialog.
    QStringList answers{QStringLiteral("/合同/采购合同.pdf"), QString()};
    QStringList titles;
    ui::setOpenFileChooser([&](const ui::FileDialogRequest &request) {
        titles.append(request.title);
        return answers.takeFirst();
    });
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        click(e, "Btnaddfile");
        EXPECT_EQ(box(e, "Edtdzht")->text(), QStringLiteral("/合同/采购合同.pdf"));
        click(e, "Btnaddfile"); // cancelled
        EXPECT_EQ(box(e, "Edtdzht")->text(), QStringLiteral("/合同/采购合同.pdf"));
    });
    // Hands the file dialog back to the default chooser, so later tests are not answered from this
    // list.
    ui::setOpenFileChooser({});
    EXPECT_EQ(titles, (QStringList{"选择电子合同文件", "选择电子合同文件"}));
}

// Each walk presses Return in one field and expects the focus on the next. The add-mode walk stops
// at the first memo, where Return breaks the line, and the second walk starts at the custom
// fields. In view mode only the entry and change fields are walked.
TEST_F(ContractEditorTest, EnterWalksTheFieldsInTheirOrder)
{
    addContract(QStringLiteral("A"));
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    struct Step
    {
        ContractEditorMode mode;
        std::function<QVector<QWidget *>(Tfrmhtgl_add *)> chain;
    };
    // The widget that holds the focus once a field has it.
    auto focusOf = [](QWidget *w) { return w->focusProxy() ? w->focusProxy() : w; };
    // An editable combo takes its keys in its own line edit.
    auto keyTarget = [focusOf](QWidget *w) -> QWidget * {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->lineEdit();
        return focusOf(w);
    };
    auto walk = [&](Tfrmhtgl_add *e, const QVector<QWidget *> &chain) {
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QTest::keyClick(keyTarget(chain[i]), Qt::Key_Return);
            QWidget *expected = chain[i + 1];
            // Either the field's focus proxy or its key target counts as the next field having the
            // focus.
            EXPECT_TRUE(e->focusWidget() == focusOf(expected) || e->focusWidget() == keyTarget(expected))
                << "after " << chain[i]->objectName().toStdString() << " focus is on "
                << (e->focusWidget() ? e->focusWidget()->objectName().toStdString() : "nothing");
        }
    };
    withEditor(QStringLiteral("Menu_htgl_add"), [&](Tfrmhtgl_add *e) {
        walk(e, {box(e, "Edthtbh"), box(e, "Edthtmc"), box(e, "Edthtfl"), box(e, "Edtssxm"), combo(e, "Cmbhtxs"),
                 combo(e, "Cmbzxfs"), combo(e, "Cmbsflx"), box(e, "Edthtje"), combo(e, "Cmbjsfs"),
                 combo(e, "Cmbmoneytype"), combo(e, "Cmbzrbm"), combo(e, "Cmbzrr"), box(e, "Edthtbd"), date(e, "DTqdrq"),
                 date(e, "DTStartDate"), date(e, "DTEndDate"), test::child<QPlainTextEdit>(e, "MeoZynr")});
        walk(e, {box(e, "Edtzdy1"), box(e, "Edtzdy2"), box(e, "Edtzdy3"), box(e, "Edtzdy4"), box(e, "Edtzdy5"),
                 box(e, "Edtzdy6"), box(e, "Edthtjf"), box(e, "Edthtjffzr"), box(e, "Edthtyf"), box(e, "Edthtyffzr"),
                 combo(e, "Cmbhtzt"), box(e, "Edtdzht"), test::child<QCheckBox>(e, "Chkhtgd"), box(e, "Edtswht"),
                 combo(e, "Cmbywy"), box(e, "Edtbz"), box(e, "Edtlrr"), date(e, "DTlrrq"),
                 test::child<QPushButton>(e, "BtnSave")}); // change fields are off in add modes
    });
    withEditor(QStringLiteral("Menu_htgl_view"), [&](Tfrmhtgl_add *e) {
        walk(e, {box(e, "Edtlrr"), date(e, "DTlrrq"), box(e, "Edtxgr")});
        box(e, "Edtxgr")->setFocus();
        QTest::keyClick(box(e, "Edtxgr"), Qt::Key_Return); // the change date is off and saving too: stays
        EXPECT_EQ(e->focusWidget(), box(e, "Edtxgr"));
    });
}
