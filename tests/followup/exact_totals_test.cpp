// The reminder window's money page and the payment check over registers of large and
// random amounts, against exact decimal sums of the amounts the engine returns.
#include "app/vmdata.h"
#include "followup/httx.h"
#include "followup/store/payment_rule.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/data_grid.h"
#include "support/decimal_sum.h"
#include "support/preview_pages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <random>

using namespace polan;

namespace {

// Contracts are stored with this date as their end, so every contract ends on the day the test
// runs.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

class ExactFollowUpTotalsTest : public test::DatabaseTest
{
protected:
    // Contract L, ending today, of 99,999,999,999,000.00 paid in 100,000 payments of
    // 999,999,999.99; forty more ending today, random amounts each paid in three parts.
    void fillRegister()
    {
        exec(QStringLiteral("update baseset set httx_alert=1, httx_days=7"));
        exec(QStringLiteral("insert into pactinfo(htbh,htje,end_date) values ('L',99999999999000,'%1')").arg(Today));
        // A recursive counter makes 100,000 payments, P1 to P100000; 100,000 × 999,999,999.99 =
        // 99,999,999,999,000.00, exactly contract L's amount, so L is fully paid.
        exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<100000) "
                            "insert into sfkjl(htbh,sfbh,sjje) select 'L','P'||i,999999999.99 from n"));
        // A fixed seed gives the same register on every run, so a failure repeats.
        std::mt19937_64 random(20261213);
        // Cents from -9,999,999 to 9,999,999,999, i.e. amounts from -99,999.99 to 99,999,999.99,
        // so negative amounts occur.
        std::uniform_int_distribution<qint64> cents(-9999999, 9999999999);
        // Expected totals come from values read back from the engine, not from these strings, so
        // rounding here cannot make the comparison wrong.
        const auto decimal = [&] { return QString::number(cents(random) / 100.0, 'f', 2); };
        for (int i = 0; i < 40; ++i) {
            // Forty contracts R0 to R39; with L they are the 41 rows the money page must show.
            exec(QStringLiteral("insert into pactinfo(htbh,htje,end_date) values ('R%1',%2,'%3')").arg(i).arg(decimal(), Today));
            for (int p = 0; p < 3; ++p)
                exec(QStringLiteral("insert into sfkjl(htbh,sjje) values ('R%1',%2)").arg(i).arg(decimal()));
        }
    }
    // Each contract's payments as read back, added exactly.
    static QMap<QString, test::DecimalSum> paidByContract()
    {
        QMap<QString, test::DecimalSum> paid;
        const auto payments = select(QStringLiteral("select htbh,sjje from sfkjl"));
        for (int row = 0; row < payments->recordCount(); ++row)
            paid[payments->value(row, 0).toString()].add(payments->value(row, 1));
        return paid;
    }
};

// The cell text as the grid's model displays it, so the tests check the shown formatting rather
// than the stored value.
QString shown(const ui::DataGrid &grid, int row, const char *field)
{
    return grid.model()->index(row, grid.dataSet()->fieldIndex(QLatin1String(field))).data().toString();
}

} // namespace

TEST_F(ExactFollowUpTotalsTest, TheMoneyDuePageItsFootersAndItsPrintAddExactly)
{
    fillRegister();
    const QMap<QString, test::DecimalSum> paid = paidByContract();
    test::DecimalSum paidAll, dueAll;
    Tfrmhttx window;
    window.show();
    // Index 2 selects the money page, whose grid is DBGridEh5.
    test::child<QTabWidget>(&window, "PageControl1")->setCurrentIndex(2);
    const ui::DataGrid &grid = *test::child<ui::DataGrid>(&window, "DBGridEh5");
    ASSERT_EQ(grid.dataSet()->recordCount(), 41);
    for (int row = 0; row < 41; ++row) {
        const QString number = shown(grid, row, "htbh");
        test::DecimalSum due;
        // What is due is the contract amount from the grid's own dataset minus everything paid,
        // e.g. 0.00 for L.
        due.add(grid.dataSet()->value(row, grid.dataSet()->fieldIndex(QStringLiteral("htje"))));
        due.subtract(paid.value(number));
        EXPECT_EQ(shown(grid, row, "ysyfje"), paid.value(number).cents()) << number.toStdString();
        EXPECT_EQ(shown(grid, row, "wswfje"), due.cents()) << number.toStdString();
        // Grand totals add the per-row figures as shown, so each footer must agree with the rows
        // above it.
        paidAll.add(QVariant(paid.value(number).cents()));
        dueAll.add(QVariant(due.cents()));
    }
    EXPECT_EQ(shown(grid, 0, "ysyfje"), QStringLiteral("99999999999000.00"));
    EXPECT_EQ(grid.footerText(QStringLiteral("ysyfje")), paidAll.cents());
    EXPECT_EQ(grid.footerText(QStringLiteral("wswfje")), dueAll.cents());

    test::UiScript script;
    QStringList pages;
    // Set up before the click, so the pages of the print preview are collected in pages.
    test::readPreviewPages(script, pages);
    test::child<QPushButton>(&window, "BtnPrint")->click();
    ASSERT_FALSE(pages.isEmpty());
    // The printout groups thousands with commas, unlike the grid; cents(true) gives that grouped
    // form.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("99,999,999,999,000.00"))) << pages.first().toStdString();
    EXPECT_TRUE(pages.last().contains(paidAll.cents(true))) << pages.last().toStdString();
    EXPECT_TRUE(pages.last().contains(dueAll.cents(true))) << pages.last().toStdString();
}

TEST_F(ExactFollowUpTotalsTest, ThePaymentCheckCountsLargePaymentsToTheCent)
{
    fillRegister();
    test::DecimalSum remaining;
    // L's amount as a whole number; minus its 100,000 payments this leaves zero.
    remaining.add(QVariant(qlonglong(99999999999000)));
    remaining.subtract(paidByContract().value(QStringLiteral("L")));
    const db::Money amount = db::Money::fromText(QStringLiteral("99999999999000"));

    // With nothing left to pay on L, even a payment of one cent does not fit, and the remaining
    // amount reported must match the exact sum.
    const PaymentRoom room = paymentRoom(DM->UniCon1, QStringLiteral("L"), amount, db::Money::fromText("0.01"));
    EXPECT_FALSE(room.fits);
    EXPECT_EQ(room.remaining.format(), remaining.cents());
}
