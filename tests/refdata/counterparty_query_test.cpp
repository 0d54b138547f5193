#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/store/counterparty_query.h"
#include "refdata/wldwzl.h"
#include "refdata/wldwzl_search.h"
#include "support/expected_messages.h"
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

struct ConditionCase
{
    const char *label;
    QVector<CounterpartyCriterion> criteria;
    bool fuzzy;
    const char *sql;
};

void PrintTo(const ConditionCase &c, std::ostream *os) { *os << c.label; }

class CounterpartyConditionTest : public ::testing::TestWithParam<ConditionCase>
{
};

TEST_P(CounterpartyConditionTest, BuildsTheStatement)
{
    EXPECT_EQ(counterpartyQuerySql(GetParam().criteria, GetParam().fuzzy), QString::fromUtf8(GetParam().sql));
}

const ConditionCase ConditionCases[] = {
    {"NothingTyped", {{"dwbh", ""}, {"dwmc", "   "}}, true, "select * from wldwzl"},
    {"FuzzyOne", {{"dwbh", ""}, {"dwmc", " 物流 "}}, true, R"(select * from wldwzl where dwmc like '%物流%' escape '\')"},
    {"FuzzyTwo",
     {{"dwmc", "物流"}, {"lxr", "张"}},
     true,
     R"(select * from wldwzl where dwmc like '%物流%' escape '\' and lxr like '%张%' escape '\')"},
    {"ExactTwo", {{"dwbh", "0001"}, {"flmc", "物流"}}, false, "select * from wldwzl where dwbh='0001' and flmc='物流'"},
    {"FuzzyQuote", {{"dwmc", "O'Neil"}}, true, R"(select * from wldwzl where dwmc like '%O''Neil%' escape '\')"},
    {"ExactQuote", {{"dwbh", "A'1"}}, false, "select * from wldwzl where dwbh='A''1'"},
    {"FuzzyPercentAndUnderscore",
     {{"yhzh", "5%_"}},
     true,
     R"(select * from wldwzl where yhzh like '%5\%\_%' escape '\')"},
    {"ExactPercent", {{"yhzh", "5%"}}, false, "select * from wldwzl where yhzh='5%'"},
};

INSTANTIATE_TEST_SUITE_P(Conditions, CounterpartyConditionTest, ::testing::ValuesIn(ConditionCases),
                         [](const ::testing::TestParamInfo<ConditionCase> &paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

class CounterpartyQueryTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        exec(QStringLiteral("insert into dwfl(id, pid, fl_name, pyjm) values (2, 1, '物流', 'WL'), (3, 1, '制造', 'ZZ')"));
        const QStringList rows{
            "('0001', '北京物流公司', '物流', '张三', '13800000001')",
            "('0002', '上海物流公司', '物流', '李四', '13800000002')",
            "('00011', '天津制造厂', '制造', '张五', '13800000003')",
            "('0004', '百分之百_100%', '', '王六', '')",
        };
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, flmc, lxr, mobile) values ") + rows.join(','));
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
        script.onModal([&](QDialog *d) {
            auto &dialog = *static_cast<Tfrmwldwzl_search *>(d);
            fill(dialog);
            test::child<QPushButton>(&dialog, "BtnSearch")->click();
        });
        test::child<QToolButton>(window.get(), "TBtnSearch")->click();
    }

    static QStringList listedCodes()
    {
        QStringList codes;
        const db::Query &list = DM->UniQuery7;
        for (int row = 0; row < list.recordCount(); ++row)
            codes.append(list.value(row, list.fieldIndex(QStringLiteral("dwbh"))).toString());
        return codes;
    }

    test::UiScript script;
    std::unique_ptr<Tfrmwldwzl> window;
};

TEST_F(CounterpartyQueryTest, FuzzyIsTheDefaultAndEveryCriterionMustHold)
{
    query([](Tfrmwldwzl_search &d) {
        EXPECT_TRUE(test::child<QRadioButton>(&d, "Opt1")->isChecked());
        test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("物流"));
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
    query([](Tfrmwldwzl_search &d) { test::child<QLineEdit>(&d, "Edtdwmc")->setText(QStringLiteral("北京'")); });
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(listedCodes(), QStringList());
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
        EXPECT_EQ(items, (QStringList{"物流", "制造"}));
        EXPECT_EQ(test::child<QComboBox>(&d, "Edtdwfl")->currentText(), QString());
        test::child<QComboBox>(&d, "Edtdwfl")->setEditText(QStringLiteral("zz"));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(test::child<QComboBox>(&d, "Edtdwfl"), &leave); // leaving the box looks the initials up
        EXPECT_EQ(test::child<QComboBox>(&d, "Edtdwfl")->currentText(), QStringLiteral("制造"));
        test::child<QRadioButton>(&d, "Opt2")->setChecked(true);
    });
    EXPECT_EQ(listedCodes(), QStringList{"00011"});
}

} // namespace
