/*
 * Tests the notice list window Tfrmtzsjtx, its add and edit dialog Tfrmtzsjtx_add and its search
 * dialog Tfrmtzsjtx_search. Each test seeds the tongzhi table with SQL and shows the list. It then
 * checks three things: the message boxes recorded by the UI script, the notice numbers loaded into
 * DM->UniQuery8, and the table rows read back with selectColumn. A dialog opens modally from a
 * list button, so its driver must be queued on the script before the click that opens it. inEditor
 * only queues the driver, so the caller clicks afterwards. inSearch queues the driver and clicks
 * the search button itself.
 */
#include "followup/tzsjtx.h"
#include "followup/tzsjtx_add.h"
#include "followup/tzsjtx_search.h"

#include "app/store/record_numbers.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/shell/desktop.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "support/clipped_texts.h"
#include "support/expected_messages.h"
#include "support/loaded_rows.h"
#include "support/preview_pages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Title expected on every message box the windows raise, whatever its icon.
const QString Hint = QStringLiteral("提示");
// Taken once when the tests start, so every expected date below is derived from the same day.
const QDate Today = QDate::currentDate();

// Formats the day `offset` days from Today as yyyy-MM-dd, the text the date columns are compared
// as. For example, day(0) is today and day(-2) is two days before.
QString day(int offset) { return Today.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// The DatabaseTest base supplies exec and selectColumn on a prepared database. Each test gets a
// fresh list window and a fresh script.
class NoticeTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the window is built against the prepared database.
        test::DatabaseTest::SetUp();
        list = std::make_unique<Tfrmtzsjtx>();
    }
    void TearDown() override
    {
        // The window is destroyed before the base tear-down, so it is gone before the database it
        // reads.
        list.reset();
        test::DatabaseTest::TearDown();
    }

    // Columns and values are pasted into the SQL unescaped, so callers quote text values
    // themselves, either with db::quoted or by doubling quotes as in '会议''纪要'.
    void addNotice(const QString &columns, const QString &values)
    {
        exec(QStringLiteral("insert into tongzhi(%1) values (%2)").arg(columns, values));
    }
    // The notices in the list's order (newest first), by number.
    QStringList listed() const { return test::loadedColumn(DM->UniQuery8, QStringLiteral("tzbh")); }
    // Queues the driver for the next modal dialog. The driver runs while the dialog is open,
    // inside the click that opens it. If the modal is not an editor, the cast yields null and the
    // ASSERT leaves only the lambda, skipping the driver.
    void inEditor(std::function<void(Tfrmtzsjtx_add *)> driver)
    {
        script.onModal([driver = std::move(driver)](QDialog *d) {
            auto *editor = qobject_cast<Tfrmtzsjtx_add *>(d);
            ASSERT_NE(editor, nullptr);
            driver(editor);
        });
    }
    // Like inEditor, but it clicks TBtnSearch itself. When it returns, the search dialog has been
    // driven and closed and the list reloaded.
    void inSearch(std::function<void(Tfrmtzsjtx_search *)> driver)
    {
        script.onModal([driver = std::move(driver)](QDialog *d) {
            auto *search = qobject_cast<Tfrmtzsjtx_search *>(d);
            ASSERT_NE(search, nullptr);
            driver(search);
        });
        test::child<QToolButton>(list.get(), "TBtnSearch")->click();
    }

    // Answers questions, runs queued modal drivers and records every message and opened modal.
    test::UiScript script;
    std::unique_ptr<Tfrmtzsjtx> list;
};
} // namespace

TEST_F(NoticeTest, NoticesAreAddedWithDrawnNumbersAWeekOfRemindingAndShowAtOnce)
{
    // The switch is set before the window opens. The last check shows the add window leaves it at
    // 0.
    exec(QStringLiteral("update baseset set TZID_Add=1"));
    // Day part of the drawn numbers, as in TZ-<stamp>-0001.
    const QString stamp = Today.toString(QStringLiteral("yyyyMMdd"));
    list->show();
    ASSERT_TRUE(listed().isEmpty());
    // Runs when TBtnAdd_tx is clicked below.
    inEditor([&](Tfrmtzsjtx_add *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("新增通知记录"));
        EXPECT_EQ(test::child<QPushButton>(e, "Btnok")->text(), QStringLiteral("确定(&O)"));
        EXPECT_EQ(test::child<QPushButton>(e, "Btnclose")->text(), QStringLiteral("取消(&C)"));
        // The navigation buttons are hidden when adding and are used only in the edit test further
        // down.
        EXPECT_FALSE(test::child<QPushButton>(e, "Btnfirst")->isVisible());
        EXPECT_EQ(test::child<QLineEdit>(e, "Edttzbh")->text(), QStringLiteral("TZ-%1-0001").arg(stamp));
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTkstx")->date(), Today);
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTjstx")->date(), Today.addDays(7));
        EXPECT_EQ(test::child<QLineEdit>(e, "Edtlrr")->text(), QStringLiteral("系统管理员"));
        // The change date cannot be set on a new notice.
        EXPECT_FALSE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
        // The padding is dropped: the stored name checked at the end is 年度大会 without spaces.
        test::child<QLineEdit>(e, "Edttzmc")->setText(QStringLiteral("  年度大会 "));
        test::child<QPlainTextEdit>(e, "Edttznr")->setPlainText(QStringLiteral("第一行\n第二行"));
        test::child<QLineEdit>(e, "Edttzry")->setText(QStringLiteral(" 全体员工 "));
        test::child<QComboBox>(e, "Cmbzycd")->setCurrentText(QStringLiteral("特别重要")); // any typed importance is taken
        test::child<QComboBox>(e, "Cmbtznb")->setCurrentText(QStringLiteral("会议通知"));
        // An end date two days before the start date is still saved.
        test::child<ui::DateBox>(e, "DTjstx")->setDate(Today.addDays(-2)); // the period is not checked
        test::child<QLineEdit>(e, "Edtbz")->setText(QStringLiteral("带笔记本"));
        test::child<QPushButton>(e, "Btnok")->click();
        test::expectMessages(script, {{QStringLiteral("通知〖TZ-%1-0001〗记录录入成功！").arg(stamp), Hint,
                                       ui::Icon::Information}});
        // After a save the dialog stays open, draws the next serial 0002 and clears the entry
        // fields.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edttzbh")->text(), QStringLiteral("TZ-%1-0002").arg(stamp));
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edttzmc")->text().isEmpty());
        EXPECT_TRUE(test::child<QPlainTextEdit>(e, "Edttznr")->toPlainText().isEmpty());
        EXPECT_TRUE(test::child<QComboBox>(e, "Cmbzycd")->currentText().isEmpty());
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edtbz")->text().isEmpty());
        // The end of the reminding period goes back to a week ahead.
        EXPECT_EQ(test::child<ui::DateBox>(e, "DTjstx")->date(), Today.addDays(7));
        // Unticking automatic numbering empties the number box.
        test::child<QCheckBox>(e, "Chkautoid")->setChecked(false);
        EXPECT_TRUE(test::child<QLineEdit>(e, "Edttzbh")->text().isEmpty());
        test::child<QPushButton>(e, "Btnclose")->click();
    });
    test::child<QToolButton>(list.get(), "TBtnAdd_tx")->click();
    // Only the saved notice is listed; 0002 was drawn but never saved.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("TZ-%1-0001").arg(stamp)});
    // The footer under the name column counts the listed rows.
    EXPECT_EQ(test::child<ui::DataGrid>(list.get(), "DBGridEh1")->footerText(QStringLiteral("tzmc")), QStringLiteral("1"));
    // The fields are joined with '|'. The start date is today, the end date is two days back, and
    // the entry date is today. The changer and change date are empty, which gives the trailing
    // "||".
    EXPECT_EQ(
        selectColumn(QStringLiteral("select tzmc||'|'||tznr||'|'||tzry||'|'||zycd||'|'||tznb||'|'||kstx_date||'|'||"
                                    "jstx_date||'|'||bz||'|'||lrr||'|'||lrrq||'|'||xgr||'|'||xgrq from tongzhi")),
        QStringList{QStringLiteral("年度大会|第一行\n第二行|全体员工|特别重要|会议通知|%1|%2|带笔记本|系统管理员|%1||")
                        .arg(day(0), day(-2))});
    // The switch as the add window left it.
    EXPECT_EQ(selectColumn(QStringLiteral("select TZID_Add from baseset")), QStringList{QStringLiteral("0")});
}

TEST_F(NoticeTest, ChecksComeBeforeAnythingIsWritten)
{
    // Existing number for the duplicate case.
    addNotice(QStringLiteral("tzbh, tzmc"), QStringLiteral("'TZ-USED', '旧通知'"));
    list->show();
    struct Case
    {
        const char *number;
        const char *name;
        QString message;
        ui::Icon icon;
    };
    // Each case fails one check. The padded " TZ-USED " is trimmed before the duplicate test, so
    // it collides. Only the duplicate uses the Error icon.
    const Case cases[] = {
        {"  ", "会议", QStringLiteral("请填写通知编号！"), ui::Icon::Information},
        {"TZ'1", "会议", QStringLiteral("通知编号中不能出现引号！"), ui::Icon::Information},
        {"TZ-1", " ", QStringLiteral("请填写通知名称！"), ui::Icon::Information},
        {" TZ-USED ", "会议", QStringLiteral("通知编号重复，请检查！"), ui::Icon::Error},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // Cleared so that each case sees only its own message.
        script.messages.clear();
        inEditor([&](Tfrmtzsjtx_add *e) {
            test::child<QLineEdit>(e, "Edttzbh")->setText(QString::fromUtf8(c.number));
            test::child<QLineEdit>(e, "Edttzmc")->setText(QString::fromUtf8(c.name));
            test::child<QPushButton>(e, "Btnok")->click();
        });
        test::child<QToolButton>(list.get(), "TBtnAdd_tx")->click();
        test::expectMessages(script, {{c.message, Hint, c.icon}});
        // Nothing is written by any refused case.
        EXPECT_EQ(listed(), QStringList{QStringLiteral("TZ-USED")});
    }
}

TEST_F(NoticeTest, TheFirstOperatorToChangeANoticeStaysItsChanger)
{
    struct Case
    {
        const char *name;
        QString storedBy;
        QString storedOn;
        QDate picked; // invalid: the change date picker is left alone
        QString expectedBy;
        QString expectedOn;
    };
    // If no changer is stored, saving records the operator and today. A stored changer stays, and
    // a date picked in the enabled change-date box replaces the stored date.
    const Case cases[] = {
        {"never changed: the operator and today", QString(), QString(), QDate(), QStringLiteral("系统管理员"), day(0)},
        {"changed before: kept", QStringLiteral("张三"), QStringLiteral("2020-01-02"), QDate(), QStringLiteral("张三"),
         QStringLiteral("2020-01-02")},
        {"changed before, date picked", QStringLiteral("张三"), QStringLiteral("2020-01-02"), QDate(2021, 3, 4),
         QStringLiteral("张三"), QStringLiteral("2021-03-04")},
    };
    list->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the single row TZ-A.
        exec(QStringLiteral("delete from tongzhi"));
        // The entry person 李四 and entry date are seeded so that the final check can show a change
        // never touches them.
        addNotice(QStringLiteral("tzbh, tzmc, kstx_date, jstx_date, lrr, lrrq, xgr, xgrq"),
                  QStringLiteral("'TZ-A', '旧名', '2020-01-01', '2020-01-05', '李四', '2019-12-31', %1, %2")
                      .arg(db::quoted(c.storedBy), db::quoted(c.storedOn)));
        // Reloads the list so it shows the row just inserted.
        test::child<QToolButton>(list.get(), "TBtnAlltx")->click();
        script.messages.clear();
        inEditor([&](Tfrmtzsjtx_add *e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("修改通知记录"));
            EXPECT_EQ(test::child<QLineEdit>(e, "Edttzmc")->text(), QStringLiteral("旧名"));
            EXPECT_EQ(test::child<ui::DateBox>(e, "DTkstx")->date(), QDate(2020, 1, 1));
            // The change date is editable only when the notice already has a changer.
            EXPECT_EQ(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled(), !c.storedBy.isEmpty());
            if (c.picked.isValid())
                test::child<ui::DateBox>(e, "DTxgrq")->setDate(c.picked);
            test::child<QLineEdit>(e, "Edttzmc")->setText(QStringLiteral("新名"));
            test::child<QPushButton>(e, "Btnok")->click();
            // After the first save the dialog shows the changer it wrote and enables the change
            // date.
            EXPECT_EQ(test::child<QLineEdit>(e, "Edtxgr")->text(), c.expectedBy);
            EXPECT_TRUE(test::child<ui::DateBox>(e, "DTxgrq")->isEnabled());
            // A second save in the same window keeps the changer it now shows.
            test::child<QPushButton>(e, "Btnok")->click();
        });
        test::child<QToolButton>(list.get(), "TBtnEdit_tx")->click();
        // One success message for each of the two saves.
        EXPECT_EQ(script.texts(), QStringList(2, QStringLiteral("通知〖TZ-A〗记录修改成功！")));
        EXPECT_EQ(selectColumn(QStringLiteral("select tzmc||'|'||lrr||'|'||lrrq||'|'||xgr||'|'||xgrq from tongzhi")),
                  QStringList{QStringLiteral("新名|李四|2019-12-31|%1|%2").arg(c.expectedBy, c.expectedOn)});
    }
}

TEST_F(NoticeTest, ANumberChangedToAnotherNoticesIsRefusedAndNavigationWalksTheList)
{
    // Inserted in this order; the list shows TZ-2 on top.
    addNotice(QStringLiteral("tzbh, tzmc"), QStringLiteral("'TZ-1', '一'"));
    addNotice(QStringLiteral("tzbh, tzmc"), QStringLiteral("'TZ-2', '二'"));
    list->show();
    inEditor([&](Tfrmtzsjtx_add *e) {
        // The editor opens on the list's current row, which is the top one.
        EXPECT_EQ(test::child<QLineEdit>(e, "Edttzbh")->text(), QStringLiteral("TZ-2")); // newest first
        EXPECT_FALSE(test::child<QCheckBox>(e, "Chkautoid")->isChecked());
        // The new number belongs to the other notice, so the save is refused as a duplicate.
        // Renaming to the unused TZ-2b then succeeds.
        test::child<QLineEdit>(e, "Edttzbh")->setText(QStringLiteral("TZ-1"));
        test::child<QPushButton>(e, "Btnok")->click();
        test::child<QLineEdit>(e, "Edttzbh")->setText(QStringLiteral("TZ-2b"));
        test::child<QPushButton>(e, "Btnok")->click();
        // Next walks down the newest-first list to TZ-1. A second Next past the end raises the
        // "last record" message.
        test::child<QPushButton>(e, "Btnnext")->click();
        EXPECT_EQ(test::child<QLineEdit>(e, "Edttzmc")->text(), QStringLiteral("一"));
        test::child<QPushButton>(e, "Btnnext")->click();
        // Previous from the first row raises the "first record" message.
        test::child<QPushButton>(e, "Btnfirst")->click();
        test::child<QPushButton>(e, "Btnpre")->click();
    });
    test::child<QToolButton>(list.get(), "TBtnEdit_tx")->click();
    test::expectMessages(script, {{QStringLiteral("通知编号重复，请检查！"), Hint, ui::Icon::Error},
                                  {QStringLiteral("通知〖TZ-2b〗记录修改成功！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("已经到最后一条数据记录！"), Hint, ui::Icon::Information},
                                  {QStringLiteral("已经到第一条数据记录！"), Hint, ui::Icon::Information}});
    // The renamed notice keeps its place on top.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("TZ-2b"), QStringLiteral("TZ-1")}));
}

TEST_F(NoticeTest, AnEmptyListRefusesWhatNeedsRowsButTakesANewNotice)
{
    list->show();
    struct Case
    {
        QToolButton *button;
        QString refusal;
    };
    // The buttons are looked up on the shown window so each case can click them directly.
    const Case cases[] = {
        {test::child<QToolButton>(list.get(), "TBtnEdit_tx"), QStringLiteral("表格内没有要修改的通知数据！")},
        {test::child<QToolButton>(list.get(), "TBtnDelete_tx"), QStringLiteral("表格内没有要删除的通知数据！")},
        {test::child<QToolButton>(list.get(), "TBtnExport"), QStringLiteral("表格内没有要导出的通知数据！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        script.messages.clear();
        c.button->click();
        test::expectMessages(script, {{c.refusal, Hint, ui::Icon::Information}});
    }
    // None of the refusals opened a dialog.
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    test::child<QToolButton>(list.get(), "TBtnAdd_tx")->click();
    // Adding is allowed on an empty list and opens the dialog named frmtzsjtx_add.
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmtzsjtx_add")});
}

TEST_F(NoticeTest, DeleteAsksFirstAndExportAsksThenOpensTheWorkbook)
{
    addNotice(QStringLiteral("tzbh"), QStringLiteral("'TZ-1'"));
    addNotice(QStringLiteral("tzbh"), QStringLiteral("'TZ-2'"));
    list->show();
    // The No answer is given only to the next question. The second delete click below goes
    // through.
    script.answer(ui::No);
    test::child<QToolButton>(list.get(), "TBtnDelete_tx")->click();
    test::expectMessages(script, {{QStringLiteral("确实要删除当前选中的通知记录吗？"), Hint, ui::Icon::Question}});
    EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
    // Answering No leaves both rows.
    EXPECT_EQ(listed().size(), 2);
    test::child<QToolButton>(list.get(), "TBtnDelete_tx")->click();
    // The second click removes the current row TZ-2, the top of the newest-first list.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("TZ-1")});
    EXPECT_EQ(selectColumn(QStringLiteral("select tzbh from tongzhi")), QStringList{QStringLiteral("TZ-1")});

    QStringList opened;
    // Records the path instead of opening the workbook and reports success.
    shell::setOpenHandler([&](const QString &path) {
        opened.append(path);
        return true;
    });
    script.messages.clear();
    // Declining the export opens nothing.
    script.answer(ui::No);
    test::child<QToolButton>(list.get(), "TBtnExport")->click();
    EXPECT_TRUE(opened.isEmpty());
    test::child<QToolButton>(list.get(), "TBtnExport")->click();
    // Resets the handler so it does not outlive the captured list.
    shell::setOpenHandler({});
    // Each of the two export clicks asks once.
    EXPECT_EQ(script.texts(), QStringList(2, QStringLiteral("确实要导出通知记录到EXCEL文件吗？")));
    ASSERT_EQ(opened.size(), 1);
    // The workbook handed to the shell exists on disk.
    EXPECT_TRUE(QFileInfo::exists(opened[0]));
    EXPECT_TRUE(test::child<QToolButton>(list.get(), "TBtnPrint")->isEnabled());
}

TEST_F(NoticeTest, SearchReloadsTheListWithTheMatchingNotices)
{
    // Three notices dated today, three days ahead and three days back. TZ-2 has an empty entry
    // person, and TZ-3's name holds a quote, doubled for the SQL.
    addNotice(QStringLiteral("tzbh, tzmc, zycd, tznb, kstx_date, lrr"),
              QStringLiteral("'TZ-1', '年度会议', '最重要', '会议通知', %1, '张三'").arg(db::quoted(day(0))));
    addNotice(QStringLiteral("tzbh, tzmc, zycd, tznb, kstx_date, lrr"),
              QStringLiteral("'TZ-2', '培训', '重要', '培训通知', %1, ''").arg(db::quoted(day(3))));
    addNotice(QStringLiteral("tzbh, tzmc, zycd, tznb, kstx_date, lrr"),
              QStringLiteral("'TZ-3', '会议''纪要', '不重要', '其它通知', %1, '张三丰'").arg(db::quoted(day(-3))));
    list->show();
    struct Case
    {
        const char *basis;
        bool exact;
        const char *value; // typed into the box the basis shows
        QDate from, to;    // for a date basis
        QStringList found;
    };
    const QString n1 = QStringLiteral("TZ-1"), n2 = QStringLiteral("TZ-2"), n3 = QStringLiteral("TZ-3");
    // Results are newest first. Fuzzy name 会议 finds TZ-1 and TZ-3, but exact 会议 finds nothing.
    // Exact " 培训 " is trimmed and finds TZ-2. Fuzzy 张三 also matches 张三丰. Date ranges include both
    // ends, so today to today finds TZ-1 alone.
    const Case cases[] = {
        {"通知名称", false, "会议", {}, {}, {n3, n1}},
        {"通知名称", true, "会议", {}, {}, {}},
        {"通知名称", true, " 培训 ", {}, {}, {n2}},
        {"通知名称", false, "会议'纪", {}, {}, {n3}}, // a quote is searched for like any character
        {"重要程度", false, "重要", {}, {}, {n2}},    // always exact
        {"通知类别", false, "通知", {}, {}, {n3, n2, n1}},
        {"录入人", false, "", {}, {}, {n3, n2, n1}}, // an empty fuzzy value matches every row
        {"录入人", true, "", {}, {}, {n2}},
        {"录入人", false, "张三", {}, {}, {n3, n1}},
        {"开始提醒时间", false, "", Today, Today, {n1}},
        {"开始提醒时间", true, "", Today.addDays(-3), Today.addDays(3), {n3, n2, n1}},
        {"开始提醒时间", false, "", Today.addDays(1), Today.addDays(2), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.basis) + " " + c.value);
        inSearch([&](Tfrmtzsjtx_search *s) {
            test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QString::fromUtf8(c.basis));
            (c.exact ? test::child<QRadioButton>(s, "Opt2") : test::child<QRadioButton>(s, "Opt1"))->setChecked(true);
            // The category basis shows the Cmbdjlx drop-down; every other basis types into the
            // text box.
            if (test::child<QComboBox>(s, "Cmbdjlx")->isVisible())
                test::child<QComboBox>(s, "Cmbdjlx")->setCurrentText(QString::fromUtf8(c.value));
            else
                test::child<QLineEdit>(s, "SearchStrEdt")->setText(QString::fromUtf8(c.value));
            if (c.from.isValid()) {
                test::child<ui::DateBox>(s, "DTP1")->setDate(c.from);
                test::child<ui::DateBox>(s, "DTP2")->setDate(c.to);
            }
            test::child<QPushButton>(s, "SearchBtn")->click();
            // A successful search closes the dialog.
            EXPECT_FALSE(s->isVisible());
        });
        EXPECT_EQ(listed(), c.found);
    }
    // No search raised a message.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    // Show all puts back every row after the last, empty search.
    test::child<QToolButton>(list.get(), "TBtnAlltx")->click();
    EXPECT_EQ(listed(), (QStringList{n3, n2, n1}));
}

TEST_F(NoticeTest, NamesWithPatternCharactersOrANulAreSavedAndFoundAsTyped)
{
    const QChar nul(0);
    // % and _ are LIKE wildcards. Each such name has a look-alike without the wildcard, and 甲方
    // shares the prefix 甲 with the NUL name.
    const QStringList names{QStringLiteral("100%到会"),
                            QStringLiteral("100人到会"),
                            QStringLiteral("A_B 会议"),
                            QStringLiteral("AxB 会议"),
                            QStringLiteral("甲") + nul + QStringLiteral("乙"),
                            QStringLiteral("甲方")};
    list->show();
    // All six notices are saved in one dialog session, each with its own number.
    inEditor([&](Tfrmtzsjtx_add *e) {
        for (int i = 0; i < names.size(); ++i) {
            test::child<QLineEdit>(e, "Edttzbh")->setText(QStringLiteral("N-%1").arg(i));
            test::child<QLineEdit>(e, "Edttzmc")->setText(names[i]);
            test::child<QPushButton>(e, "Btnok")->click();
            EXPECT_EQ(script.lastText(), QStringLiteral("通知〖N-%1〗记录录入成功！").arg(i));
        }
        test::child<QPushButton>(e, "Btnclose")->click();
    });
    test::child<QToolButton>(list.get(), "TBtnAdd_tx")->click();
    struct Case
    {
        QString typed;
        bool exact;
        QStringList found;
    };
    // If % or _ acted as wildcards, they would also find N-1 or N-3. The fuzzy search for 甲
    // followed by a NUL finds both names starting with 甲, newest first.
    const Case cases[] = {
        {QStringLiteral("%"), false, {QStringLiteral("N-0")}},
        {QStringLiteral("_"), false, {QStringLiteral("N-2")}},
        {QStringLiteral("甲") + nul + QStringLiteral("乙"), false, {QStringLiteral("N-4")}},
        {QStringLiteral("甲") + nul, false, {QStringLiteral("N-5"), QStringLiteral("N-4")}}, // an end NUL drops as on saving
        {names[4], true, {QStringLiteral("N-4")}},
        {QStringLiteral(" ") + names[2] + QStringLiteral(" "), true, {QStringLiteral("N-2")}}, // trimmed as when saved
    };
    for (const Case &c : cases) {
        inSearch([&](Tfrmtzsjtx_search *s) {
            test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QStringLiteral("通知名称"));
            (c.exact ? test::child<QRadioButton>(s, "Opt2") : test::child<QRadioButton>(s, "Opt1"))->setChecked(true);
            test::child<QLineEdit>(s, "SearchStrEdt")->setText(c.typed);
            test::child<QPushButton>(s, "SearchBtn")->click();
        });
        EXPECT_EQ(listed(), c.found) << c.typed.toStdString();
    }
    // Only the six save confirmations were shown.
    EXPECT_EQ(script.messages.size(), names.size()) << script.lastText().toStdString(); // the saves only
}

TEST_F(NoticeTest, TheSearchTakesTypedDatesAndRefusesTextThatIsNoDate)
{
    // Dates stored as text; only TZ-1 falls inside the range searched below.
    addNotice(QStringLiteral("tzbh, kstx_date"), QStringLiteral("'TZ-1', '2024-03-01'"));
    addNotice(QStringLiteral("tzbh, kstx_date"), QStringLiteral("'TZ-2', '2024-05-01'"));
    list->show();
    const QStringList all = listed();
    ASSERT_EQ(all.size(), 2);
    inSearch([&](Tfrmtzsjtx_search *s) {
        test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QStringLiteral("开始提醒时间"));
        // A slash-separated date is accepted.
        test::child<ui::DateBox>(s, "DTP1")->setText(QStringLiteral("2024/3/1"));
        // A day the month does not have is refused.
        test::child<ui::DateBox>(s, "DTP2")->setText(QStringLiteral("2024.2.30"));
        test::child<QPushButton>(s, "SearchBtn")->click();
        test::expectMessages(script,
                             {{QStringLiteral("开始提醒时间（止）中的“2024.2.30”不是有效的日期！请按“年-月-日”填写，"
                                              "例如 2026-12-31。"),
                               QStringLiteral("提示"), ui::Icon::Warning}});
        // After the refusal the dialog stays open, focus moves to the faulty box and the list is
        // not reloaded.
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->focusWidget(), test::child<ui::DateBox>(s, "DTP2")->lineEdit());
        EXPECT_EQ(listed(), all);

        // The same date with no separators is accepted. The range then covers TZ-1's start date
        // alone.
        test::child<ui::DateBox>(s, "DTP2")->setText(QStringLiteral("20240301"));
        test::child<QPushButton>(s, "SearchBtn")->click();
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(listed(), QStringList{QStringLiteral("TZ-1")});
    // The single message is the warning.
    EXPECT_EQ(script.messages.size(), 1);
}

TEST_F(NoticeTest, TheSearchShowsTheBoxOfItsBasisAndWantsABasis)
{
    addNotice(QStringLiteral("tzbh"), QStringLiteral("'TZ-1'"));
    list->show();
    inSearch([&](Tfrmtzsjtx_search *s) {
        EXPECT_EQ(s->windowTitle(), QStringLiteral("查找"));
        // The dialog opens with fuzzy matching, no basis chosen and 13 bases to choose from.
        EXPECT_TRUE(test::child<QRadioButton>(s, "Opt1")->isChecked());
        EXPECT_EQ(test::child<QComboBox>(s, "TiaoJianCmb")->currentIndex(), -1);
        EXPECT_EQ(test::child<QComboBox>(s, "TiaoJianCmb")->count(), 13);
        EXPECT_TRUE(test::child<QLineEdit>(s, "SearchStrEdt")->isVisible());
        EXPECT_FALSE(test::child<ui::DateBox>(s, "DTP1")->isVisible());
        test::child<QLineEdit>(s, "SearchStrEdt")->setText(QStringLiteral("abc"));
        test::child<QPushButton>(s, "SearchBtn")->click();
        // Searching without a basis is refused even when text was typed.
        test::expectMessages(script, {{QStringLiteral("请选择查询依据！"), Hint, ui::Icon::Information}});

        // A date basis swaps the text box for the from-to date pair.
        test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QStringLiteral("修改日期"));
        EXPECT_TRUE(test::child<ui::DateBox>(s, "DTP1")->isVisible());
        EXPECT_TRUE(test::child<QLabel>(s, "dateTo")->isVisible());
        EXPECT_TRUE(test::child<ui::DateBox>(s, "DTP2")->isVisible());
        EXPECT_FALSE(test::child<QLineEdit>(s, "SearchStrEdt")->isVisible());
        // The category basis shows the drop-down of categories instead of the dates.
        test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QStringLiteral("通知类别"));
        EXPECT_TRUE(test::child<QComboBox>(s, "Cmbdjlx")->isVisible());
        EXPECT_FALSE(test::child<ui::DateBox>(s, "DTP1")->isVisible());
        EXPECT_EQ(test::child<QComboBox>(s, "Cmbdjlx")->itemText(3), QStringLiteral("其它通知"));
        test::child<QComboBox>(s, "TiaoJianCmb")->setCurrentText(QStringLiteral("备注"));
        EXPECT_TRUE(test::child<QLineEdit>(s, "SearchStrEdt")->isVisible());
        EXPECT_FALSE(test::child<QComboBox>(s, "Cmbdjlx")->isVisible());
        // The text typed before any basis was chosen is still there.
        EXPECT_EQ(test::child<QLineEdit>(s, "SearchStrEdt")->text(), QStringLiteral("abc")); // kept across bases
        test::child<QPushButton>(s, "CancelBtn")->click();
    });
    // Cancelling leaves the list as it was.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("TZ-1")});
    test::child<QToolButton>(list.get(), "TBtnClose")->click();
    // Closing the window closes the list's query.
    EXPECT_FALSE(DM->UniQuery8.isOpen());
}

TEST_F(NoticeTest, EnterWalksTheFieldsAndTheChangeDateOnlyWhenItCanChange)
{
    // The stored changer makes the change date editable when this notice is edited.
    addNotice(QStringLiteral("tzbh, tzmc, xgr, xgrq"), QStringLiteral("'TZ-1', '一', '张三', '2020-01-02'"));
    list->show();
    // Enter as the drop-downs' line edits and the other fields receive it.
    const auto enterIn = [](QWidget *field) {
        field->setFocus();
        auto *combo = qobject_cast<QComboBox *>(field);
        QTest::keyClick(combo ? combo->lineEdit() : QApplication::focusWidget(), Qt::Key_Return);
        return QApplication::focusWidget();
    };
    const auto walk = [&](Tfrmtzsjtx_add *e, QWidget *afterEntryPerson) {
        // Waits until the dialog is active so that setFocus and the key clicks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        EXPECT_EQ(enterIn(test::child<QLineEdit>(e, "Edttzbh")), test::child<QLineEdit>(e, "Edttzmc"));
        EXPECT_EQ(enterIn(test::child<QLineEdit>(e, "Edttzmc")), test::child<QPlainTextEdit>(e, "Edttznr"));
        // Return inside the notice text adds a line instead of moving on.
        EXPECT_EQ(enterIn(test::child<QPlainTextEdit>(e, "Edttznr")),
                  test::child<QPlainTextEdit>(e, "Edttznr")); // a new line in the text
        EXPECT_EQ(test::child<QPlainTextEdit>(e, "Edttznr")->toPlainText(), QStringLiteral("\n"));
        EXPECT_EQ(enterIn(test::child<QComboBox>(e, "Cmbtznb")), test::child<ui::DateBox>(e, "DTkstx")->lineEdit());
        EXPECT_EQ(enterIn(test::child<ui::DateBox>(e, "DTjstx")), test::child<QLineEdit>(e, "Edtbz"));
        // After the entry person, Enter moves to the change date when it can change, and otherwise
        // skips to OK.
        EXPECT_EQ(enterIn(test::child<QLineEdit>(e, "Edtlrr")), afterEntryPerson);
    };
    // The first driver runs in the editor opened for TZ-1, whose change date is enabled.
    inEditor([&](Tfrmtzsjtx_add *e) { walk(e, test::child<ui::DateBox>(e, "DTxgrq")->lineEdit()); });
    test::child<QToolButton>(list.get(), "TBtnEdit_tx")->click();
    // The second driver runs in the add dialog, where the change date is disabled.
    inEditor([&](Tfrmtzsjtx_add *e) { walk(e, test::child<QPushButton>(e, "Btnok")); });
    test::child<QToolButton>(list.get(), "TBtnAdd_tx")->click();
    // Walking the fields raised no message.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
}

TEST_F(NoticeTest, PrintShowsTheListedNoticesUnderTheirHeadAndRefusesAnEmptyList)
{
    list->show();
    // On the empty list printing is refused before any preview opens.
    test::child<QToolButton>(list.get(), "TBtnPrint")->click();
    test::expectMessages(script, {{QStringLiteral("表格内没有要打印的通知数据！"), Hint, ui::Icon::Information}});
    EXPECT_TRUE(script.modalsOpened.isEmpty());

    addNotice(QStringLiteral("tzbh, tzmc, tznr, zycd, kstx_date"),
              QStringLiteral("'TZ-1', '年度会议', '全体员工于礼堂参加年度总结会议', '最重要', %1").arg(db::quoted(day(0))));
    addNotice(QStringLiteral("tzbh, tzmc, zycd"), QStringLiteral("'TZ-2', '消防演练', '重要'"));
    // Reloads so the list holds both inserted rows before printing.
    test::child<QToolButton>(list.get(), "TBtnAlltx")->click();
    QStringList pages;
    // Collects the text of each preview page when the print preview is shown.
    test::readPreviewPages(script, pages);
    test::child<QToolButton>(list.get(), "TBtnPrint")->click();
    // Two short rows fit on a single page.
    ASSERT_EQ(pages.size(), 1);
    for (const QString &text :
         {QStringLiteral("通知记录"), QStringLiteral("通知编号"), QStringLiteral("TZ-1"), QStringLiteral("年度会议"),
          QStringLiteral("TZ-2"), QStringLiteral("消防演练"), QStringLiteral("第 1 页 共 1 页")})
        EXPECT_TRUE(pages.at(0).contains(text)) << text.toStdString() << "\n" << pages.at(0).toStdString();
    // Newest first, as listed.
    EXPECT_LT(pages.at(0).indexOf(QStringLiteral("TZ-2")), pages.at(0).indexOf(QStringLiteral("TZ-1")));
}

TEST_F(NoticeTest, PrintShowsTheLongestValuesWhole)
{
    const QString name = test::longestName();
    // Two numbers, using the last two serials a day allows.
    for (int serial : {LastSerial - 1, LastSerial})
        addNotice(QStringLiteral("tzbh, tzmc, tznr, tzry, zycd, tznb, bz, kstx_date, jstx_date, lrr, lrrq, xgr, xgrq"),
                  QStringLiteral("%1, %2, %3, %2, %2, %2, %3, %4, %5, %2, %4, %2, %4")
                      .arg(db::quoted(recordNumber(QStringLiteral("TZ"), Today, serial)), db::quoted(name),
                           db::quoted(name.repeated(7)), db::quoted(day(0)), db::quoted(day(60))));
    list->show();
    test::child<QToolButton>(list.get(), "TBtnAlltx")->click();
    QStringList clipped;
    int pages = 0;
    // Collects each printed text that did not fit its cell, and counts the pages.
    test::readClippedTexts(script, clipped, pages);
    test::child<QToolButton>(list.get(), "TBtnPrint")->click();
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}
