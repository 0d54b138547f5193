// The payment details and the four record queries against one small fixture whose
// rows, red rows and footers are worked out by hand.
#include "app/vmdata.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/shell/desktop.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_box.h"
#include "stats/criteria_dialog.h"
#include "stats/payment_details.h"
#include "stats/record_queries.h"
#include "stats/result_window_fixture.h"
#include "support/expected_messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

// HT-1 is not archived and receives, its records dated 2024-03-01 and 2024-03-31;
// HT-2 is archived and pays, its records dated 2024-04-01. Records are added oldest
// first (HT-1's, then HT-2's), and one record of each kind names no contract.
void seed(const std::function<void(const QString &)> &exec)
{
    // HT-1's name holds a quote and "100%". The quote is doubled in the SQL, so it is stored as
    // one quote. HT-2's name holds "1000", so a name search for "100%" that treated % as a
    // wildcard would also find HT-2.
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, htzt, htje, sfklx, htsfgd) values "
                        "('HT-1', '办公楼''工程 100%', '工程', '执行中', 1000, '收款', 0),"
                        "('HT-2', '设备采购 1000', '采购', '已完成', 2500.50, '付款', 1)"));
    // Actual amounts sum to 300.00 + 200.00 + 1000.25 = 1500.25 over every row and 500.00 over
    // HT-1's. HT-9 names no contract in pactinfo, and the expected rows leave its X-1 out
    // everywhere.
    exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje, sfrq) values "
                        "('HT-1', 'SF-1', 500.00, 300.00, '2024-03-01'), ('HT-1', 'SF-2', 0, 200.00, '2024-03-31'),"
                        "('HT-2', 'SF-3', 1200.35, 1000.25, '2024-04-01'), ('HT-9', 'X-1', 50, 50, '2024-03-15')"));
    // The dates 2024-03-01 and 2024-03-31 are exactly the bounds the date search uses, so finding
    // both HT-1 records shows that both ends are included. HT-2's 2024-04-01 falls just outside.
    exec(QStringLiteral(
        "insert into htzxqk(htbh, zxjd, rq) values ('HT-1', 'ZX-1', '2024-03-01'),"
        "('HT-1', 'ZX-2', '2024-03-31'), ('HT-2', 'ZX-3', '2024-04-01'), ('HT-9', 'X-1', '2024-03-15')"));
    exec(QStringLiteral(
        "insert into htbgqk(htbh, bgbh, bgrq) values ('HT-1', 'BG-1', '2024-03-01'),"
        "('HT-1', 'BG-2', '2024-03-31'), ('HT-2', 'BG-3', '2024-04-01'), ('HT-9', 'X-1', '2024-03-15')"));
    // Breach amounts: 100.10 + 200.20 + 50.05 = 350.35 in all, and 300.30 for HT-1 alone.
    exec(QStringLiteral("insert into htwyqk(htbh, wybh, wyje, wyksrq) values ('HT-1', 'WY-1', 100.10, '2024-03-01'),"
                        "('HT-1', 'WY-2', 200.20, '2024-03-31'), ('HT-2', 'WY-3', 50.05, '2024-04-01'),"
                        "('HT-9', 'X-1', 9, '2024-03-15')"));
    // Claim amounts: 10.01 + 0.99 + 20.02 = 31.02 in all, and 10.01 + 0.99 = 11.00 for HT-1.
    exec(QStringLiteral("insert into htspqk(htbh, spbh, spje, sprq) values ('HT-1', 'SP-1', 10.01, '2024-03-01'),"
                        "('HT-1', 'SP-2', 0.99, '2024-03-31'), ('HT-2', 'SP-3', 20.02, '2024-04-01'),"
                        "('HT-9', 'X-1', 9, '2024-03-15')"));
}

// One window kind per row of Cases. The object names and columns listed here must exist in that
// kind's window and criteria dialog.
struct WindowCase
{
    const char *name;
    // Called by open() to get the member the window is built on.
    const ResultWindowMember &(*member)();
    const char *keyField;   // the record's own number
    const char *prefix;     // of that number
    // With nullptr, the tests skip every money-footer check for that kind.
    const char *moneyField; // a summed footer, or nullptr
    QString allMoney;       // its footer over every row
    QString firstMoney;     // and over the first radio's (HT-1's) rows
    const char *dateCheck;  // the dialog's first date range
    const char *dateStart;
    const char *dateEnd;
    // Read as UTF-8 and compared with the message box text that an export of an empty grid shows.
    const char *exportRefusal; // of an empty grid
};

// gtest prints the case by its name instead of dumping the struct's bytes.
void PrintTo(const WindowCase &c, std::ostream *os) { *os << c.name; }

using test::query;

// Each TEST_P below runs once for each of these five rows.
const WindowCase Cases[] = {
    {"PaymentDetails", &paymentDetailMember, "sfbh", "SF-", "sjje", "1500.25", "500.00", "Check1", "DTP1", "DTP2",
     "没有要导出的合同收付款明细数据！"},
    {"Execution", &query<RecordQuery::Execution>, "zxjd", "ZX-", nullptr, {}, {}, "Check1", "DTP1", "DTP2", "没有要导出的合同执行情况数据！"},
    {"Change", &query<RecordQuery::Change>, "bgbh", "BG-", nullptr, {}, {}, "Check_bgrq", "DTP1_bgrq", "DTP2_bgrq", "没有要导出的合同变更情况数据！"},
    {"Breach", &query<RecordQuery::Breach>, "wybh", "WY-", "wyje", "350.35", "300.30", "Check_Start", "DTP1_Start",
     "DTP2_Start", "没有要导出的合同违约情况数据！"},
    {"Claim", &query<RecordQuery::Claim>, "spbh", "SP-", "spje", "31.02", "11.00", "Check1", "DTP1", "DTP2",
     "没有要导出的合同索赔情况数据！"},
};

class ResultWindowTest : public test::ResultWindowFixture, public ::testing::WithParamInterface<WindowCase>
{
protected:
    // Opens a fresh window on the current case's member. The fixture's TearDown destroys it.
    ResultWindow &open() { return openWindow(GetParam().member()); }
    // The loaded rows' own numbers in their order, each marked "!" when drawn red.
    QStringList rows() const
    {
        // Reads the shared query DM->UniQuery, which these tests take as the rows the window
        // loaded.
        const db::Query &q = DM->UniQuery;
        QStringList keys;
        // Row indexes into the query are the same indexes isRedRow takes, so each key is paired
        // with its own red flag.
        const int column = q.fieldIndex(QLatin1String(GetParam().keyField));
        for (int row = 0; row < q.recordCount(); ++row)
            keys.append(q.value(row, column).toString() + (window->isRedRow(row) ? QStringLiteral("!") : QString()));
        return keys;
    }
};

// The three records of the case's kind, newest first: HT-2's, then HT-1's two (red).
QStringList expectedAll(const char *prefix)
{
    const QString p = QLatin1String(prefix);
    // For "SF-" this gives {"SF-3", "SF-2!", "SF-1!"}. mid(1) is HT-1's rows, mid(0, 1) is HT-2's.
    return {p + QLatin1Char('3'), p + QStringLiteral("2!"), p + QStringLiteral("1!")};
}

TEST_P(ResultWindowTest, ListsEveryRecordNewestFirstWithRedRowsAndFooters)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const WindowCase &c = GetParam();
    EXPECT_TRUE(test::child<QRadioButton>(&w, "Rdo_All")->isChecked());
    EXPECT_EQ(rows(), expectedAll(c.prefix)); // the record without a contract is in none
    // The contract-number column's footer carries the label, and the name column's footer carries
    // the row count.
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("htbh")), QStringLiteral("合计："));
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("htmc")), QStringLiteral("3"));
    if (c.moneyField) {
        EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QLatin1String(c.moneyField)), c.allMoney);
    }
    const int name = DM->UniQuery.fieldIndex(QStringLiteral("htmc"));
    // Row 2 is HT-1's oldest record. Its name must come back with the single quote the SQL
    // doubled.
    EXPECT_EQ(DM->UniQuery.value(2, name).toString(), QStringLiteral("办公楼'工程 100%"));
}

TEST_P(ResultWindowTest, EveryColumnShowsAtTheOpeningSize)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const auto *grid = test::child<ui::DataGrid>(&w, "DBGridEh1");
    const QHeaderView *header = grid->horizontalHeader();
    // The right edge of the furthest visible column, in viewport coordinates.
    int right = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (!header->isSectionHidden(section))
            right = std::max(right, header->sectionViewportPosition(section) + header->sectionSize(section));
    }
    EXPECT_GT(right, 0);
    // Every visible column ends inside the viewport, so nothing needs horizontal scrolling at the
    // opening size.
    EXPECT_LE(right, grid->viewport()->width());
}

TEST_P(ResultWindowTest, RadiosSplitByTheRedRuleAndRefreshShowsAllAgain)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const WindowCase &c = GetParam();
    const QStringList every = expectedAll(c.prefix);
    EXPECT_EQ(test::choice(&w, 0)->styleSheet(), QStringLiteral("color: red"));
    EXPECT_EQ(test::choice(&w, 1)->styleSheet(), QStringLiteral("color: navy"));
    // The red radio keeps only HT-1's rows, so the footer drops to HT-1's sum, e.g. 500.00 for
    // payments.
    test::choice(&w, 0)->click();
    EXPECT_EQ(rows(), every.mid(1));
    if (c.moneyField) {
        EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QLatin1String(c.moneyField)), c.firstMoney);
    }
    test::choice(&w, 1)->click();
    EXPECT_EQ(rows(), every.mid(0, 1));
    // Only HT-2's single record remains, so the count footer reads "1".
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("htmc")), QStringLiteral("1"));
    // Refresh resets the choice to Rdo_All and reloads every row.
    test::child<QToolButton>(&w, "TBtnRefresh")->click();
    EXPECT_TRUE(test::child<QRadioButton>(&w, "Rdo_All")->isChecked());
    EXPECT_EQ(rows(), every);
}

TEST_P(ResultWindowTest, AClickOnTheChosenRadioLoadsAgain)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    const int before = DM->UniQuery.recordCount();
    // Another record of the case's kind for HT-1, entered while the window is open.
    const WindowCase &c = GetParam();
    // The insert below needs the table that holds each case's key column.
    const QHash<QString, QString> tableByKey{
        {"sfbh", "sfkjl"}, {"zxjd", "htzxqk"}, {"bgbh", "htbgqk"}, {"wybh", "htwyqk"}, {"spbh", "htspqk"}};
    const QString table = tableByKey.value(QLatin1String(c.keyField));
    // A record added behind the window's back, with no date. The window only sees it if it queries
    // again.
    exec(QStringLiteral("insert into %1(htbh, %2) values ('HT-1', 'NEW')").arg(table, QLatin1String(c.keyField)));
    // Rdo_All is already checked, yet clicking it must reload, so the count grows by one.
    test::child<QRadioButton>(&w, "Rdo_All")->click();
    EXPECT_EQ(DM->UniQuery.recordCount(), before + 1);
    test::choice(&w, 0)->click();
    const int first = DM->UniQuery.recordCount();
    exec(QStringLiteral("insert into %1(htbh, %2) values ('HT-1', 'NEWER')").arg(table, QLatin1String(c.keyField)));
    // Clicking the radio that is already chosen must also reload, not keep the earlier rows.
    test::choice(&w, 0)->click();
    EXPECT_EQ(DM->UniQuery.recordCount(), first + 1);
}

TEST_P(ResultWindowTest, SearchFindsTypedQuotesAndPercentsLiterallyAndDateBoundsAreIncluded)
{
    seed([this](const QString &sql) { exec(sql); });
    open();
    const WindowCase &c = GetParam();
    const QStringList every = expectedAll(c.prefix);
    // Opt1 matches part of the name and Opt2 the whole name, as the cases below show. Each call
    // reopens the dialog and returns the rows it found.
    const auto byName = [this](const char *text, bool exact) {
        searchWith([text, exact](CriteriaDialog *d) {
            test::child<QLineEdit>(d, "Edthtmc")->setText(QString::fromUtf8(text));
            (exact ? test::child<QRadioButton>(d, "Opt2") : test::child<QRadioButton>(d, "Opt1"))->setChecked(true);
        });
        return rows();
    };
    EXPECT_EQ(byName("100%", false), every.mid(1)); // not "设备采购 1000"
    // A lone quote must be searched as text: it finds HT-1's name and raises no message.
    EXPECT_EQ(byName("'", false), every.mid(1));
    EXPECT_EQ(byName("设备采购 1000", true), every.mid(0, 1));
    // A whole-name search for only part of a name finds nothing.
    EXPECT_EQ(byName("设备采购", true), QStringList());
    EXPECT_EQ(byName("", false), every); // the catch-all
    // Only the date range is set, 2024-03-01 to 2024-03-31, which keeps HT-1's two records and
    // drops HT-2's 2024-04-01.
    searchWith([&c](CriteriaDialog *d) {
        test::child<QCheckBox>(d, c.dateCheck)->setChecked(true);
        test::child<ui::DateBox>(d, c.dateStart)->setDate(QDate(2024, 3, 1));
        test::child<ui::DateBox>(d, c.dateEnd)->setDate(QDate(2024, 3, 31));
    });
    EXPECT_EQ(rows(), every.mid(1));
    // No message box was recorded during any of the searches. If one was, its texts appear in the
    // failure.
    EXPECT_TRUE(script.messages.isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(ResultWindowTest, ExportRefusesAnEmptyGridWithItsMessage)
{
    // There is no seed here, so the window opens on an empty result.
    ResultWindow &w = open();
    EXPECT_EQ(DM->UniQuery.recordCount(), 0);
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("htmc")), QStringLiteral("0"));
    if (GetParam().moneyField) {
        // An empty money footer still shows "0.00", not an empty cell.
        EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QLatin1String(GetParam().moneyField)),
                  QStringLiteral("0.00"));
    }
    test::child<QToolButton>(&w, "TBtnExport")->click();
    // The refusal is the only message expected, with title 提示 and the information icon.
    test::expectMessages(script,
                         {{QString::fromUtf8(GetParam().exportRefusal), QStringLiteral("提示"), ui::Icon::Information}});
}

TEST_P(ResultWindowTest, ExportWritesTheGridsColumnsAndRowsUnderTheBusyCursor)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = open();
    QString path;
    bool busy = false;
    // Stands in for opening the written file. It records the path and whether the busy cursor was
    // still up at that moment.
    shell::setOpenHandler([&](const QString &written) {
        path = written;
        busy = ui::BusyCursor::active();
        return true;
    });
    test::child<QToolButton>(&w, "TBtnExport")->click();
    // The handler is cleared before the ASSERTs below, which could return early.
    shell::setOpenHandler({});
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(busy);
    const sheet::FirstSheet sheet = sheet::readFirstSheet(path);
    // The file's header is what the grid's titles show, in the order they are shown.
    const auto *grid = test::child<ui::DataGrid>(&w, "DBGridEh1");
    QStringList titles;
    for (int shown = 0; shown < grid->model()->columnCount(); ++shown) {
        // logicalIndex walks the columns in the order they are shown, which may differ from model
        // order.
        const int section = grid->horizontalHeader()->logicalIndex(shown);
        if (!grid->isColumnHidden(section))
            titles.append(grid->model()->headerData(section, Qt::Horizontal).toString());
    }
    EXPECT_EQ(sheet.header, titles);
    EXPECT_EQ(sheet.header.mid(0, 2), (QStringList{"合同编号", "合同名称"}));
    // Three rows, because HT-9's record is left out of the export as it is out of the grid.
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[0].value(0), QVariant(QStringLiteral("HT-2"))); // newest first, as the grid shows
    EXPECT_TRUE(script.messages.isEmpty());
    // Removes the folder the export wrote into.
    QFileInfo(path).dir().removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultWindowTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<WindowCase> &paramInfo) {
                             // Each test instance is named after its case, e.g.
                             // ".../PaymentDetails".
                             return std::string(paramInfo.param.name);
                         });

} // namespace

namespace {

class PaymentDetailFooterTest : public test::ResultWindowFixture
{
};

// Three payments of two contracts: the invoiced and actual amounts are summed to the
// cent, the contract amount, repeated on every row, is not.
TEST_F(PaymentDetailFooterTest, SumsInvoicedAndActualAmountsButNotTheContractAmount)
{
    seed([this](const QString &sql) { exec(sql); });
    ResultWindow &w = openWindow(paymentDetailMember());
    // Invoiced amounts of all three payments, HT-9's excluded.
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("fpje")),
              QStringLiteral("1700.35")); // 500.00 + 0 + 1200.35
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("sjje")),
              QStringLiteral("1500.25")); // 300.00 + 200.00 + 1000.25
    // The contract amount's footer is empty. Summing it would give 1000 + 1000 + 2500.50 = 4500.50
    // and count HT-1's contract twice.
    EXPECT_EQ(test::child<ui::DataGrid>(&w, "DBGridEh1")->footerText(QStringLiteral("htje")), QString());
}

} // namespace
