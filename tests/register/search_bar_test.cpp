/*
 * Drives the register's search bar inside a logged-in main window and checks which rows the list
 * query holds afterwards. The fixture seeds four rows A to D and answers the login dialog through
 * a scripted modal handler. It then looks up the bar's widgets by object name, so each test can
 * pick a field, fill the shown criterion panel and search by click or key. One test calls
 * contractSearchStatement directly and runs its SQL against the database. Messages shown during a
 * test are collected in script and either compared or required to be empty.
 */
#include "app/login_form.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "register/main.h"
#include "register/search_bar.h"
#include "support/expected_messages.h"
#include "support/loaded_rows.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace polan;

namespace {

class SearchBarTest : public test::DatabaseTest
{
protected:
    // The base SetUp must run first, since exec and DM rely on the database it prepares. The login
    // handler is registered before the main window is created, so the login dialog it raises is
    // answered as soon as it opens.
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // The rows sit on edges the tests probe: B's 4999.99 is just under A's 5000, B's date is
        // the last day of March and D's the first of April, C has a NULL name with an empty person
        // and date, and D's person contains A's. The last column is 1 only for A and D.
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc, zrr, htje, start_date, htsfgd) values "
            "('A', '采购合同', '张三', 5000, '2024-03-01', 1), ('B', '销售合同', '李四', 4999.99, '2024-03-31', 0), "
            "('C', NULL, '', 12000, '', 0), ('D', '采购补充', '张三丰', 100, '2024-04-01', 1)"));
        script.onModal([](QDialog *d) {
            auto *login = static_cast<LoginForm *>(d);
            test::child<QComboBox>(login, "UserCmb")->setCurrentText(QStringLiteral("系统管理员"));
            test::child<QLineEdit>(login, "PasswordEdt")->setText(QStringLiteral("857"));
            test::child<QPushButton>(login, "SureBtn")->click();
        });
        main = std::make_unique<TfrmMain>();
        main->show();
        test::stopOwnTimers(main.get());
        // QApplication::focusWidget reports focus only inside the active window, so without this
        // every focus check would compare against null.
        QApplication::setActiveWindow(main.get());
        QWidget *bar = test::child<SearchBar>(main.get(), "Panel1");
        Cmbfield = test::child<QComboBox>(bar, "Cmbfield");
        panels = test::child<QStackedWidget>(bar, "criteria");
        Pel_Edt = test::child<QWidget>(bar, "Pel_Edt");
        Edtsearch = test::child<QLineEdit>(bar, "Edtsearch");
        Pel_Number = test::child<QWidget>(bar, "Pel_Number");
        Cmbtj = test::child<QComboBox>(bar, "Cmbtj");
        Edttj_value = test::child<QLineEdit>(bar, "Edttj_value");
        Pel_Date = test::child<QWidget>(bar, "Pel_Date");
        DT_Date1 = test::child<ui::DateBox>(bar, "DT_Date1");
        DT_Date2 = test::child<ui::DateBox>(bar, "DT_Date2");
        Pel_sfgd = test::child<QWidget>(bar, "Pel_sfgd");
        Cmbsfgd = test::child<QComboBox>(bar, "Cmbsfgd");
        BtnSearch = test::child<QPushButton>(bar, "BtnSearch");
        BtnAll = test::child<QPushButton>(bar, "BtnAll");
        // All four seeded rows must be listed before any search, so each test starts from the
        // unfiltered list.
        ASSERT_EQ(DM->UniQry1.recordCount(), 4);
    }
    void TearDown() override
    {
        main.reset();
        test::DatabaseTest::TearDown();
    }

    // Gives the htbh values of the rows loaded in the list query, in load order, so the tests
    // check order as well as content.
    QStringList listed() const { return test::loadedColumn(DM->UniQry1, QStringLiteral("htbh")); }
    // Lets refusal tests show that the list query was left untouched.
    QString listSql() const { return DM->UniQry1.sqlText(); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // An empty text selects the bar's empty first item, which means no field chosen.
    void choose(const char *field) { Cmbfield->setCurrentText(QString::fromUtf8(field)); }
    // A keyword entered with the focus in its box, as the user leaves it.
    void typeKeyword(const QString &text)
    {
        // Focus comes first so that a later move of focus counts as leaving the box, which is when
        // completion runs.
        Edtsearch->setFocus();
        Edtsearch->setText(text);
    }

    test::UiScript script;
    std::unique_ptr<TfrmMain> main;
    QComboBox *Cmbfield = nullptr;
    QStackedWidget *panels = nullptr; // the criterion panels, one shown
    QWidget *Pel_Edt = nullptr;
    QLineEdit *Edtsearch = nullptr;
    QWidget *Pel_Number = nullptr;
    QComboBox *Cmbtj = nullptr;
    QLineEdit *Edttj_value = nullptr;
    QWidget *Pel_Date = nullptr;
    ui::DateBox *DT_Date1 = nullptr;
    ui::DateBox *DT_Date2 = nullptr;
    QWidget *Pel_sfgd = nullptr;
    QComboBox *Cmbsfgd = nullptr;
    QPushButton *BtnSearch = nullptr;
    QPushButton *BtnAll = nullptr;
};

// Only the field and the "=" comparison are set. Cases change whatever else they need, and the
// other members keep their defaults.
SearchCriteria criteria(const char *field)
{
    SearchCriteria c;
    c.field = QString::fromUtf8(field);
    c.comparison = QStringLiteral("=");
    return c;
}
} // namespace

// Each case chooses a field, fills its panel, clicks search and compares the listed rows. Choosing
// the empty field afterwards resets dates and archived state before the next case. Example: ">="
// with " 5000 " is trimmed to 5000 and yields A (5000) and C (12000), while B's 4999.99 falls
// outside.
TEST_F(SearchBarTest, EachKindOfFieldListsTheMatchingContracts)
{
    struct Case
    {
        const char *field;
        std::function<void()> fill;
        QStringList expected;
    };
    // Each helper returns a closure rather than filling at once, so the panel is filled only after
    // choose has shown it.
    auto keyword = [this](const char *text) { return [this, text] { Edtsearch->setText(QString::fromUtf8(text)); }; };
    auto amount = [this](const char *comparison, const char *value) {
        return [=] {
            Cmbtj->setCurrentText(QLatin1String(comparison));
            Edttj_value->setText(QLatin1String(value));
        };
    };
    auto dates = [this](QDate from, QDate to) {
        return [=] {
            DT_Date1->setDate(from);
            DT_Date2->setDate(to);
        };
    };
    auto archived = [this](const char *state) {
        return [this, state] { Cmbsfgd->setCurrentText(QString::fromUtf8(state)); };
    };
    const Case cases[] = {
        {"合同名称", keyword("采购"), {"A", "D"}},
        {"合同名称", keyword("  "), {"A", "B", "D"}}, // every name that is not NULL
        {"责任人", keyword(" 张三 "), {"A", "D"}},    // contained, not equal
        {"合同金额", amount("=", "5000"), {"A"}},
        {"合同金额", amount(">", "5000"), {"C"}},
        {"合同金额", amount("<", "5000"), {"B", "D"}},
        {"合同金额", amount(">=", " 5000 "), {"A", "C"}},
        {"合同金额", amount("<=", "4999.99"), {"B", "D"}},
        {"合同金额",
         [this] {
             // The amount box is emptied and typed key by key so its key handling applies. The
             // search still lists only A, the row at 5000.
             Cmbtj->setCurrentText(QStringLiteral("="));
             Edttj_value->clear();
             QTest::keyClicks(Edttj_value, QStringLiteral("5,000")); // the comma stays as typed
         },
         {"A"}},
        {"开始日期", dates({2024, 3, 1}, {2024, 3, 31}), {"A", "B"}}, // both ends, never the empty date
        {"开始日期", dates({2024, 4, 1}, {2024, 3, 1}), {}},
        {"合同是否归档", archived("已归档"), {"A", "D"}},
        {"合同是否归档", archived("未归档"), {"B", "C"}},
    };
    // Cases share one bar, so anything a case leaves behind carries into the next unless the field
    // change resets it.
    for (const Case &c : cases) {
        choose(c.field);
        c.fill();
        BtnSearch->click();
        EXPECT_EQ(listed(), c.expected) << c.field << " " << listSql().toStdString();
        choose("");
    }
    // No case may raise a message; the joined texts show any that appeared.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
}

// A keyword most contracts hold lists exactly those, in the order they are stored.
TEST_F(SearchBarTest, AKeywordHittingHalfTheRegisterListsThoseContractsInTheirStoredOrder)
{
    // A recursive CTE inserts N-0001 to N-2000, with even numbers named 服务 and odd ones 采购. The
    // expected list is the 1000 even rows in insertion order, and none of the seeded A to D, whose
    // names hold no 服务.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO pactinfo (htbh, htmc) SELECT printf('N-%04d', i), "
                        "CASE i % 2 WHEN 0 THEN '北京设备服务合同' ELSE '北京设备采购合同' END FROM n"));
    choose("合同名称");
    Edtsearch->setText(QStringLiteral("服务"));
    BtnSearch->click();

    QStringList expected;
    for (int i = 2; i <= 2000; i += 2)
        expected << QStringLiteral("N-%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(listed(), expected);
}

// The statement is checked alone. Its SQL is wrapped and ordered by htbh, so the comparison does
// not depend on the order the statement gives. A refusal must come with empty SQL.
TEST_F(SearchBarTest, TheStatementQuotesTheKeywordAndTheDatesAndTakesOnlyCheckedAmounts)
{
    // Neighbours of what each case finds: a remark that matches only if % and _ were
    // wildcards, amounts just inside and outside, entry dates on and beside the range.
    exec(QStringLiteral("update pactinfo set bz = case htbh when 'A' then '含50%_\\的备注' when 'B' then '50ab\\' end, "
                        "htlrrq = case htbh when 'A' then '2024-01-02' when 'B' then '2024-02-03' "
                        "when 'C' then '2024-01-01' else '2024-02-04' end"));
    // E and F sit on either side of zero for the amount cases. Blank amount text matches only F,
    // so blank counts as 0. E and F, inserted without the last column, are counted as not
    // archived.
    exec(QStringLiteral("insert into pactinfo(htbh, htje) values ('E', 0.25), ('F', 0)"));
    struct Case
    {
        SearchCriteria criteria;
        SearchRefusal refusal;
        QStringList found;
    };
    // Builds criteria for a field and lets one lambda set the members that case tests.
    auto with = [](const char *field, std::function<void(SearchCriteria &)> set) {
        SearchCriteria c = criteria(field);
        set(c);
        return c;
    };
    const Case cases[] = {
        {with("合同名称", [](auto &c) { c.keyword = " 采购 "; }), SearchRefusal::None, {"A", "D"}},
        {with(" 备注 ", [](auto &c) { c.keyword = "50%_\\"; }), SearchRefusal::None, {"A"}},
        {with("合同名称", [](auto &c) { c.keyword = "O'Brien"; }), SearchRefusal::QuoteInKeyword, {}},
        {with("", [](auto &c) { c.keyword = "采购"; }), SearchRefusal::NoField, {}},
        {with("合同金额",
              [](auto &c) {
                  c.comparison = ">=";
                  c.amount = " 5000 ";
              }),
         SearchRefusal::None,
         {"A", "C"}},
        {with("合同金额",
              [](auto &c) {
                  c.comparison = "<";
                  c.amount = ".5";
              }),
         SearchRefusal::None,
         {"E", "F"}},
        {with("合同金额", [](auto &c) { c.amount = "  "; }), SearchRefusal::None, {"F"}},
        {with("合同金额", [](auto &c) { c.amount = "1.2.3"; }), SearchRefusal::NotAnAmount, {}},
        {with("合同金额", [](auto &c) { c.amount = "0 or 1=1"; }), SearchRefusal::NotAnAmount, {}},
        {with("合同金额", [](auto &c) { c.amount = "1e300"; }), SearchRefusal::NotAnAmount, {}},
        {with("录入日期",
              [](auto &c) {
                  c.from = {2024, 1, 2};
                  c.to = {2024, 2, 3};
              }),
         SearchRefusal::None,
         {"A", "B"}},
        {with("合同是否归档", [](auto &c) { c.archived = true; }), SearchRefusal::None, {"A", "D"}},
        {with("合同是否归档", [](auto &c) { c.archived = false; }), SearchRefusal::None, {"B", "C", "E", "F"}},
    };
    // Case by case: " 备注 " is trimmed, and its keyword matches only A's remark, because % and _
    // are taken literally. B's '50ab\' would match if they were wildcards. The entry-date range
    // 01-02 to 02-03 includes both ends, giving A and B but not C or D.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria.field.toStdString() + " " + c.criteria.keyword.toStdString());
        const SearchStatement statement = contractSearchStatement(c.criteria);
        EXPECT_EQ(statement.refusal, c.refusal);
        // A refused statement is never run; only its empty SQL is checked.
        if (c.refusal != SearchRefusal::None) {
            EXPECT_TRUE(statement.sql.isEmpty());
            continue;
        }
        EXPECT_EQ(selectColumn(QStringLiteral("select htbh from (") + statement.sql + QStringLiteral(") order by htbh")),
                  c.found);
    }
    // The comparison goes into the statement as it is, so only the five are taken.
    EXPECT_THROW(contractSearchStatement(with("合同金额", [](auto &c) { c.comparison = ">0 or htje<"; })),
                 std::invalid_argument);
}

// A valid search records the shown SQL first. Then three refusals each raise their message and
// move focus back to the box that caused them. At the end the query text and rows must still be
// those of the first search.
TEST_F(SearchBarTest, RefusalsLeaveTheListAsItWasAndPutTheFocusBack)
{
    choose("合同名称");
    Edtsearch->setText(QStringLiteral("采购"));
    BtnSearch->click();
    const QString shownSql = listSql();

    typeKeyword(QStringLiteral("采购' or 1=1"));
    // Return in the keyword box starts the search, which the quote refuses.
    QTest::keyClick(Edtsearch, Qt::Key_Return);
    test::expectMessages(script, {{"输入的查询条件中不能带有引号！", "提示", ui::Icon::Warning}});
    EXPECT_EQ(focused(), Edtsearch);

    script.messages.clear();
    choose("合同金额");
    Edttj_value->setText(QStringLiteral("1.2.3")); // neither typing nor a paste can give it
    QTest::keyClick(Edttj_value, Qt::Key_Return);
    test::expectMessages(script, {{"输入的不是货币型数据！请检查。\n小数点只能有一个。", "提示", ui::Icon::Error}});
    EXPECT_EQ(focused(), Edttj_value);

    Edttj_value->setText(QStringLiteral("5000")); // the box cannot be left with the bad amount
    script.messages.clear();
    // With no field chosen, search refuses, and focus goes to the field list.
    choose("");
    BtnSearch->click();
    test::expectMessages(script, {{"请选择搜索字段！", "提示", ui::Icon::Information}});
    EXPECT_EQ(focused(), Cmbfield);

    EXPECT_EQ(listSql(), shownSql);
    EXPECT_EQ(listed(), (QStringList{"A", "D"}));
}

// Moving focus to the button is how the box is left. Blank text becomes "0" silently. "12元" raises
// a message naming the bad character, while focus and text stay in the box.
TEST_F(SearchBarTest, LeavingTheAmountFillsAnEmptyBoxAndRefusesOtherText)
{
    choose("合同金额");
    Edttj_value->setText(QStringLiteral("  "));
    BtnSearch->setFocus();
    EXPECT_EQ(Edttj_value->text(), QStringLiteral("0"));
    EXPECT_TRUE(script.messages.isEmpty());

    Edttj_value->setFocus();
    Edttj_value->setText(QStringLiteral("12元"));
    BtnSearch->setFocus();
    test::expectMessages(script,
                         {{"输入的不是货币型数据！请检查。\n“元”不是数字、小数点或负号。", "提示", ui::Icon::Error}});
    EXPECT_EQ(focused(), Edttj_value);
    EXPECT_EQ(Edttj_value->text(), QStringLiteral("12元"));
}

// The list has 33 items, with the empty one first. The hint is checked only for the keyword panel,
// since it is the keyword box's tooltip. Both party fields share one hint, the archived field
// sends focus straight to the search button, and the empty field shows the keyword panel.
TEST_F(SearchBarTest, ChoosingAFieldShowsItsPanelFocusAndHint)
{
    struct Case
    {
        const char *field;
        QWidget *panel;
        QWidget *focus;
        const char *hint;
    };
    ASSERT_EQ(Cmbfield->count(), 33);
    EXPECT_EQ(Cmbfield->itemText(0), QString());
    EXPECT_EQ(Cmbfield->itemText(32), QStringLiteral("备注"));
    const Case cases[] = {
        {"业务员", Pel_Edt, Edtsearch, "输入业务员的姓名首拼快速定位"},
        {"责任人", Pel_Edt, Edtsearch, "输入责任人的姓名首拼快速定位"},
        {"责任部门", Pel_Edt, Edtsearch, "输入责任部门的首拼快速定位"},
        {"所属项目", Pel_Edt, Edtsearch, "输入所属项目的首拼快速定位"},
        {"合同分类", Pel_Edt, Edtsearch, "输入合同分类的首拼快速定位"},
        {"合同甲方", Pel_Edt, Edtsearch, "输入合同单位的首拼快速定位"},
        {"合同乙方", Pel_Edt, Edtsearch, "输入合同单位的首拼快速定位"},
        {"合同名称", Pel_Edt, Edtsearch, ""},
        {"合同金额", Pel_Number, Edttj_value, ""},
        {"签订日期", Pel_Date, DT_Date1->lineEdit(), ""},
        {"修改日期", Pel_Date, DT_Date1->lineEdit(), ""},
        {"合同是否归档", Pel_sfgd, BtnSearch, ""},
        {"", Pel_Edt, Edtsearch, ""},
    };
    for (const Case &c : cases) {
        // Focus starts on the field list each time, so the focus seen afterwards comes from the
        // choice alone.
        Cmbfield->setFocus();
        choose(c.field);
        EXPECT_EQ(panels->currentWidget(), c.panel) << c.field;
        EXPECT_EQ(focused(), c.focus) << c.field;
        if (c.panel == Pel_Edt) {
            EXPECT_EQ(Edtsearch->toolTip(), QString::fromUtf8(c.hint)) << c.field;
        }
    }
}

// Typed keyword and amount survive field changes. The date boxes go back to 30 days ago through
// today, and the archived list goes back to 已归档, even when the same field is chosen again.
TEST_F(SearchBarTest, AFieldChangeResetsDatesAndArchivedStateButKeepsTypedCriteria)
{
    choose("合同名称");
    Edtsearch->setText(QStringLiteral("采购"));
    choose("合同编号");
    EXPECT_EQ(Edtsearch->text(), QStringLiteral("采购"));

    choose("合同金额");
    Cmbtj->setCurrentText(QStringLiteral(">="));
    Edttj_value->setText(QStringLiteral("88"));
    choose("合同名称");
    choose("合同金额");
    EXPECT_EQ(Cmbtj->currentText(), QStringLiteral(">="));
    EXPECT_EQ(Edttj_value->text(), QStringLiteral("88"));

    choose("开始日期");
    DT_Date1->setDate({2020, 1, 1});
    DT_Date2->setDate({2020, 2, 1});
    choose("结束日期");
    EXPECT_EQ(DT_Date1->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(DT_Date2->date(), QDate::currentDate());

    choose("合同是否归档");
    Cmbsfgd->setCurrentText(QStringLiteral("未归档"));
    choose("合同名称");
    choose("合同是否归档");
    EXPECT_EQ(Cmbsfgd->currentText(), QStringLiteral("已归档"));
}

// Each lookup table gets one row with initials. Leaving the box replaces typed initials with the
// full name, and a prefix such as "bjwl" of BJWLGS is enough. Unknown text, text with a quote and
// fields without a lookup keep the text as typed, with no message.
TEST_F(SearchBarTest, LeavingTheKeywordCompletesInitialsForTheLookUpFieldsOnly)
{
    exec(QStringLiteral("insert into ywyset(ywy, pyjm) values ('王五', 'WW')"));
    exec(QStringLiteral("insert into zrrset(zrr, pyjm) values ('张三', 'ZS')"));
    exec(QStringLiteral("insert into departset(departname, pyjm) values ('采购部', 'CGB')"));
    exec(QStringLiteral("insert into xmgl(id, pid, xm_name, pyjm) values (2, 1, '新厂房', 'XCF')"));
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name, pyjm) values (2, 1, '采购类', 'CGL')"));
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm) values ('0001', '北京物流公司', 'BJWLGS')"));
    struct Case
    {
        const char *field;
        const char *typed;
        const char *left;
    };
    const Case cases[] = {
        {"业务员", "ww", "王五"},
        {"责任人", "zs", "张三"},
        {"责任部门", "cgb", "采购部"},
        {"所属项目", "xcf", "新厂房"},
        {"合同分类", "cgl", "采购类"},
        {"合同甲方", "bjwl", "北京物流公司"},
        {"合同乙方", "bjwl", "北京物流公司"},
        {"责任人", "无此人", "无此人"},
        {"责任人", "z's", "z's"},
        {"合同名称", "zs", "zs"},
        {"甲方负责人", "zs", "zs"},
    };
    for (const Case &c : cases) {
        choose(c.field);
        typeKeyword(QString::fromUtf8(c.typed));
        // Moving focus to the field list is the leave that triggers completion.
        Cmbfield->setFocus();
        EXPECT_EQ(Edtsearch->text(), QString::fromUtf8(c.left)) << c.field << " " << c.typed;
    }
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join('|').toStdString();
}

// Return searches "zs" as typed, which only E's '外聘zs' contains, and the text is not completed.
// The mouse click moves focus to the button, so the box completes to 张三 before the search.
// Contained matching then gives A (张三) and D (张三丰).
TEST_F(SearchBarTest, EnterSearchesTheInitialsAsTypedAndAClickSearchesTheCompletedName)
{
    exec(QStringLiteral("insert into zrrset(zrr, pyjm) values ('张三', 'ZS')"));
    exec(QStringLiteral("insert into pactinfo(htbh, zrr) values ('E', '外聘zs')"));
    choose("责任人");
    typeKeyword(QStringLiteral("zs"));
    QTest::keyClick(Edtsearch, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"E"});
    EXPECT_EQ(Edtsearch->text(), QStringLiteral("zs"));

    QTest::mouseClick(BtnSearch, Qt::LeftButton);
    EXPECT_EQ(Edtsearch->text(), QStringLiteral("张三"));
    EXPECT_EQ(listed(), (QStringList{"A", "D"}));
}

TEST_F(SearchBarTest, KeysOfTheAmountAndDateBoxes)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htje) values ('E', 4999.5)"));
    choose("合同金额");
    Cmbtj->setCurrentText(QStringLiteral(">"));
    Edttj_value->clear();
    // Only digits and the single point survive typing here, which leaves "4999.9". Backspace then
    // makes it "4999.", searched as more than 4999, which gives A, B, C and E (4999.5) but not D.
    QTest::keyClicks(Edttj_value, QStringLiteral("4a9-9 9.x9+"));
    EXPECT_EQ(Edttj_value->text(), QStringLiteral("4999.9"));
    QTest::keyClick(Edttj_value, Qt::Key_Backspace);
    QTest::keyClick(Edttj_value, Qt::Key_Return);
    EXPECT_EQ(Edttj_value->text(), QStringLiteral("4999."));
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "E"})); // more than 4999, not 4999.9

    choose("开始日期");
    DT_Date1->setDate({2024, 3, 31});
    DT_Date2->setDate({2024, 4, 30});
    // Return in the first date box only moves focus to the second, and the list stays as it was.
    // Return in the second searches 03-31 to 04-30, giving B on the 31st and D on April 1.
    QTest::keyClick(DT_Date1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(focused(), DT_Date2->lineEdit());
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "E"}));
    QTest::keyClick(DT_Date2->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"B", "D"}));
}

// The bad month is refused with a message naming the field and the text. Focus goes to that box
// and the query stays unchanged. Slash and compact forms are then accepted and rewritten as
// year-month-day, so 03-01 alone lists only A.
TEST_F(SearchBarTest, ADateRangeTakesTypedFormsAndRefusesTextThatIsNoDate)
{
    choose("开始日期");
    const QString before = listSql();
    DT_Date1->setText(QStringLiteral("2024-13-01"));
    QTest::keyClick(DT_Date2->lineEdit(), Qt::Key_Return); // Enter in the second box searches
    test::expectMessages(script,
                         {{QStringLiteral("开始日期（起）中的“2024-13-01”不是有效的日期！请按“年-月-日”填写，例如 "
                                          "2026-12-31。"),
                           QStringLiteral("提示"), ui::Icon::Warning}});
    EXPECT_EQ(focused(), DT_Date1->lineEdit());
    EXPECT_EQ(listSql(), before);
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "D"}));

    script.messages.clear();
    DT_Date1->setText(QStringLiteral("2024/3/1"));
    DT_Date2->setText(QStringLiteral("20240301"));
    BtnSearch->click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(DT_Date1->text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(listed(), QStringList{"A"});
}

TEST_F(SearchBarTest, AClickIntoTheKeywordSelectsItAll)
{
    choose("合同名称");
    Edtsearch->setText(QStringLiteral("采购合同"));
    // Both clicks must select the whole text, not only the first one.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(Edtsearch, Qt::LeftButton, {}, QPoint(4, Edtsearch->height() / 2));
        // Lets any work queued by the click run before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(Edtsearch->selectedText(), QStringLiteral("采购合同")) << click;
    }
}

TEST_F(SearchBarTest, ASearchReplacesTheListAndShowAllResetsTheBar)
{
    // The filter is preset so the tests can show that a bar search keeps it and show-all empties
    // it.
    ContractSearchFilter = QStringLiteral("htje>0");
    choose("开始日期");
    DT_Date1->setDate({2024, 3, 1});
    DT_Date2->setDate({2024, 3, 1});
    BtnSearch->click();
    EXPECT_EQ(listed(), QStringList{"A"});
    EXPECT_EQ(ContractSearchFilter, QStringLiteral("htje>0"));

    choose("责任人");
    Edtsearch->setText(QStringLiteral("李四"));
    BtnSearch->click();
    EXPECT_EQ(listed(), QStringList{"B"});

    test::child<ui::DataGrid>(main.get(), "DBGridEh1")->setFocus();
    // Show-all resets the field to the empty item, shows the keyword panel, empties the text and
    // its hint, and clears the filter. Focus stays on the grid.
    BtnAll->click();
    EXPECT_EQ(focused(), test::child<ui::DataGrid>(main.get(), "DBGridEh1")); // emptying the field is no choice of a field
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(Cmbfield->currentIndex(), 0);
    EXPECT_EQ(panels->currentWidget(), Pel_Edt);
    EXPECT_TRUE(Edtsearch->text().isEmpty());
    EXPECT_TRUE(Edtsearch->toolTip().isEmpty());
    EXPECT_TRUE(ContractSearchFilter.isEmpty());

    // After the reset, a search is refused because no field is chosen.
    BtnSearch->click();
    test::expectMessages(script, {{"请选择搜索字段！", "提示", ui::Icon::Information}});
}
