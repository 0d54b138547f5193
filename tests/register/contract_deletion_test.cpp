// Deleting contracts straight on the store: the follow-up records go with them, a
// contract no longer stored stops the whole deletion, and a failure anywhere leaves
// every row in place.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/engine_error.h"
#include "register/store/contract_deletion.h"
#include "support/loaded_rows.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {

// The tables whose rows belong to a contract through htbh. tongzhi is left out so the tests can
// show it is not touched.
const QStringList FollowUpTables{"sfkjl", "htzxqk", "htbgqk", "htwyqk", "htspqk"};

// Contracts A to D get one follow-up row each in every table, except B, which gets two. tongzhi
// holds a 'B' that must survive. contracts is a query of its own, ordered by id, so rows 0 to 3
// are A to D.
class ContractDeletionTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        exec(QStringLiteral(
            "insert into pactinfo(htbh, htmc) values ('A', '甲'), ('B', '乙'), ('C', '丙'), ('D', '丁')"));
        for (const QString &table : FollowUpTables)
            exec(QStringLiteral("insert into %1(htbh) values ('A'), ('B'), ('B'), ('C'), ('D')").arg(table));
        exec(QStringLiteral("insert into tongzhi(tzbh) values ('B')"));
        contracts = std::make_unique<db::Query>(DM->UniCon1);
        contracts->setSql(QStringLiteral("select * from pactinfo order by id"));
        contracts->open();
    }
    void TearDown() override
    {
        // Released before the base tear-down, so the query is gone before the database fixture it
        // uses.
        contracts.reset();
        test::DatabaseTest::TearDown();
    }

    // The contract numbers of the register's loaded rows.
    QStringList listed() const { return test::loadedColumn(*contracts, QStringLiteral("htbh")); }
    // Each follow-up table's numbers, then the stored contracts, as one list per table.
    QList<QStringList> stored() const
    {
        QList<QStringList> tables;
        for (const QString &table : FollowUpTables + QStringList{QStringLiteral("pactinfo")})
            tables.append(selectColumn(QStringLiteral("select htbh from %1 order by id").arg(table)));
        return tables;
    }

    std::unique_ptr<db::Query> contracts;
};

TEST_F(ContractDeletionTest, TheChosenContractsGoWithTheirFollowUpRecordsAndNothingElse)
{
    // Rows 1 and 3 are B and D. Both of B's rows go from every follow-up table, the loaded query
    // drops both contracts, and no transaction is left open.
    const ContractDeletion deletion = deleteContracts(DM->UniCon1, *contracts, {1, 3});
    EXPECT_TRUE(deletion.deleted);
    EXPECT_TRUE(deletion.missingNumber.isEmpty());
    for (const QString &table : FollowUpTables)
        EXPECT_EQ(selectColumn(QStringLiteral("select htbh from %1 order by id").arg(table)), (QStringList{"A", "C"}))
            << table.toStdString();
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), (QStringList{"A", "C"}));
    EXPECT_EQ(selectColumn(QStringLiteral("select tzbh from tongzhi")), QStringList{"B"});
    EXPECT_EQ(listed(), (QStringList{"A", "C"}));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

TEST_F(ContractDeletionTest, FollowUpRecordsAreFoundByTheNumberWithoutItsBlanks)
{
    // The contract number gets blanks around it while its follow-up rows keep plain 'B'. Closing
    // and reopening makes the query load the changed number.
    exec(QStringLiteral("update pactinfo set htbh=' B ' where htbh='B'"));
    contracts->close();
    contracts->open();
    ASSERT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), (QStringList{"A", " B ", "C", "D"}));

    // Row 1 is the blank-padded B. Its follow-up rows must still be found and deleted.
    EXPECT_TRUE(deleteContracts(DM->UniCon1, *contracts, {1}).deleted);
    EXPECT_EQ(listed(), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from sfkjl order by id")), (QStringList{"A", "C", "D"}));
}

TEST_F(ContractDeletionTest, AContractNoLongerStoredStopsTheDeletionBeforeAnything)
{
    const QList<QStringList> before = stored();
    // D disappears behind the loaded query, which still lists it as row 3.
    exec(QStringLiteral("delete from pactinfo where htbh='D'")); // by another client

    // The rows are given out of order. D is reported as missing and nothing is deleted, not even A
    // or B before it, and the query is not reloaded.
    const ContractDeletion deletion = deleteContracts(DM->UniCon1, *contracts, {0, 3, 1});
    EXPECT_FALSE(deletion.deleted);
    EXPECT_EQ(deletion.missingNumber, QStringLiteral("D"));
    EXPECT_EQ(stored().mid(0, FollowUpTables.size()), before.mid(0, FollowUpTables.size()));
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

TEST_F(ContractDeletionTest, ContractsFarApartInALargeRegisterLeaveExactlyTheOthers)
{
    // Rebuilds the register as N-0001 to N-3000 with one payment each, and reopens the query to
    // load them all.
    exec(QStringLiteral("delete from pactinfo"));
    exec(QStringLiteral("delete from sfkjl"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO pactinfo (htbh) SELECT printf('N-%04d', i) FROM n"));
    exec(QStringLiteral("insert into sfkjl(htbh) select htbh from pactinfo"));
    contracts->close();
    contracts->open();

    // Rows 2999, 0 and 1500 are N-3000, N-0001 and N-1501, given out of order.
    EXPECT_TRUE(deleteContracts(DM->UniCon1, *contracts, {2999, 0, 1500}).deleted);

    QStringList others;
    for (int i = 1; i <= 3000; ++i) {
        // i runs from 1, so rows 0, 1500 and 2999 correspond to i equal to 1, 1501 and 3000.
        if (i != 1 && i != 1501 && i != 3000)
            others << QStringLiteral("N-%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(listed(), others);
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), others);
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from sfkjl order by id")), others);
}

// Wherever the engine refuses a row, every contract and record stays.
class FailedContractDeletionTest : public ContractDeletionTest, public ::testing::WithParamInterface<const char *>
{
};

// The trigger refuses only C's rows in the tested table, so A and B, deleted before C, must be
// restored as well. The engine's error reaches the caller, and the query is reloaded with all four
// contracts.
TEST_P(FailedContractDeletionTest, LeavesEveryRowAndListsTheRegisterAgain)
{
    const QList<QStringList> before = stored();
    exec(QStringLiteral(
             "create trigger refuse before delete on %1 when old.htbh='C' begin select raise(abort, 'kept'); end")
             .arg(QLatin1String(GetParam())));

    EXPECT_THROW(deleteContracts(DM->UniCon1, *contracts, {0, 1, 2}), db::EngineError);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(listed(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(DM->UniCon1.inTransaction());

    // The register works on afterwards.
    exec(QStringLiteral("drop trigger refuse"));
    // Row 2 is C once more, since the failed deletion left all four listed.
    EXPECT_TRUE(deleteContracts(DM->UniCon1, *contracts, {2}).deleted);
    EXPECT_EQ(listed(), (QStringList{"A", "B", "D"}));
}

// Every follow-up table plus pactinfo itself, so the refusal is tried on each.
INSTANTIATE_TEST_SUITE_P(EachTable, FailedContractDeletionTest,
                         ::testing::Values("htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl", "pactinfo"),
                         [](const ::testing::TestParamInfo<const char *> &table) { return std::string(table.param); });

} // namespace
