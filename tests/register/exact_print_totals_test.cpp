// 合同资料列表 over registers of large and random amounts: its total is the exact decimal
// sum of the amounts the engine returns, and a total past the money range is refused.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "register/main.h"
#include "support/decimal_sum.h"
#include "support/delivered_templates.h"
#include "support/main_window_fixture.h"
#include "support/preview_pages.h"

#include <gtest/gtest.h>
#include <random>

using namespace polan;

namespace {

// Amounts as typed, in cents.
qint64 largestAmount(std::mt19937_64 &) { return 99999999999; }
// Cents from -99999999 to 99999999999, that is from -999,999.99 to 999,999,999.99, so the register
// mixes signs with small and near-largest amounts.
qint64 randomAmount(std::mt19937_64 &r) { return std::uniform_int_distribution<qint64>(-99999999, 99999999999)(r); }
// Each amount is 99,999,999,999,999.00, so the ten rows of TotalBeyondTheRangeTest total
// 999,999,999,999,990.00, a sum the list command has to refuse.
qint64 beyondTheRange(std::mt19937_64 &) { return 9999999999999900; }

class ContractListTotalTest : public test::MainWindowTest
{
protected:
    void seed() override
    {
        test::copyDeliveredTemplates();
        // A fixed seed makes every run insert the same amounts, so a failing total can be
        // reproduced.
        std::mt19937_64 random(20261213);
        QStringList values;
        for (int i = 0; i < contracts; ++i) {
            const qint64 c = cents(random);
            // Cents become exact decimal text without passing through a double: -5 gives "-0.05"
            // and 12345 gives "123.45". The sign is written on its own because -5 / 100 is 0 and
            // would drop it.
            values.append(QStringLiteral("('HT-%1','合同%1',%2%3.%4)")
                              .arg(i)
                              .arg(c < 0 ? QStringLiteral("-") : QString())
                              .arg(qAbs(c) / 100)
                              .arg(qAbs(c) % 100, 2, 10, QLatin1Char('0')));
        }
        // One insert statement carries every row, so even the 10000-row fixture is seeded with a
        // single exec.
        exec(QStringLiteral("insert into pactinfo(htbh,htmc,htje) values ") + values.join(QLatin1Char(',')));
    }

    QStringList printList()
    {
        QStringList pages;
        // The page reader is set up before the command runs, so the preview the command opens is
        // collected into pages.
        test::readPreviewPages(script, pages);
        main->runCommand(QStringLiteral("Menu_Print_HtAll"));
        return pages;
    }

    static test::DecimalSum storedAmounts()
    {
        // Summing what the database returns, rather than the typed cents, checks the printed total
        // against the amounts as stored.
        const auto rows = select(QStringLiteral("select htje from pactinfo"));
        test::DecimalSum sum;
        for (int row = 0; row < rows->recordCount(); ++row)
            sum.add(rows->value(row, 0));
        return sum;
    }

    // The subclasses change these two fields before they call the base SetUp, because seed reads
    // both of them.
    int contracts = 2000;
    qint64 (*cents)(std::mt19937_64 &) = randomAmount;
};

class LargestAmountsTotalTest : public ContractListTotalTest
{
protected:
    void SetUp() override
    {
        contracts = 10000; // enough for a sum of doubles to drift by 1.81
        cents = largestAmount;
        ContractListTotalTest::SetUp();
    }
};

class TotalBeyondTheRangeTest : public ContractListTotalTest
{
protected:
    void SetUp() override
    {
        contracts = 10;
        cents = beyondTheRange;
        ContractListTotalTest::SetUp();
    }
};

} // namespace

TEST_F(ContractListTotalTest, TheListsTotalOfRandomAmountsIsTheirExactSum)
{
    const QString total = storedAmounts().cents(true);
    const QStringList pages = printList();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.last().contains(total)) << total.toStdString() << "\n" << pages.last().toStdString();
}

TEST_F(LargestAmountsTotalTest, TheListsTotalOfTheLargestAmountsIsTheirExactSum)
{
    const QString total = storedAmounts().cents(true);
    // 10000 amounts of 99999999999 cents each, that is 999,999,999.99, add up to
    // 9,999,999,999,900.00. Printed with digit grouping, that total is what the last page must
    // contain.
    EXPECT_EQ(total, QStringLiteral("9,999,999,999,900.00"));
    const QStringList pages = printList();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.last().contains(total)) << pages.last().toStdString();
}

TEST_F(TotalBeyondTheRangeTest, AListWhoseTotalPassesTheMoneyRangeIsRefusedInWords)
{
    main->runCommand(QStringLiteral("Menu_Print_HtAll"));
    // An empty modalsOpened means no preview window opened. The refusal comes as a message
    // carrying the money range text instead.
    EXPECT_TRUE(script.modalsOpened.isEmpty()) << "no preview";
    EXPECT_TRUE(script.lastText().contains(db::moneyRangeText())) << script.lastText().toStdString();
}
