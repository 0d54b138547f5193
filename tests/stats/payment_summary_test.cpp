/*
 * Checks the three payment summary windows against a small register worked out by hand, and checks
 * the menu commands that open the statistics windows. seedContracts fills pactinfo and sfkjl
 * before a window opens, because the window loads its rows when it opens. Each PaymentSummaryTest
 * case opens one summary and turns DM->UniQuery into sorted text lines with loadedRows. It
 * compares them with the case's expected lines for all rows, for each radio choice and for a
 * signing-date search. SummaryCommandTest triggers each menu action on the main window and closes
 * the modal it opens. It then clears the operator's right and expects a refusal instead of a
 * window.
 */
#include "app/vmdata.h"
#include "platform/db/money.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "stats/criteria_dialog.h"
#include "stats/payment_summaries.h"
#include "stats/result_window_fixture.h"
#include "support/expected_messages.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

// Five contracts, figures worked out by hand below:
//   HT-1 办公楼工程 工程 1000.00 收款 甲公司/乙公司 张三 2024-03-01: paid 300.00 + 200.00, invoiced 500.00 + 0.00
//   HT-2 办公楼工程 工程  600.00 收款 甲公司/乙公司 张三 2024-09-09: paid 100.00, invoice amount missing (NULL)
//   HT-3 设备采购   采购 2500.50 付款 甲公司/丙公司 李四 2024-05-10: paid 1000.25 + 500.10, invoiced 1200.35 + 0.15
//   HT-4 无付款     工程  300.00 收款 甲公司/乙公司 张三 2024-02-02: no payments, so in no summary
//   HT-5 道路工程   工程 1000.00 收款 甲公司/乙公司 张三 2023-07-01: paid 800.00, invoiced 800.00
// HT-1 and HT-2 share name and category but are two contracts. HT-1, HT-2 and HT-5
// share parties, salesperson and category, with amounts 1000.00, 600.00 and 1000.00:
// one row of the other two summaries, whose amount is the three contracts' 2600.00.
void seedContracts(const std::function<void(const QString &)> &exec)
{
    // HT-4 gets no sfkjl rows, so it appears in no summary row or footer.
    exec(QStringLiteral(
        "insert into pactinfo(htbh, htmc, htfl, htje, sfklx, money_type, htjf, htyf, ywy, htqdrq) values "
        "('HT-1', '办公楼工程', '工程', 1000, '收款', '人民币', '甲公司', '乙公司', '张三', '2024-03-01'),"
        "('HT-2', '办公楼工程', '工程', 600, '收款', '人民币', '甲公司', '乙公司', '张三', '2024-09-09'),"
        "('HT-3', '设备采购', '采购', 2500.50, '付款', '人民币', '甲公司', '丙公司', '李四', '2024-05-10'),"
        "('HT-4', '无付款', '工程', 300, '收款', '人民币', '甲公司', '乙公司', '张三', '2024-02-02'),"
        "('HT-5', '道路工程', '工程', 1000, '收款', '人民币', '甲公司', '乙公司', '张三', '2023-07-01')"));
    // HT-2's NULL invoice amount is counted as 0, which is why Ht2 shows invoiced 0.00 and not
    // invoiced 600.00.
    exec(QStringLiteral("insert into sfkjl(htbh, sjje, fpje) values ('HT-1', 300.00, 500.00), ('HT-1', 200.00, 0),"
                        "('HT-2', 100.00, NULL), ('HT-3', 1000.25, 1200.35), ('HT-3', 500.10, 0.15),"
                        "('HT-5', 800.00, 800.00)"));
}

// Each loaded row as its key and its five amounts, sorted.
QStringList loadedRows(const QStringList &keyFields)
{
    // Reads the window's loaded query, not the grid's cells.
    const db::Query &rows = DM->UniQuery;
    QStringList lines;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        for (const QString &field : keyFields)
            cells.append(rows.value(row, rows.fieldIndex(field)).toString());
        // Each amount passes through Money::fromDouble and format, so values compare as the
        // two-decimal text used in the Ht constants.
        for (const char *amount : {"htje", "sjzje", "sqje", "fpzje", "wkpje"})
            cells.append(db::Money::fromDouble(rows.value(row, rows.fieldIndex(QLatin1String(amount))).toDouble()).format());
        lines.append(cells.join(QLatin1Char('|')));
    }
    // Sorting makes the comparison independent of query order; sorted() applies the same order to
    // the expected lines.
    lines.sort();
    return lines;
}

QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

struct SummaryCase
{
    const char *name;
    PaymentSummary summary;
    // The fields whose values start each line, in this order, before the five amounts.
    QStringList keyFields;
    QStringList allRows; // amount|paid|owed|invoiced|not invoiced after the key
    // The rows after the first radio choice, which drops HT-3, the only 付款 contract.
    QStringList receiptRows;
    QStringList signedIn2024H1; // searched by signing date 2024-01-01 to 2024-06-30: HT-1 and HT-3
};

void PrintTo(const SummaryCase &c, std::ostream *os) { *os << c.name; }

// Paid is 300.00 + 200.00 = 500.00, owed is 1000.00 - 500.00 = 500.00, invoiced is 500.00 + 0.00 =
// 500.00, and not invoiced is 500.00.
const QString Ht1 = QStringLiteral("1000.00|500.00|500.00|500.00|500.00");
const QString Ht2 = QStringLiteral("600.00|100.00|500.00|0.00|600.00");
const QString Ht3 = QStringLiteral("2500.50|1500.35|1000.15|1200.50|1300.00");
const QString Ht5 = QStringLiteral("1000.00|800.00|200.00|800.00|200.00");
// Column by column, the sums of HT-1, HT-2 and HT-5: 1000 + 600 + 1000 = 2600.00, paid 500 + 100 +
// 800 = 1400.00, owed 1200.00, invoiced 500 + 0 + 800 = 1300.00 and not invoiced 1300.00.
const QString Ht125 = QStringLiteral("2600.00|1400.00|1200.00|1300.00|1300.00");

// In the search lines of the two grouped summaries, the shared group carries HT-1's figures alone.
// The search drops HT-2 and HT-5 before grouping instead of filtering groups afterwards.
const SummaryCase Cases[] = {
    {"ByContract",
     PaymentSummary::ByContract,
     {"htbh", "htmc", "htfl"},
     {"HT-1|办公楼工程|工程|" + Ht1, "HT-2|办公楼工程|工程|" + Ht2, "HT-3|设备采购|采购|" + Ht3, "HT-5|道路工程|工程|" + Ht5},
     {"HT-1|办公楼工程|工程|" + Ht1, "HT-2|办公楼工程|工程|" + Ht2, "HT-5|道路工程|工程|" + Ht5},
     {"HT-1|办公楼工程|工程|" + Ht1, "HT-3|设备采购|采购|" + Ht3}},
    {"ByParty",
     PaymentSummary::ByParty,
     {"htjf", "htyf"},
     {"甲公司|丙公司|" + Ht3, "甲公司|乙公司|" + Ht125},
     {"甲公司|乙公司|" + Ht125},
     {"甲公司|丙公司|" + Ht3, "甲公司|乙公司|" + Ht1}},
    {"BySalesperson",
     PaymentSummary::BySalesperson,
     {"ywy", "htfl"},
     {"张三|工程|" + Ht125, "李四|采购|" + Ht3},
     {"张三|工程|" + Ht125},
     {"张三|工程|" + Ht1, "李四|采购|" + Ht3}},
};

class PaymentSummaryTest : public test::ResultWindowFixture, public ::testing::WithParamInterface<SummaryCase>
{
protected:
    // Opens the summary kind named by the current case.
    ResultWindow &open() { return openWindow(paymentSummaryMember(GetParam().summary)); }
};

TEST_P(PaymentSummaryTest, AddsUpEachGroupToTheCentWithFooterSums)
{
    seedContracts([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const SummaryCase &c = GetParam();
    EXPECT_EQ(loadedRows(c.keyFields), sorted(c.allRows));
    EXPECT_TRUE(test::child<QRadioButton>(&w, "Rdo_All")->isChecked());
    const ui::DataGrid &grid = *test::child<ui::DataGrid>(&w, "DBGridEh1");
    // The first column's footer holds the label, and the second column's footer counts the rows: 4
    // by contract, 2 otherwise.
    const QString first = w.member().columns[0].field;
    const QString second = w.member().columns[1].field;
    EXPECT_EQ(grid.footerText(first), QStringLiteral("合计："));
    EXPECT_EQ(grid.footerText(second), QString::number(c.allRows.size()));
    // Every contract with payments counts once: HT-1, HT-2, HT-3 and HT-5.
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")), QStringLiteral("5100.50"));
    EXPECT_EQ(grid.footerText(QStringLiteral("sjzje")), QStringLiteral("2900.35"));
    // Owed is 5100.50 - 2900.35. Invoiced is 500 + 0 + 1200.50 + 800, and not invoiced is 5100.50
    // - 2500.50.
    EXPECT_EQ(grid.footerText(QStringLiteral("sqje")), QStringLiteral("2200.15"));
    EXPECT_EQ(grid.footerText(QStringLiteral("fpzje")), QStringLiteral("2500.50"));
    EXPECT_EQ(grid.footerText(QStringLiteral("wkpje")), QStringLiteral("2600.00"));
}

TEST_P(PaymentSummaryTest, RadiosAndRefreshReloadAndReceiptRowsAreRed)
{
    seedContracts([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const SummaryCase &c = GetParam();
    // The first choice keeps the 收款 rows, and each of them is drawn red.
    test::choice(&w, 0)->click();
    EXPECT_EQ(loadedRows(c.keyFields), sorted(c.receiptRows));
    for (int row = 0; row < DM->UniQuery.recordCount(); ++row)
        EXPECT_TRUE(w.isRedRow(row));
    // The second choice leaves only HT-3's group, one row in every case, and that row is not red.
    test::choice(&w, 1)->click();
    ASSERT_EQ(DM->UniQuery.recordCount(), 1);
    EXPECT_FALSE(w.isRedRow(0));
    // Refresh both checks "全部" again and reloads every row.
    test::child<QToolButton>(&w, "TBtnRefresh")->click();
    EXPECT_TRUE(test::child<QRadioButton>(&w, "Rdo_All")->isChecked());
    EXPECT_EQ(loadedRows(c.keyFields), sorted(c.allRows));
}

TEST_P(PaymentSummaryTest, SearchFiltersPaymentsBeforeGroupingAndAnEmptyOneShowsAll)
{
    seedContracts([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const SummaryCase &c = GetParam();
    searchWith([](CriteriaDialog *d) {
        // Check1 turns on the signing-date range set in DTP1 and DTP2.
        test::child<QCheckBox>(d, "Check1")->setChecked(true);
        test::child<ui::DateBox>(d, "DTP1")->setDate(QDate(2024, 1, 1));
        test::child<ui::DateBox>(d, "DTP2")->setDate(QDate(2024, 6, 30));
    });
    EXPECT_EQ(loadedRows(c.keyFields), sorted(c.signedIn2024H1));
    // The radios keep their choice; only refresh chooses "全部" again.
    EXPECT_TRUE(test::child<QRadioButton>(&w, "Rdo_All")->isChecked());
    // A search dialog closed with nothing set loads every row again.
    searchWith([](CriteriaDialog *) {});
    EXPECT_EQ(loadedRows(c.keyFields), sorted(c.allRows));
    // Every summary kind opens the same search dialog name, once for each search.
    EXPECT_EQ(script.modalsOpened, QStringList(2, QStringLiteral("frmhtsfkhztj_search")));
}

TEST_P(PaymentSummaryTest, ExportRefusesAnEmptyGridWithItsMessage)
{
    // Nothing is seeded, so the grid is empty and its amount footer reads 0.00.
    ResultWindow &w = open();
    EXPECT_EQ(DM->UniQuery.recordCount(), 0);
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("sjzje")), QStringLiteral("0.00"));
    test::child<QToolButton>(&w, "TBtnExport")->click();
    // The refused export does not disable print or report setup.
    EXPECT_TRUE(test::child<QToolButton>(&w, "TBtnPrint")->isEnabled());
    EXPECT_TRUE(test::child<QToolButton>(&w, "TBtnReportSet")->isEnabled());
    // Indexed by int(GetParam().summary); each text must sit at the index of the summary it
    // belongs to.
    const char *refusals[] = {"表格内没有要导出的合同收付款汇总(按合同编号)数据！",
                              "表格内没有要导出的往来单位收付款汇总数据！", "表格内没有要导出的业务员业绩汇总数据！"};
    test::expectMessages(script, {{QString::fromUtf8(refusals[int(GetParam().summary)]), QStringLiteral("提示"),
                                   ui::Icon::Information}});
}

INSTANTIATE_TEST_SUITE_P(Summaries, PaymentSummaryTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SummaryCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

struct CommandCase
{
    // The object name of the QAction on the main window.
    const char *component;
    // The operator column that grants the command; the test sets it to 0 to take the right away.
    const char *right;
    const char *window;
    const char *caption;
    // Rows loaded over seedContracts: 4, 2 and 2 summary rows, 6 payments, and 0 for the record
    // queries, since their tables get no rows.
    int rows; // over seedContracts
};

void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.component; }

class SummaryCommandTest : public test::MainWindowTest, public ::testing::WithParamInterface<CommandCase>
{
protected:
    void run(const char *component)
    {
        // The ASSERT returns only from run, so the test goes on after a missing action.
        QAction *action = main->findChild<QAction *>(QLatin1String(component));
        ASSERT_NE(action, nullptr) << component;
        action->trigger();
    }
};

TEST_P(SummaryCommandTest, OpensTheSummaryWithItsRightAndRefusesWithoutIt)
{
    const CommandCase &c = GetParam();
    seedContracts([this](const QString &sql) { exec(sql); });
    QString caption;
    int rows = -1;
    // Captures the title and the row count while the window is still open, then closes it through
    // TBtnClose.
    script.onModal([&](QDialog *d) {
        caption = d->windowTitle();
        rows = DM->UniQuery.recordCount();
        d->findChild<QToolButton *>(QStringLiteral("TBtnClose"))->click();
    });
    run(c.component);
    EXPECT_EQ(script.modalsOpened, QStringList{QLatin1String(c.window)});
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(rows, c.rows);
    EXPECT_FALSE(DM->UniQuery.isOpen()); // closed with the window

    // Only the row of 系统管理员 loses the right; the second trigger must be refused without opening a
    // window.
    exec(QStringLiteral("update operator set %1=0 where czy='系统管理员'").arg(QLatin1String(c.right)));
    run(c.component);
    // Still only the first window's entry, so the refused command opened no modal.
    EXPECT_EQ(script.modalsOpened.size(), 1);
    test::expectMessages(script,
                         {{QStringLiteral("对不起，您没有这个权限！"), QStringLiteral("提示"), ui::Icon::Information}});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SummaryCommandTest,
    ::testing::Values(CommandCase{"Menu_Httj_htsfkhz", "tj_htsfkhz", "frmhtsfkhztj", "合同收付款汇总统计", 4},
                      CommandCase{"Menu_Httj_wldwhz", "tj_wldwsfkhz", "frmwldwsfkhztj", "往来单位收付款汇总统计", 2},
                      CommandCase{"Menu_Httj_ywyhz", "tj_ywysfkhz", "frmywysfkhztj", "业务员业绩汇总", 2},
                      CommandCase{"Menu_Httj_htsfkmx", "tj_htsfkmx", "frmhtsfkmxtj", "合同收付款明细统计", 6},
                      CommandCase{"Menu_Httj_htzxqk", "tj_htzxqk", "frmhtzxqkinfo", "合同执行情况查询", 0},
                      CommandCase{"Menu_Httj_htbgqk", "tj_htbgqk", "frmhtbgqkinfo", "合同变更情况查询", 0},
                      CommandCase{"Menu_Httj_htwyqk", "tj_htwyqk", "frmhtwyqkinfo", "合同违约情况查询", 0},
                      CommandCase{"Menu_Httj_htspqk", "tj_htspqk", "frmhtspqkinfo", "合同索赔情况查询", 0}),
    [](const ::testing::TestParamInfo<CommandCase> &paramInfo) { return std::string(paramInfo.param.component); });

} // namespace
