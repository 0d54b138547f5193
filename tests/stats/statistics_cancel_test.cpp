// A statistics load keeps the program's events running and can be stopped with 取消:
// the grid then holds the rows it held before, read back row by row, and the radio
// that chose them.
#include "app/vmdata.h"
#include "stats/httjfx.h"
#include "stats/payment_summaries.h"
#include "stats/result_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Contracts and payments enough for the summary to run many engine steps.
constexpr int Contracts = 3000;

class StatisticsCancelTest : public test::ResultWindowFixture
{
protected:
    void SetUp() override
    {
        ResultWindowFixture::SetUp();
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, htje, sfklx, htqdrq) "
                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                            "select 'HT-' || i, '合同' || i, case i % 3 when 0 then '工程' else '采购' end, i * 10, "
                            "case i % 2 when 0 then '收款' else '付款' end, date('now', '-' || (i % 300) || ' days') "
                            "from n")
                 .arg(Contracts));
        addPayments(1.25);
    }

    // One payment of each contract.
    void addPayments(double amount)
    {
        exec(QStringLiteral("insert into sfkjl(htbh, sjje, fpje) select htbh, %1, 0 from pactinfo").arg(amount));
    }

    // Every loaded row, each value as the engine gave it.
    static QStringList rowsShown()
    {
        const db::Query &rows = DM->UniQuery;
        QStringList lines;
        for (int row = 0; rows.isOpen() && row < rows.recordCount(); ++row) {
            QStringList cells;
            for (const QVariant &value : rows.rowValues(row))
                cells.append(value.toString());
            lines.append(cells.join(QLatin1Char('|')));
        }
        return lines;
    }
};

// Presses 取消 in the progress window at the first moment the load lets events through,
// and counts the timer's ticks meanwhile.
class CancelPresser
{
public:
    explicit CancelPresser(bool press)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, press] {
            ++ticks;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"ProgressWindow" && press && !pressed) {
                    test::child<QPushButton>(window, "BtnCancel")->click();
                    pressed = true;
                }
            }
        });
        m_timer.start();
    }

    int ticks = 0;
    bool pressed = false;

private:
    QTimer m_timer;
};

TEST_F(StatisticsCancelTest, CancelledRefreshOrRadioKeepsTheRowsAndTheRadioShown)
{
    stats::ResultWindow &shown = openWindow(stats::paymentSummaryMember(stats::PaymentSummary::ByContract));
    const QStringList before = rowsShown();
    ASSERT_EQ(before.size(), Contracts);
    addPayments(2.5); // a load that got through would show other sums

    struct Case
    {
        const char *what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"刷新", [&] { test::child<QToolButton>(&shown, "TBtnRefresh")->click(); }},
        {"radio", [&] { test::choice(&shown, 0)->click(); }},
    };
    auto *all = test::child<QRadioButton>(&shown, "Rdo_All");
    for (const Case &c : cases) {
        const CancelPresser presser(true);
        c.act();
        EXPECT_TRUE(presser.pressed) << c.what;
        EXPECT_EQ(rowsShown(), before) << c.what;
        EXPECT_TRUE(all->isChecked()) << c.what;
        EXPECT_TRUE(script.messages.isEmpty()) << c.what;
    }

    // Not stopped, the same load brings the new sums.
    const CancelPresser ticking(false);
    test::child<QToolButton>(&shown, "TBtnRefresh")->click();
    EXPECT_GT(ticking.ticks, 0); // the program's events ran while the rows were read
    EXPECT_EQ(rowsShown().size(), Contracts);
    EXPECT_NE(rowsShown(), before);
}

TEST_F(StatisticsCancelTest, CancelledOpeningLeavesAnEmptyWindowThatLoadsOnRefresh)
{
    {
        const CancelPresser presser(true);
        openWindow(stats::paymentSummaryMember(stats::PaymentSummary::ByContract));
        EXPECT_TRUE(presser.pressed);
    }
    EXPECT_FALSE(DM->UniQuery.isOpen());
    test::child<QToolButton>(window.get(), "TBtnRefresh")->click();
    EXPECT_EQ(rowsShown().size(), Contracts);
}

TEST_F(StatisticsCancelTest, CancelledCountKeepsTheCountsAndTheirChoices)
{
    Tfrmhttjfx counts;
    counts.show();
    const QStringList before = rowsShown();
    ASSERT_FALSE(before.isEmpty());
    auto *receivePay = test::child<QComboBox>(&counts, "Cmbsflx");
    ASSERT_EQ(receivePay->currentIndex(), 0);
    {
        const CancelPresser presser(true);
        receivePay->setCurrentIndex(1); // only one kind: other counts
        EXPECT_TRUE(presser.pressed);
    }
    EXPECT_EQ(rowsShown(), before);
    EXPECT_EQ(receivePay->currentIndex(), 0);

    receivePay->setCurrentIndex(1);
    EXPECT_EQ(receivePay->currentIndex(), 1);
    EXPECT_NE(rowsShown(), before);
    EXPECT_TRUE(script.messages.isEmpty());
}

} // namespace
