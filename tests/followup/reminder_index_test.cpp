// The indexes the program reads through never change what a reminder page lists, nor
// the order it lists it in; a database without them gets them at start-up.
#include "app/store/database_indexes.h"
#include "app/vmdata.h"
#include "followup/httx_pages.h"
#include "platform/db/dataset.h"
#include "support/program_folder_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// Dates in the unquoted yyyy-MM-dd form the date columns hold; the statements below put the quotes
// around them.
QString day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// The parameter indexes reminderPages(), giving one instance per page.
class ReminderIndexTest : public test::DatabaseTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Stored out of date order, so a read by date would come back in another order.
        const int offsets[] = {9, 2, 30, 0, 5, 1, 12, 3, -4, 7};
        int n = 0;
        for (int offset : offsets) {
            ++n;
            // Row n gets contract HT-n with amount n, running from its offset to the next day,
            // plus a payment of n and notice TZ-n reminding from three days before to two days
            // after. Offset 9 (n = 1) gives a contract from day(9) to day(10) and a notice from
            // day(6) to day(11).
            exec(QStringLiteral("insert into pactinfo (htbh, htmc, htje, start_date, end_date) values "
                                "('HT-%1', '合同%1', %1, '%2', '%3')")
                     .arg(n)
                     .arg(day(offset), day(offset + 1)));
            exec(QStringLiteral("insert into sfkjl (htbh, sjje) values ('HT-%1', %1)").arg(n));
            exec(QStringLiteral("insert into tongzhi (tzbh, kstx_date, jstx_date) values ('TZ-%1', '%2', '%3')")
                     .arg(n)
                     .arg(day(offset - 3), day(offset + 2)));
        }
    }

    // Every value of every row the page lists, in its order.
    static QStringList listed(const ReminderPage &page)
    {
        db::Query &query = page.query();
        // Closed and cleared first, so the page's statement replaces whatever SQL the query held
        // rather than adding to it; the window runs from today to ten days ahead.
        query.close();
        query.clearSql();
        for (const QString &line : page.statement(day(0), day(10)))
            query.addSql(line);
        query.open();
        QStringList rows;
        for (int r = 0; r < query.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < query.fieldCount(); ++c)
                values.append(query.value(r, c).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Only indexes named idx_...; the ones SQLite creates by itself carry other names.
    static QStringList indexNames()
    {
        return selectColumn(QStringLiteral("select name from sqlite_master where type='index' and name like 'idx_%' "
                                           "order by name"));
    }
};

TEST_P(ReminderIndexTest, ThePageListsTheSameRowsInTheSameOrderWithAndWithoutTheIndexes)
{
    const ReminderPage &page = reminderPages().at(GetParam());
    const QStringList indexed = listed(page);
    for (const QString &name : indexNames())
        exec(QStringLiteral("drop index ") + name);
    // The rows are read again with every such index dropped. The non-empty check keeps two empty
    // lists from passing as equal.
    const QStringList scanned = listed(page);
    EXPECT_FALSE(scanned.isEmpty());
    EXPECT_EQ(indexed, scanned);
}

// Each instance is named after its page's grid.
INSTANTIATE_TEST_SUITE_P(Pages, ReminderIndexTest, ::testing::Range(0, 5), [](const ::testing::TestParamInfo<int> &paramInfo) {
    return reminderPages().at(paramInfo.param).gridName.toStdString();
});

class StartUpIndexTest : public test::DatabaseTest
{
};

TEST_F(StartUpIndexTest, TheDeliveredDatabaseCarriesTheIndexesAndAnOlderOneGetsThemAtStartUp)
{
    // Leaves out idx_pactinfo_htbh and idx_operator_czy, so the count can be compared with
    // programIndexes().
    const auto names = [] {
        return selectColumn(QStringLiteral("select name from sqlite_master where type='index' and name like 'idx_%' "
                                           "and name not in ('idx_pactinfo_htbh', 'idx_operator_czy') order by name"));
    };
    const QStringList delivered = names();
    EXPECT_EQ(delivered.size(), programIndexes().size());
    for (const QString &name : delivered)
        exec(QStringLiteral("drop index ") + name);
    ASSERT_TRUE(names().isEmpty());
    // Running the start-up again restores every dropped index under the same name.
    DM->DataModuleCreate();
    EXPECT_EQ(names(), delivered);
}

} // namespace
