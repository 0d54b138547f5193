// The app's stores on their own: the operator statements and the clearing of data,
// over the data module's connection without any window.
#include "app/store/data_clearing.h"
#include "app/store/operators.h"
#include "app/vmdata.h"
#include "platform/error.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {
// The one operator a fresh test database holds; an untouched database lists only this name.
const QString Admin = QStringLiteral("系统管理员");

// The stores are called on the data module's connection, and the fixture's helpers read the same
// database.
class AppStoresTest : public test::DatabaseTest
{
protected:
    db::Connection &connection() { return DM->UniCon1; }
    // Joins two rights columns as text, giving one two-character string per row with that name:
    // htgl_addht first, then base_htfl, so "01" means the first right off and the second on.
    QStringList rightsOf(const QString &name)
    {
        return selectColumn(QStringLiteral("select cast(htgl_addht as text) || cast(base_htfl as text) from operator "
                                           "where czy=")
                            + db::quoted(name));
    }
};
} // namespace

TEST_F(AppStoresTest, GrantWritesTheGivenRightsOfThatOperatorOnly)
{
    // 乙 is inserted with only htgl_addht set, so its string reads "10" and shows whether a grant
    // to 甲 leaks into other rows.
    exec(QStringLiteral("insert into operator(czy, pass, htgl_addht) values ('甲', 'x', 1), ('乙', 'y', 1)"));
    // 甲 starts with htgl_addht on; the grant turns it off and base_htfl on, so its string becomes
    // "01".
    grantRights(connection(), QStringLiteral("甲"),
                {{QStringLiteral("htgl_addht"), false}, {QStringLiteral("base_htfl"), true}});

    EXPECT_EQ(rightsOf(QStringLiteral("甲")), QStringList{QStringLiteral("01")});
    EXPECT_EQ(rightsOf(QStringLiteral("乙")), QStringList{QStringLiteral("10")});
    // operatorRights gives the flags in the order the names are asked.
    EXPECT_EQ(operatorRights(connection(), QStringLiteral("甲"), {QStringLiteral("htgl_addht"), QStringLiteral("base_htfl")}),
              (QVector<bool>{false, true}));
    EXPECT_TRUE(operatorHasRight(connection(), QStringLiteral("甲"), QStringLiteral("base_htfl")));
    EXPECT_FALSE(operatorHasRight(connection(), QStringLiteral("甲"), QStringLiteral("htgl_addht")));
}

TEST_F(AppStoresTest, AnOperatorWithoutARowHasNothingAndIsGrantedNothing)
{
    const QString gone = QStringLiteral("无此人");
    EXPECT_FALSE(operatorExists(connection(), gone));
    EXPECT_FALSE(storedPassword(connection(), gone).has_value());
    EXPECT_FALSE(operatorHasRight(connection(), gone, QStringLiteral("htgl_addht")));
    // An unknown operator reads as having no rights, one false per name asked.
    EXPECT_EQ(operatorRights(connection(), gone, {QStringLiteral("htgl_addht")}), QVector<bool>{false});
    // A grant that reaches no row is an error, not a success.
    EXPECT_THROW(grantRights(connection(), gone, {{QStringLiteral("htgl_addht"), true}}), Error);
    // The failed grant adds no row: only the administrator is listed.
    EXPECT_EQ(operatorNames(connection()), QStringList{Admin});
}

TEST_F(AppStoresTest, StoredPasswordIsReplacedForThatOperatorOnly)
{
    exec(QStringLiteral("insert into operator(czy, pass) values ('甲', 'old')"));
    // The administrator's password is read first so that the check below shows it is left alone.
    const QString adminPassword = storedPassword(connection(), Admin).value_or(QString());
    // The new password holds a quote, so it is stored only if the statement quotes it.
    setStoredPassword(connection(), QStringLiteral("甲"), QStringLiteral("new'one"));
    EXPECT_EQ(storedPassword(connection(), QStringLiteral("甲")), std::optional<QString>(QStringLiteral("new'one")));
    EXPECT_EQ(storedPassword(connection(), Admin), std::optional<QString>(adminPassword));
}

TEST_F(AppStoresTest, ClearingTakesDatedRowsWithinTheRangeBothEndsIncluded)
{
    // A and B sit on the range's first and last day and must go; C is the day before, D the day
    // after, and E has no date, so those three stay.
    exec(QStringLiteral("insert into sfkjl(htbh, sfrq) values ('A', '2024-01-01'), ('B', '2024-01-31'), "
                        "('C', '2023-12-31'), ('D', '2024-02-01'), ('E', '')"));
    exec(QStringLiteral("insert into ywyset(ywy) values ('张三')"));
    // Only payments are asked for, so the salespeople stay.
    clearData(connection(), {{ClearableData::Payments, QDate(2024, 1, 1), QDate(2024, 1, 31)}});
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from sfkjl order by id")),
              (QStringList{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    EXPECT_EQ(selectColumn(QStringLiteral("select ywy from ywyset")), QStringList{QStringLiteral("张三")});
}

TEST_F(AppStoresTest, ClearingIsAllOrNothing)
{
    exec(QStringLiteral("insert into sfkjl(htbh, sfrq) values ('A', '2024-01-01')"));
    exec(QStringLiteral("insert into ywyset(ywy) values ('张三')"));
    // The trigger makes the second request fail after the payments were deleted by the first.
    exec(QStringLiteral("create trigger refuse_delete before delete on ywyset "
                        "begin select raise(abort, '业务员不能删除'); end"));
    const QVector<ClearRequest> requests{{ClearableData::Payments, QDate(2024, 1, 1), QDate(2024, 1, 1)},
                                         {ClearableData::Salespeople, {}, {}}};
    EXPECT_THROW(clearData(connection(), requests), Error);
    // No transaction may be left open after the error, and the deleted payment must be back.
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from sfkjl")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(selectColumn(QStringLiteral("select ywy from ywyset")), QStringList{QStringLiteral("张三")});
}

TEST_F(AppStoresTest, ClearingReportsEachPieceAndStoppedMidwayDeletesNothing)
{
    // Dated rows in and out of the range, interleaved, over several pieces; two rows
    // numbered far beyond the others, one of them in the range.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12000) "
                        "insert into sfkjl(htbh, sfrq) select 'H' || i, case when i % 4 = 0 then '2023-06-01' "
                        "else '2024-01-15' end from n"));
    // Two rows with ids far above the 12000 others: the first outside the range, the second inside
    // it.
    exec(QStringLiteral("insert into sfkjl(id, htbh, sfrq) values (1000000000000, 'far', '2023-06-01'), "
                        "(2000000000000, 'farther', '2024-01-20')"));
    exec(QStringLiteral("insert into ywyset(ywy) values ('张三')"));
    const QVector<ClearRequest> requests{{ClearableData::Payments, QDate(2024, 1, 1), QDate(2024, 1, 31)},
                                         {ClearableData::Salespeople, {}, {}}};
    const QStringList payments = selectColumn(QStringLiteral("select id || sfrq from sfkjl order by id"));
    // The total counts rowids, not rows: the payments span up to the largest id, plus one for the
    // salesperson.
    const qint64 rowids = 2000000000000 + 1; // the payments' span and the one salesperson

    // Each piece's report once (the end of the transaction may repeat the last).
    QVector<qint64> reported;
    // Adds a report only when it differs from the last, so a repeat at the end of the transaction
    // counts once.
    auto report = [&reported](qint64 done) {
        if (reported.isEmpty() || reported.last() != done)
            reported.append(done);
    };
    EXPECT_FALSE(clearData(connection(), requests, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, rowids);
        report(done);
        // The reports at 0 and 5000 go on; the one at 10000 returns false, which stops the
        // clearing, so it returns false and keeps every row.
        return done < 6000;
    }));
    EXPECT_EQ(reported, (QVector<qint64>{0, 5000, 10000}));
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(selectColumn(QStringLiteral("select id || sfrq from sfkjl order by id")), payments);
    EXPECT_EQ(selectColumn(QStringLiteral("select ywy from ywyset")), QStringList{QStringLiteral("张三")});

    reported.clear();
    // The second run lets every piece go on and returns true.
    EXPECT_TRUE(clearData(connection(), requests, [&](qint64 done, qint64) { return report(done), true; }));
    // The gaps in the rowids are passed at once.
    EXPECT_EQ(reported, (QVector<qint64>{0, 5000, 10000, 999999999999, 1999999999999, 2000000000000, rowids}));
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from sfkjl where htbh not like 'H%'")), QStringList{"far"});
    // 3000 payments had i divisible by 4 and lay outside the range; with the far row that makes
    // 3001 rows left, all on the outside date.
    EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from sfkjl")), QStringList{"3001"});
    EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from sfkjl where sfrq='2023-06-01'")), QStringList{"3001"});
    EXPECT_EQ(selectColumn(QStringLiteral("select count(*) from ywyset")), QStringList{"0"});
}
