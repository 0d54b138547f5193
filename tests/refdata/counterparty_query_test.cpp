/*
 * Tests the counterparty query in two ways. First, counterpartyQuerySql is run straight against
 * rows whose values differ only slightly from one another. Then the search dialog is driven
 * through the list window, and the rows loaded into DM->UniQuery7 are checked. Together they cover
 * fuzzy against exact matching, trimming, blank criteria, quotes, LIKE pattern characters, and the
 * category box's lookup by initials.
 */
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/store/counterparty_query.h"
#include "refdata/wldwzl.h"
#include "refdata/wldwzl_search.h"
#include "support/expected_messages.h"
#include "support/loaded_rows.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// The query's statement run on counterparties whose values sit next to one another, so
// a condition that is too loose or too strict finds the wrong ones.
class CounterpartyConditionTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // Near misses: 0001 against 00011 for exact codes, '5%_9', '5%' and '5a9x' for pattern
        // characters, and O'Neil against ONeil for quotes.
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, flmc, lxr, yhzh) values "
                            "('0001', '北京物流公司', '物流', '张三', '5%_9'), "
                            "('0002', '上海物流公司', '物流', '李四', '5%'), "
                            "('00011', '天津制造厂', '物流', '张五', '5a9x'), "
                            "('A''1', 'O''Neil 贸易', '制造', '王六', ''), "
                            "('0005', 'ONeil', '制造', '', '')"));
    }
    // Wrapped as a subquery so the result is ordered by dwbh whatever order the statement itself
    // uses.
    static QStringList found(const QVector<CounterpartyCriterion> &criteria, bool fuzzy)
    {
        return selectColumn(QStringLiteral("select dwbh from (") + counterpartyQuerySql(criteria, fuzzy)
                            + QStringLiteral(") order by dwbh"));
    }
};

TEST_F(CounterpartyConditionTest, TheQueryFindsWhatEveryCriterionTypedHolds)
{
    struct Case
    {
        const char *label;
        QVector<CounterpartyCriterion> criteria;
        bool fuzzy;
        QStringList found;
    };
    // Blank or empty criteria are dropped, so "nothing typed" finds all five rows. Fuzzy is a
    // substring match, exact a whole-value match. "5%_" finds only 0001: if % and _ acted as
    // wildcards, 5a9x would match too, since 5, then any run, then one character fits it. The
    // "O'Neil" case shows the quote is kept, not stripped, because ONeil is not found.
    const Case cases[] = {
        {"nothing typed", {{"dwbh", ""}, {"dwmc", "   "}}, true, {"0001", "00011", "0002", "0005", "A'1"}},
        {"one, fuzzy and trimmed", {{"dwbh", ""}, {"dwmc", " 物流 "}}, true, {"0001", "0002"}},
        {"two, fuzzy: both hold", {{"dwmc", "物流"}, {"lxr", "张"}}, true, {"0001"}},
        {"two, exact", {{"dwbh", "0001"}, {"flmc", "物流"}}, false, {"0001"}},
        {"a quote, fuzzy", {{"dwmc", "O'Neil"}}, true, {"A'1"}},
        {"a quote, exact", {{"dwbh", "A'1"}}, false, {"A'1"}},
        {"percent and underscore match themselves", {{"yhzh", "5%_"}}, true, {"0001"}},
        {"a percent, exact", {{"yhzh", "5%"}}, false, {"0002"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(found(c.criteria, c.fuzzy), c.found);
    }
}

class CounterpartyQueryTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        exec(QStringLiteral(
            "insert into dwfl(id, pid, fl_name, pyjm) values (2, 1, '物流', 'WL'), (3, 1, '制造', 'ZZ')"));
        const QStringList rows{
            "('0001', '北京物流公司', '物流', '张三', '13800000001')",
            "('0002', '上海物流公司', '物流', '李四', '13800000002')",
            "('00011', '天津制造厂', '制造', '张五', '13800000003')",
            "('0004', '百分之百_100%', '', '王六', '')",
        };
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, flmc, lxr, mobile) values ") + rows.join(','));
        // A new list window per test; TearDown destroys it before the base fixture's teardown
        // runs.
        window = std::make_unique<Tfrmwldwzl>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        test::DatabaseTest::TearDown();
    }

    // Opens the query from the list window and lets the driver fill it in.
    void query(const std::function<void(Tfrmwldwzl_search &)> &fill)
    {
        // The dialog is modal, so the script fills it and clicks search from inside its loop, and
        // query returns once the dialog has closed.
        script.onModal([&](QDialog *d) {
            auto &dialog = *static_cast<Tfrmwldwzl_search *>(d);
            fill(dialog);
            test::child<QPushButton>(&dialog, "BtnSearch")->click();
        });
        test::child<QToolButton>(window.get(), "TBtnSearch")->click();
    }

    static QStringList listedCodes() { return test::loadedColumn(DM->UniQuery7, QStringLiteral("dwbh")); }

    test::UiScript script;
    std::unique_ptr<Tfrmwldwzl> window;
};

TEST_F(CounterpartyQueryTest, FuzzyIsTheDefaultAndEveryCriterionMustHold)
{
    query([](Tfrmwldwzl_search &d) {
        // Opt1 is checked when the dialog opens, which the test name calls fuzzy.
        EXPECT_TRUE(test::child<QRadioButton>(&d, "Opt1")->isChecked());
        test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("物流"));
        // The padded text is trimmed. Both conditions must hold: 00011 has a contact named 张五 but
        // its name lacks 物流.
        test::child<QLineEdit>(&d, "Edtlxr")->setText(QStringLiteral(" 张 "));
    });
    EXPECT_EQ(listedCodes(), QStringList{"0001"});
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CounterpartyQueryTest, ExactMatchesTheWholeValue)
{
    query([](Tfrmwldwzl_search &d) {
        test::child<QRadioButton>(&d, "Opt2")->setChecked(true);
        test::child<QLineEdit>(&d, "Edtdwbh")->setText(QStringLiteral("0001"));
    });
    EXPECT_EQ(listedCodes(), QStringList{"0001"});
    // A fresh dialog is back on the default option, so 0001 now also matches 00011 as a substring.
    query([](Tfrmwldwzl_search &d) { test::child<QLineEdit>(&d, "Edtdwbh")->setText(QStringLiteral("0001")); });
    EXPECT_EQ(listedCodes(), (QStringList{"0001", "00011"}));
}

TEST_F(CounterpartyQueryTest, NoCriterionListsEveryCounterparty)
{
    query([](Tfrmwldwzl_search &) {});
    EXPECT_EQ(listedCodes(), (QStringList{"0001", "0002", "00011", "0004"}));
}

TEST_F(CounterpartyQueryTest, QuotesAndPatternCharactersAreSearchedForAsTyped)
{
    // A trailing quote raises no message and simply matches nothing.
    query([](Tfrmwldwzl_search &d) { test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("北京'")); });
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(listedCodes(), QStringList());
    // % and _ are searched for literally and occur only in 0004's name.
    query([](Tfrmwldwzl_search &d) { test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("%")); });
    EXPECT_EQ(listedCodes(), QStringList{"0004"});
    query([](Tfrmwldwzl_search &d) { test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("_")); });
    EXPECT_EQ(listedCodes(), QStringList{"0004"});
}

TEST_F(CounterpartyQueryTest, TheCategoryBoxOffersEveryCategoryButTheRootAndFindsByInitials)
{
    query([](Tfrmwldwzl_search &d) {
        QStringList items;
        for (int i = 0; i < test::child<QComboBox>(&d, "Edtdwfl")->count(); ++i)
            items.append(test::child<QComboBox>(&d, "Edtdwfl")->itemText(i));
        // Lists just the two categories seeded in SetUp, and the box starts empty.
        EXPECT_EQ(items, (QStringList{"物流", "制造"}));
        EXPECT_EQ(test::child<QComboBox>(&d, "Edtdwfl")->currentText(), QString());
        // Typing the initials "zz" and then leaving the box picks the category whose pyjm is ZZ.
        test::child<QComboBox>(&d, "Edtdwfl")->setEditText(QStringLiteral("zz"));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(test::child<QComboBox>(&d, "Edtdwfl"), &leave); // leaving the box looks the initials up
        EXPECT_EQ(test::child<QComboBox>(&d, "Edtdwfl")->currentText(), QStringLiteral("制造"));
        // Exact match on the chosen category finds only 00011.
        test::child<QRadioButton>(&d, "Opt2")->setChecked(true);
    });
    EXPECT_EQ(listedCodes(), QStringList{"00011"});
}

} // namespace
