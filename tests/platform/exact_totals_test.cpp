// Totals over registers of large and random amounts: a template's SUM and a grid's
// footer, against the exact decimal sum of the amounts as the engine returns them.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_footer.h"
#include "report_fixture.h"
#include "support/decimal_sum.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>
#include <random>

using namespace polan;

namespace {

// Amounts as typed, in whole cents, for the i-th contract of a register.
using AmountOf = std::function<qint64(int i, std::mt19937_64 &random)>;

struct AmountCase
{
    const char *name;
    int contracts;
    AmountOf cents;
};
void PrintTo(const AmountCase &c, std::ostream *os) { *os << c.name; }

qint64 randomCents(std::mt19937_64 &random, qint64 most)
{
    return std::uniform_int_distribution<qint64>(-most, most)(random);
}

const AmountCase Cases[] = {
    {"HundredThousandOfTheLargestAmount", 100000, [](int, std::mt19937_64 &) { return qint64(99999999999); }},
    {"RandomUpToTheLargestAmount", 5000, [](int, std::mt19937_64 &r) { return randomCents(r, 99999999999); }},
    // Whole amounts the engine keeps as INTEGER among REAL ones.
    {"RandomSmallManyWhole", 5000,
     [](int i, std::mt19937_64 &r) { return i % 3 == 0 ? randomCents(r, 99999) * 100 : randomCents(r, 999999); }},
    {"RandomElevenDigitAmounts", 3000, [](int, std::mt19937_64 &r) { return randomCents(r, 9999999999999); }},
    {"RandomTwelveDigitAmounts", 3000, [](int, std::mt19937_64 &r) { return randomCents(r, 99999999999999); }},
};

QString decimalText(qint64 cents)
{
    const QString digits = QString::number(qAbs(cents)).rightJustified(3, QLatin1Char('0'));
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 2) + QLatin1Char('.')
           + digits.right(2);
}

class ExactTotalsTest : public test::DatabaseTest, public ::testing::WithParamInterface<AmountCase>
{
protected:
    void TearDown() override
    {
        rows.reset();
        DatabaseTest::TearDown();
    }

    // The contracts stored through the engine as literal decimals, as an import writes them.
    void fillRegister(const AmountCase &c)
    {
        std::mt19937_64 random(20261213);
        constexpr int Batch = 5000;
        for (int first = 0; first < c.contracts; first += Batch) {
            QStringList values;
            for (int i = first; i < qMin(c.contracts, first + Batch); ++i)
                values.append(QStringLiteral("('T%1',%2)").arg(i).arg(decimalText(c.cents(i, random))));
            exec(QStringLiteral("insert into pactinfo(htbh,htje) values ") + values.join(QLatin1Char(',')));
        }
    }

    // The amounts as the engine hands them back, and their exact decimal sum.
    test::DecimalSum openAmounts()
    {
        rows = select(QStringLiteral("select htbh,htje from pactinfo"));
        test::DecimalSum sum;
        for (int row = 0; row < rows->recordCount(); ++row)
            sum.add(rows->value(row, 1));
        return sum;
    }

    std::unique_ptr<db::Query> rows;
};

} // namespace

TEST_P(ExactTotalsTest, ATemplatesSumAndAGridFooterShowTheExactSum)
{
    fillRegister(GetParam());
    const test::DecimalSum expected = openAmounts();
    ASSERT_EQ(rows->recordCount(), GetParam().contracts);

    report::ReportTemplate t;
    report::ReportObject total = report::text(QStringLiteral("[SUM(RMDBDataSet1.\"htje\")]"), QRectF(0, 0, 150, 8));
    total.format = QStringLiteral("#,##0.00");
    t.bands.append(report::Band{"", report::BandKind::ReportSummary, 8, {}, {total}});
    report::Report r;
    r.setLayout(t);
    r.bind(QStringLiteral("RMDBDataSet1"), *rows);
    EXPECT_EQ(r.prepare().pageText(0).toStdString(), expected.cents(true).toStdString());

    ui::DataGrid grid;
    grid.setDataSet(rows.get());
    grid.setColumns({{QStringLiteral("htbh"), QStringLiteral("合同编号")},
                     {QStringLiteral("htje"), QStringLiteral("合同金额"), 90, Qt::AlignRight, true, true, ui::Footer::Sum}});
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")).toStdString(), expected.cents().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Registers, ExactTotalsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<AmountCase> &paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

using TotalRangeTest = test::DatabaseTest;

// Ten amounts of fourteen digits add up past what the money type holds: refused in
// words, never wrapped round to a wrong figure.
TEST_F(TotalRangeTest, ATotalBeyondTheMoneyRangeIsRefusedNotWrapped)
{
    for (int i = 0; i < 10; ++i)
        exec(QStringLiteral("insert into pactinfo(htbh,htje) values ('T%1',99999999999999)").arg(i));
    const std::unique_ptr<db::Query> rows = select(QStringLiteral("select htbh,htje from pactinfo"));

    report::ReportTemplate t;
    t.bands.append(report::Band{"",
                                report::BandKind::ReportSummary,
                                8,
                                {},
                                {report::text(QStringLiteral("[SUM(RMDBDataSet1.\"htje\")]"), QRectF(0, 0, 150, 8))}});
    report::Report r;
    r.setLayout(t);
    r.bind(QStringLiteral("RMDBDataSet1"), *rows);
    try {
        r.prepare();
        ADD_FAILURE() << "the sum was printed";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), db::moneyRangeText());
    }

    ui::DataGrid grid;
    grid.setDataSet(rows.get());
    grid.setColumns({{QStringLiteral("htbh"), QStringLiteral("合同编号")},
                     {QStringLiteral("htje"), QStringLiteral("合同金额"), 90, Qt::AlignRight, true, true, ui::Footer::Sum}});
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")), ui::SumOutOfRangeText);

    db::Query sum(DM->UniCon1);
    sum.setSql(QStringLiteral("select %1 as total from pactinfo").arg(db::moneyUnitsSumSql(QStringLiteral("htje"))));
    try {
        sum.open();
        ADD_FAILURE() << "the engine's sum was shown";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), db::moneyRangeText());
    }
}

// The engine's units of an amount (what its sums add) and the program's are the same
// to the unit, for amounts the engine keeps as INTEGER or REAL of every size the amount
// boxes take.
TEST_F(TotalRangeTest, TheEngineAndTheProgramTurnAmountsIntoTheSameUnits)
{
    QStringList amounts{"999999999.99",
                        "-0.01",
                        "0.125",
                        "-1.005",
                        "450359962737.05",
                        "500000000000.01",
                        "900719925474.09",
                        "99999999999999.99",
                        "-99999999999999.99",
                        "99999999999999",
                        "0"};
    std::mt19937_64 random(20261213);
    for (int digits = 3; digits <= 16; ++digits) {
        qint64 most = 1;
        for (int i = 0; i < digits; ++i)
            most *= 10;
        for (int i = 0; i < 200; ++i)
            amounts.append(decimalText(randomCents(random, most - 1)));
    }
    QStringList values;
    for (int i = 0; i < amounts.size(); ++i)
        values.append(QStringLiteral("('T%1',%2)").arg(i).arg(amounts[i]));
    exec(QStringLiteral("insert into pactinfo(htbh,htje) values ") + values.join(QLatin1Char(',')));

    const std::unique_ptr<db::Query> rows = select(
        QStringLiteral("select htje,%1 as units from pactinfo").arg(db::moneyUnitsSql(QStringLiteral("htje"))));
    ASSERT_EQ(rows->recordCount(), amounts.size());
    for (int row = 0; row < rows->recordCount(); ++row)
        EXPECT_EQ(db::Money::fromValue(rows->value(row, 0)).units(), rows->value(row, 1).toLongLong())
            << rows->value(row, 0).toString().toStdString();
}
