// Totals over registers of large and random amounts: a template's SUM and a grid's
// footer, against the exact decimal sum of the amounts as the engine returns them.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/report/report.h"
#include "platform/text/typed_number.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_footer.h"
#include "report_fixture.h"
#include "support/decimal_sum.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>
#include <random>

using namespace polan;

namespace {

// Amounts as typed, in units of their last place, for the i-th contract of a register.
using AmountOf = std::function<qint64(int i, std::mt19937_64 &random)>;

struct AmountCase
{
    const char *name;
    int contracts;
    AmountOf amount;
    int places = 2;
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
    {"RandomThirteenDigitAmounts", 3000, [](int, std::mt19937_64 &r) { return randomCents(r, 999999999999999); }},
    {"RandomElevenDigitAmountsToFourPlaces", 3000,
     [](int, std::mt19937_64 &r) { return randomCents(r, 999999999999999); }, 4},
    // Each a ten-thousandth or two off when the double was multiplied by 10000.
    {"AHundredOfOneTwelveDigitAmount", 100, [](int, std::mt19937_64 &) { return qint64(83776467044943); }},
};

// The amount in units of its last place as decimal text with that many places.
QString decimalText(qint64 value, int places = 2)
{
    const QString digits = QString::number(qAbs(value)).rightJustified(places + 1, QLatin1Char('0'));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - places) + QLatin1Char('.')
           + digits.right(places);
}

// What a template's SUM of the amounts prints in "#,##0.00".
QString printedSum(db::Query &rows)
{
    report::ReportTemplate t;
    report::ReportObject total = report::text(QStringLiteral("[SUM(RMDBDataSet1.\"htje\")]"), QRectF(0, 0, 150, 8));
    total.format = QStringLiteral("#,##0.00");
    t.bands.append(report::Band{"", report::BandKind::ReportSummary, 8, {}, {total}});
    report::Report r;
    r.setLayout(t);
    r.bind(QStringLiteral("RMDBDataSet1"), rows);
    return r.prepare().pageText(0);
}

// The grid shows the contracts, their amounts summed in its footer.
void showAmounts(ui::DataGrid &grid, db::Query &rows)
{
    grid.setDataSet(&rows);
    grid.setColumns({{QStringLiteral("htbh"), QStringLiteral("合同编号")},
                     {QStringLiteral("htje"), QStringLiteral("合同金额"), 90, Qt::AlignRight, true, true, ui::Footer::Sum}});
}

// The engine's own sum of the amounts, as the statements of the totals add them.
db::Money engineSum()
{
    db::Query sum(DM->UniCon1);
    sum.setSql(QStringLiteral("select %1 as total from pactinfo").arg(db::moneyUnitsSumSql(QStringLiteral("htje"))));
    sum.setMoneyUnitColumns({QStringLiteral("total")});
    sum.open();
    return sum.field(QStringLiteral("total")).asMoney();
}

class ExactTotalsTest : public test::DatabaseTest, public ::testing::WithParamInterface<AmountCase>
{
protected:
    void TearDown() override
    {
        rows.reset();
        DatabaseTest::TearDown();
    }

    // The contracts stored through the engine as literal decimals; the amounts as typed.
    QStringList fillRegister(const AmountCase &c)
    {
        std::mt19937_64 random(20261213);
        QStringList typed;
        constexpr int Batch = 5000;
        for (int first = 0; first < c.contracts; first += Batch) {
            QStringList values;
            for (int i = first; i < qMin(c.contracts, first + Batch); ++i) {
                typed.append(decimalText(c.amount(i, random), c.places));
                values.append(QStringLiteral("('T%1',%2)").arg(i).arg(typed.last()));
            }
            exec(QStringLiteral("insert into pactinfo(htbh,htje) values ") + values.join(QLatin1Char(',')));
        }
        return typed;
    }

    // The amounts as the engine hands them back, and their exact decimal sum.
    test::DecimalSum openAmounts()
    {
        rows = select(QStringLiteral("select htbh,htje from pactinfo order by rowid"));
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
    const QStringList typed = fillRegister(GetParam());
    test::DecimalSum expected;
    for (const QString &amount : typed)
        expected.add(amount);
    const test::DecimalSum returned = openAmounts();
    ASSERT_EQ(rows->recordCount(), GetParam().contracts);
    // Every amount reads back as typed; the engine's REALs stand for the typed decimals.
    QStringList wrong;
    for (int row = 0; row < rows->recordCount(); ++row)
        if (db::Money::fromValue(rows->value(row, 1)) != db::Money::fromText(typed[row]))
            wrong.append(typed[row] + QStringLiteral(" read as ") + db::shownAmount(rows->value(row, 1)));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << ", e.g. " << wrong.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(returned.fourPlaces(), expected.fourPlaces());
    EXPECT_EQ(engineSum().toText().toStdString(), expected.fourPlaces().toStdString());
    EXPECT_EQ(printedSum(*rows).toStdString(), expected.roundedCents(true).toStdString());
    ui::DataGrid grid;
    showAmounts(grid, *rows);
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")).toStdString(), expected.roundedCents().toStdString());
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
    showAmounts(grid, *rows);
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")), ui::SumOutOfRangeText);

    try {
        const db::Money wrapped = engineSum();
        ADD_FAILURE() << "the engine's sum was shown: " << wrapped.toText().toStdString();
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), db::moneyRangeText());
    }
}

// The engine's units of an amount (what its sums add) and the program's are the same
// to the unit, for amounts the engine keeps as INTEGER or REAL of every size the amount
// boxes ever took; and every amount they take now comes back as typed.
TEST_F(TotalRangeTest, TheEngineAndTheProgramTurnAmountsIntoTheSameUnits)
{
    QStringList amounts{"999999999.99",
                        "-0.01",
                        "0.125",
                        "-1.005",
                        "450359962737.05",
                        "500000000000.01",
                        "900719925474.09",
                        "837764670449.43",
                        "99999999999.9999",
                        "-12345678901.2345",
                        "9999999999999.99",
                        "-9999999999999.99",
                        "88888888888888.88",
                        "99999999999999.98",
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
        if (digits <= 15)
            for (int i = 0; i < 200; ++i)
                amounts.append(decimalText(randomCents(random, most - 1), 4));
    }
    QStringList values;
    for (int i = 0; i < amounts.size(); ++i)
        values.append(QStringLiteral("('T%1',%2)").arg(i).arg(amounts[i]));
    exec(QStringLiteral("insert into pactinfo(htbh,htje) values ") + values.join(QLatin1Char(',')));

    const std::unique_ptr<db::Query> rows = select(
        QStringLiteral("select htje,%1 as units from pactinfo order by rowid").arg(db::moneyUnitsSql(QStringLiteral("htje"))));
    ASSERT_EQ(rows->recordCount(), amounts.size());
    for (int row = 0; row < rows->recordCount(); ++row) {
        SCOPED_TRACE(amounts[row].toStdString());
        const qint64 units = rows->value(row, 1).toLongLong();
        EXPECT_EQ(db::Money::fromValue(rows->value(row, 0)).units(), units);
        if (!beyondExactAmounts(amounts[row])) {
            EXPECT_EQ(units, db::Money::fromText(amounts[row]).units());
        }
    }
}

// Amounts stored past the exact ones before they were refused are read, shown, totalled
// and printed like any other: never refused on reading.
TEST_F(TotalRangeTest, AmountsStoredPastTheExactOnesAreStillReadShownAndSummed)
{
    const QStringList stored{"88888888888888.88", "99999999999999.98", "-12345678901234.56", "0.01"};
    test::DecimalSum expected;
    QStringList values;
    for (int i = 0; i < stored.size(); ++i) {
        values.append(QStringLiteral("('T%1',%2)").arg(i).arg(stored[i]));
        expected.add(stored[i]);
    }
    exec(QStringLiteral("insert into pactinfo(htbh,htje) values ") + values.join(QLatin1Char(',')));
    const std::unique_ptr<db::Query> rows = select(QStringLiteral("select htbh,htje from pactinfo order by rowid"));

    ui::DataGrid grid;
    showAmounts(grid, *rows);
    for (int row = 0; row < stored.size(); ++row)
        EXPECT_EQ(grid.model()->index(row, 1).data().toString(), stored[row]);
    EXPECT_EQ(grid.footerText(QStringLiteral("htje")), expected.cents());
    EXPECT_EQ(printedSum(*rows), expected.cents(true));
    EXPECT_EQ(engineSum().toText(), expected.fourPlaces());
}
