// A grid whose query is reopened for another key under the same columns, as a detail
// grid follows the current row of its master: it shows exactly the new rows.
#include "grid_fixture.h"

#include <QHeaderView>

using namespace polan;
using test::GridRow;

namespace {

// Fixture with nine rows in groups a, b and c. The grid is attached to a parameterised query that
// is first opened for group a.
class GridReloadTest : public test::GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // Groups by name: a has three rows, b one, c five, z none.
        const auto row = [](const char *code, const char *group, const char *amount) {
            return GridRow{QLatin1String(code), QLatin1String(group), QLatin1String(amount), QString(), 0};
        };
        // A3's amount is given as "null". The sort test expects it first as the row with no
        // amount, and group a's sum of 10.75 counts only 10.5 and 0.25.
        addRows({row("A1", "a", "10.5"), row("B1", "b", "7"), row("A2", "a", "0.25"), row("C1", "c", "1"), row("C2", "c", "2"),
                 row("A3", "a", "null"), row("C3", "c", "3"), row("C4", "c", "4"), row("C5", "c", "1000000.01")});
        // The one placeholder takes the group that load binds. Ordering by id keeps insert order,
        // which every expected list of codes follows.
        query->setSql(QStringLiteral("select * from grid_rows where name = ? order by id"));
        load(QStringLiteral("a"));
        grid->setDataSet(query.get());
        // The checker is created before the columns are set, so the column setup and every reload
        // happen under its watch.
        modelCheck = std::make_unique<test::ModelCheck>(grid->model());
        grid->setColumns(standardColumns());
        grid->show();
        // The window must be exposed before the tests use the header and view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // Reopens the query for the group, the grid following once.
    void load(const QString &group)
    {
        // Held across the close, rebind and open, and released when load returns.
        const db::RowSignalHold held(*query);
        query->close();
        query->setValues({group});
        query->open();
    }

    // The codes as the grid shows them, top to bottom.
    QStringList shownCodes() const
    {
        QStringList list;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            list.append(model->index(row, section(QStringLiteral("code"))).data().toString());
        return list;
    }
};

TEST_F(GridReloadTest, AnotherKeyShowsExactlyItsRowsAndTheirFooter)
{
    // The sums are worked from the rows: c is 1+2+3+4+1000000.01 = 1000010.01, and the empty group
    // z shows a count of 0 and a sum of 0.00.
    const struct
    {
        const char *group;
        QStringList codes;
        const char *sum;
    } steps[] = {
        {"b", {QStringLiteral("B1")}, "7.00"},               // fewer
        {"c", {"C1", "C2", "C3", "C4", "C5"}, "1000010.01"}, // more
        {"c", {"C1", "C2", "C3", "C4", "C5"}, "1000010.01"}, // the same again
        {"z", {}, "0.00"},                                   // none
        {"a", {"A1", "A2", "A3"}, "10.75"},                  // from none
    };
    // Each step reloads from the state the previous step left. The order therefore covers fewer
    // rows, more rows, the same rows again, none, and rows after none.
    for (const auto &step : steps) {
        load(QLatin1String(step.group));
        EXPECT_EQ(shownCodes(), step.codes) << step.group;
        // The vertical header must match the new row count too, not only the model.
        EXPECT_EQ(grid->verticalHeader()->count(), step.codes.size()) << step.group;
        EXPECT_EQ(grid->footerText(QStringLiteral("code")), QString::number(step.codes.size())) << step.group;
        EXPECT_EQ(grid->footerText(QStringLiteral("amount")), QLatin1String(step.sum)) << step.group;
        // After a reload both the view and the query stand on the first row, or on -1 when there
        // are no rows.
        EXPECT_EQ(grid->currentIndex().row(), step.codes.isEmpty() ? -1 : 0) << step.group;
        EXPECT_EQ(query->currentRow(), step.codes.isEmpty() ? -1 : 0) << step.group;
    }
}

TEST_F(GridReloadTest, TheCurrentRowAndAChosenSetStartOverAtTheFirstRow)
{
    // Starts on the third row of group a, so the reset to row 0 is visible.
    query->setCurrentRow(2);
    load(QStringLiteral("c"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->selectedRows(), QList<int>{0});

    grid->clearRowSelection();
    grid->selectionModel()->select(grid->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // selectedRows lists rows in the order they were chosen, here 3 then 1.
    ASSERT_EQ(grid->selectedRows(), (QList<int>{3, 1}));
    load(QStringLiteral("a"));
    EXPECT_EQ(grid->selectedRows(), QList<int>{0});
    EXPECT_EQ(query->currentRow(), 0);
}

TEST_F(GridReloadTest, ASortedGridShowsTheNewRowsInTheQuerysOrderWithoutItsMarker)
{
    // The first click sorts ascending, which puts A3, with no amount, ahead of 0.25 and 10.5.
    // Marker 1 means ascending.
    grid->clickTitle(QStringLiteral("amount")); // ascending, no amount first
    ASSERT_EQ(shownCodes(), (QStringList{"A3", "A2", "A1"}));
    ASSERT_EQ(grid->sortMarker(QStringLiteral("amount")), 1);

    // The reload drops the sort: the rows come in the query's id order and the marker returns to
    // 0.
    load(QStringLiteral("c"));
    EXPECT_EQ(shownCodes(), (QStringList{"C1", "C2", "C3", "C4", "C5"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("amount")), 0);

    grid->clickTitle(QStringLiteral("amount")); // a sort of the reloaded rows marks its column again
    // The second click reverses to descending, marker -1.
    grid->clickTitle(QStringLiteral("amount"));
    EXPECT_EQ(shownCodes(), (QStringList{"C5", "C4", "C3", "C2", "C1"}));
    EXPECT_EQ(grid->sortMarker(QStringLiteral("amount")), -1);
}

TEST_F(GridReloadTest, TheUsersColumnsStayAsTheyWereMade)
{
    QHeaderView *header = grid->horizontalHeader();
    // The user's changes: amount dragged to the first visual position, and the name section
    // resized to 151 pixels.
    header->moveSection(header->visualIndex(section(QStringLiteral("amount"))), 0);
    header->resizeSection(section(QStringLiteral("name")), 151);
    load(QStringLiteral("c"));
    // A reload to an empty group in between must not reset the header either.
    load(QStringLiteral("z"));
    load(QStringLiteral("b"));
    EXPECT_EQ(header->visualIndex(section(QStringLiteral("amount"))), 0);
    EXPECT_EQ(header->sectionSize(section(QStringLiteral("name"))), 151);
    // columns() follows the visual order, so the moved amount column comes first.
    EXPECT_EQ(grid->columns().first().title, QStringLiteral("金额"));
}

} // namespace
