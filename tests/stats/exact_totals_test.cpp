// The statistics windows over registers of large and random amounts: every amount a
// summary row shows, and every footer, is the exact decimal sum of the amounts the
// engine returns for the register.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/data_grid.h"
#include "stats/payment_details.h"
#include "stats/result_window_fixture.h"
#include "support/decimal_sum.h"

#include <QMap>
#include <gtest/gtest.h>
#include <random>

using namespace polan;
using namespace polan::stats;

namespace {

// A register: contracts of three salespeople, each with its payments.
struct RegisterCase
{
    // Names the case in gtest output through PrintTo and the instantiation lambda.
    const char *name;
    int contracts;
    // Each payment draws two amounts, the paid one and then the invoiced one.
    int paymentsEach;
    // One generator is shared by every call: once for each contract amount and twice for each
    // payment. The drawn sequence therefore depends on this calling order.
    qint64 (*cents)(std::mt19937_64 &random); // an amount as typed, in cents
};
void PrintTo(const RegisterCase &c, std::ostream *os) { *os << c.name; }

// The first case puts 100000 contracts at the largest amount, 999999999.99. The second draws each
// amount uniformly from -999999.99 to 999999999.99, in cents.
const RegisterCase Cases[] = {
    {"HundredThousandOfTheLargestAmount", 100000, 1, [](std::mt19937_64 &) { return qint64(99999999999); }},
    {"RandomTwoDecimalAmounts", 2000, 3,
     [](std::mt19937_64 &r) { return std::uniform_int_distribution<qint64>(-99999999, 99999999999)(r); }},
};

// Formats cents as signed two-decimal text. For example, 12345 gives "123.45". For -5, the padding
// to three digits gives "005", so the result is "-0.05" and there is always a digit before the
// point.
QString decimalText(qint64 cents)
{
    const QString digits = QString::number(qAbs(cents)).rightJustified(3, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 2) + QLatin1Char('.')
           + digits.right(2);
}

// Contract i goes to salesperson i % 3. With 100000 contracts, the first one gets 33334 and each
// of the others gets 33333.
const char *const Salespeople[] = {"张三", "李四", "王五"};

// Exact sums per salesperson of the register as read back: htje, sjje, fpje.
struct Sums
{
    // Built from the values read back from the store, not from the generated cents, so whatever
    // the store keeps is what the test expects.
    test::DecimalSum amount, paid, invoiced;
};

class ExactStatisticsTest : public test::ResultWindowFixture, public ::testing::WithParamInterface<RegisterCase>
{
protected:
    // Inserts contracts in batches of 5000, with one multi-row insert for contracts and one for
    // payments per batch. Payments of contract i refer to htbh T<i>.
    void fillRegister()
    {
        const RegisterCase &c = GetParam();
        // A fixed seed makes every run draw the same register.
        std::mt19937_64 random(20261213);
        constexpr int Batch = 5000;
        for (int first = 0; first < c.contracts; first += Batch) {
            QStringList contracts, payments;
            // qMin stops the last batch at the contract count; the 2000-contract case fits in one
            // batch.
            for (int i = first; i < qMin(c.contracts, first + Batch); ++i) {
                contracts.append(QStringLiteral("('T%1','工程','收款','%2',%3)")
                                     .arg(i)
                                     .arg(QString::fromUtf8(Salespeople[i % 3]), decimalText(c.cents(random))));
                for (int p = 0; p < c.paymentsEach; ++p)
                    payments.append(
                        QStringLiteral("('T%1',%2,%3)").arg(i).arg(decimalText(c.cents(random)), decimalText(c.cents(random))));
            }
            // Each batch's contracts go in before its payments, so every payment joins to an
            // existing contract in readBack.
            exec(QStringLiteral("insert into pactinfo(htbh,htfl,sfklx,ywy,htje) values ") + contracts.join(','));
            exec(QStringLiteral("insert into sfkjl(htbh,sjje,fpje) values ") + payments.join(','));
        }
    }

    // Contract amounts are summed by their own salesperson. Paid and invoiced amounts are summed
    // by the salesperson of the joined contract.
    static QMap<QString, Sums> readBack()
    {
        QMap<QString, Sums> sums;
        const auto contracts = select(QStringLiteral("select ywy,htje from pactinfo"));
        for (int row = 0; row < contracts->recordCount(); ++row)
            sums[contracts->value(row, 0).toString()].amount.add(contracts->value(row, 1));
        const auto payments = select(
            QStringLiteral("select p.ywy,s.sjje,s.fpje from sfkjl s join pactinfo p on p.htbh=s.htbh"));
        for (int row = 0; row < payments->recordCount(); ++row) {
            Sums &s = sums[payments->value(row, 0).toString()];
            s.paid.add(payments->value(row, 1));
            s.invoiced.add(payments->value(row, 2));
        }
        return sums;
    }
};

// What a cell of the window's grid shows.
QString shown(const ui::DataGrid &grid, int row, const QString &field)
{
    return grid.model()->index(row, grid.dataSet()->fieldIndex(field)).data().toString();
}

} // namespace

// Every contract has the category 工程, so the summary by salesperson and category has exactly one
// row per salesperson.
TEST_P(ExactStatisticsTest, TheSalespersonSummaryShowsExactSumsInItsRowsAndFooters)
{
    fillRegister();
    const QMap<QString, Sums> sums = readBack();
    openWindow(paymentSummaryMember(PaymentSummary::BySalesperson));
    const ui::DataGrid &grid = *test::child<ui::DataGrid>(window.get(), "DBGridEh1");
    ASSERT_EQ(grid.dataSet()->recordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Rows are matched by the shown salesperson, so the grid's row order does not matter.
        const Sums &s = sums.value(shown(grid, row, QStringLiteral("ywy")));
        // Expected owed is amount minus paid, and expected not invoiced is amount minus invoiced.
        test::DecimalSum owed = s.amount, notInvoiced = s.amount;
        owed.subtract(s.paid);
        notInvoiced.subtract(s.invoiced);
        EXPECT_EQ(shown(grid, row, QStringLiteral("htje")), s.amount.cents()) << row;
        EXPECT_EQ(shown(grid, row, QStringLiteral("sjzje")), s.paid.cents()) << row;
        EXPECT_EQ(shown(grid, row, QStringLiteral("sqje")), owed.cents()) << row;
        EXPECT_EQ(shown(grid, row, QStringLiteral("fpzje")), s.invoiced.cents()) << row;
        EXPECT_EQ(shown(grid, row, QStringLiteral("wkpje")), notInvoiced.cents()) << row;
    }
    // Footers are recomputed over the whole tables rather than from the per-row sums, so they are
    // checked on their own.
    test::DecimalSum amount, paid;
    const auto contracts = select(QStringLiteral("select htje from pactinfo"));
    for (int row = 0; row < contracts->recordCount(); ++row)
        amount.add(contracts->value(row, 0));
    const auto payments = select(QStringLiteral("select sjje from sfkjl"));
    for (int row = 0; row < payments->recordCount(); ++row)
        paid.add(payments->value(row, 0));
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")), amount.cents());
    EXPECT_EQ(grid.footerText(QStringLiteral("sjzje")), paid.cents());

    // The payment details add the same payments in their footer.
    window.reset();
    openWindow(paymentDetailMember());
    EXPECT_EQ(test::child<ui::DataGrid>(window.get(), "DBGridEh1")->footerText(QStringLiteral("sjje")), paid.cents());
}

INSTANTIATE_TEST_SUITE_P(Registers, ExactStatisticsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RegisterCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

using StatisticsRangeTest = test::ResultWindowFixture;

// Sums past the money range refuse the load in words instead of showing a wrapped figure.
TEST_F(StatisticsRangeTest, ASummaryBeyondTheMoneyRangeIsRefused)
{
    // Ten contracts for one salesperson, each at a huge amount. Each has a payment of 1, because
    // only contracts with payments reach a summary.
    for (int i = 0; i < 10; ++i) {
        exec(QStringLiteral("insert into pactinfo(htbh,ywy,htje) values ('T%1','张三',99999999999999)").arg(i));
        exec(QStringLiteral("insert into sfkjl(htbh,sjje) values ('T%1',1)").arg(i));
    }
    openWindow(paymentSummaryMember(PaymentSummary::BySalesperson));
    // A refused load leaves the window's query closed.
    EXPECT_FALSE(DM->UniQuery.isOpen());
    ASSERT_FALSE(script.messages.isEmpty());
    EXPECT_TRUE(script.lastText().contains(db::moneyRangeText())) << script.lastText().toStdString();
}
