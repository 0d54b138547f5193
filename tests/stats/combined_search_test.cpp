// The combined search over the register: it narrows the main contract list until the
// main window's refresh, and the detail tabs follow the list.
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "register/detail_tabs.h"
#include "register/search_bar.h"
#include "stats/criteria_dialog.h"
#include "support/loaded_rows.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

// Sets a criterion by its object name: a line edit takes the text directly; otherwise the name is
// looked up as a combo box and its current text is set. One helper therefore serves typed criteria
// such as Edthtmc and picked ones such as Cmbsflx.
void type(CriteriaDialog *d, const char *box, const char *text)
{
    if (auto *edit = d->findChild<QLineEdit *>(QLatin1String(box)))
        edit->setText(QString::fromUtf8(text));
    else
        d->findChild<QComboBox *>(QLatin1String(box))->setCurrentText(QString::fromUtf8(text));
}

class CombinedSearchTest : public test::MainWindowTest
{
protected:
    // HT-3 ends today and HT-1 30 days ago, HT-2 31 days ago; only HT-2 is archived.
    void seed() override
    {
        // End dates are counted back from today so the thirty-day case has a fixed edge. HT-1 at
        // 30 days falls inside it, HT-2 at 31 days falls outside, and HT-4's empty date never
        // matches.
        const QDate today = QDate::currentDate();
        const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
        // The doubled quote in the SQL literal stores a single quote in HT-1's name, which
        // QuoteFound searches for. The percent sign gives the first test a literal percent to
        // match.
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, sfklx, htsfgd, end_date) values "
                            "('HT-1', '办公楼''工程 100%%', '收款', 0, '%1'),"
                            "('HT-2', '设备采购 1000', '付款', 1, '%2'),"
                            "('HT-3', '道路工程', '收款', 0, '%3'), ('HT-4', '无结束日期', '付款', 0, '')")
                 .arg(day(today.addDays(-30)), day(today.addDays(-31)), day(today)));
        // Each of the first two contracts gets one payment row, so the payment grid shows which
        // contract the detail tabs currently follow.
        exec(QStringLiteral("insert into sfkjl(htbh, sfbh) values ('HT-1', 'SF-1'), ('HT-2', 'SF-2')"));
    }
    // The numbers are sorted so the comparisons do not depend on the order the filtered query
    // returns rows in.
    QStringList listed() const
    {
        QStringList numbers = test::loadedColumn(DM->UniQry1, QStringLiteral("htbh"));
        numbers.sort();
        return numbers;
    }
    // The modal handler is queued before the click because the combined-search button opens the
    // criteria dialog modally and returns only after SearchBtn closes it. The list is read after
    // that return.
    QStringList search(const std::function<void(CriteriaDialog *)> &fill)
    {
        script.onModal([fill](QDialog *d) {
            fill(static_cast<CriteriaDialog *>(d));
            test::child<QPushButton>(d, "SearchBtn")->click();
        });
        main->findChild<QPushButton *>(QStringLiteral("Btnzuhe_search"))->click();
        return listed();
    }
};

TEST_F(CombinedSearchTest, FiltersTheRegisterUntilRefreshAndTheDetailTabsFollow)
{
    EXPECT_EQ(search([](CriteriaDialog *d) {
                  EXPECT_EQ(d->windowTitle(), QStringLiteral("合同组合查找"));
                  type(d, "Edthtmc", "100%");
              }),
              QStringList{"HT-1"});
    EXPECT_EQ(script.modalsOpened, QStringList{"frmhtzhsearch"});
    // The typed percent sign is escaped with a backslash and an escape clause, so it matches only
    // a literal percent, while the surrounding % signs keep the match fuzzy. Only HT-1's name
    // contains "100%".
    EXPECT_EQ(ContractSearchFilter, QStringLiteral("htmc like '%100\\%%' escape '\\'"));
    // The payment grid's data set is fetched once and read again after the second search. The
    // detail tabs therefore refresh this same data set in place.
    const db::DataSet *payments = test::child<ui::DataGrid>(detailTabs(), "DBGridEh_Sfkjl")->dataSet();
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->recordCount(), 1);
    EXPECT_EQ(payments->value(0, payments->fieldIndex(QStringLiteral("sfbh"))).toString(), QStringLiteral("SF-1"));

    EXPECT_EQ(search([](CriteriaDialog *d) {
                  type(d, "Edthtmc", "设备采购 1000");
                  test::child<QRadioButton>(d, "Opt2")->setChecked(true);
              }),
              QStringList{"HT-2"});
    EXPECT_EQ(payments->value(0, payments->fieldIndex(QStringLiteral("sfbh"))).toString(), QStringLiteral("SF-2"));

    // Refreshing the main window drops the combined filter and lists all four contracts again.
    main->findChild<QAction *>(QStringLiteral("pop_Refresh"))->trigger();
    EXPECT_TRUE(ContractSearchFilter.isEmpty());
    EXPECT_EQ(listed(), (QStringList{"HT-1", "HT-2", "HT-3", "HT-4"}));
}

// One parametrised search: what to fill in, the contracts expected, and the exact filter text. A
// null filter means the filter contains today's dates and is not compared.
struct SearchCase
{
    const char *name;
    std::function<void(CriteriaDialog *)> fill;
    QStringList listed;
    const char *filter;
};

// Without this, gtest would print the struct's raw bytes in failure messages; the case name is
// printed instead.
void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.name; }

class CombinedSearchCaseTest : public CombinedSearchTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(CombinedSearchCaseTest, ListsTheMatchingContracts)
{
    EXPECT_EQ(search(GetParam().fill), GetParam().listed);
    if (GetParam().filter) { // else the dates of today
        EXPECT_EQ(ContractSearchFilter, QString::fromUtf8(GetParam().filter));
    }
    // No case may raise a message box, including the empty and no-match cases.
    EXPECT_TRUE(script.messages.isEmpty());
}

// NothingFilled yields htbh like '%%', which matches every row. Index 2 of Cmbsfgd adds htsfgd=0,
// which drops only the archived HT-2. The quote is doubled inside the filter. Receive/pay is
// compared with '=', so the single character 收 matches neither 收款 nor 付款. The end-date check keeps
// HT-1 and HT-3.
INSTANTIATE_TEST_SUITE_P(
    Criteria, CombinedSearchCaseTest,
    ::testing::Values(
        SearchCase{"NothingFilled", [](CriteriaDialog *) {}, {"HT-1", "HT-2", "HT-3", "HT-4"}, "htbh like '%%'"},
        SearchCase{"OnlyNotArchived",
                   [](CriteriaDialog *d) { d->findChild<QComboBox *>(QStringLiteral("Cmbsfgd"))->setCurrentIndex(2); },
                   {"HT-1", "HT-3", "HT-4"},
                   "htbh like '%%' and htsfgd=0"},
        SearchCase{"QuoteFound", [](CriteriaDialog *d) { type(d, "Edthtmc", "楼'工"); }, {"HT-1"}, "htmc like '%楼''工%' escape '\\'"},
        SearchCase{"ReceivePayIsExactEvenWhenFuzzy", [](CriteriaDialog *d) { type(d, "Cmbsflx", "收"); }, {}, "sfklx='收'"},
        SearchCase{"EndDateInTheLastThirtyDays",
                   [](CriteriaDialog *d) { d->findChild<QCheckBox *>(QStringLiteral("Check_htjsrq"))->setChecked(true); },
                   {"HT-1", "HT-3"},
                   nullptr}),
    [](const ::testing::TestParamInfo<SearchCase> &paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
