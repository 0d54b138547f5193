/*
 * Tests db::Query and db::Table against the application's encrypted SQLite file through
 * DatabaseTest. The cases cover reading fields by name in any case and by kind; appending, editing
 * and removing rows, also in results without the key; failures that leave the loaded rows as they
 * were; transaction guards; sorting and locating in the loaded rows; held row signals; kept
 * statements opened again with other bound values; and removing many rows at once. One query per
 * test is made on first use and destroyed before the connection. The last tests check that rows
 * are stepped with the upper halves of the AVX registers clear, and that clearing them keeps what
 * compiled code holds there.
 */
#include "app/database_key.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/vector_state.h"
#include "platform/error.h"
#include "support/program_folder_fixture.h"

#include <cpuid.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <immintrin.h>
#include <sqlite3.h>

using namespace polan;

namespace {
class DataSetTest : public test::DatabaseTest
{
protected:
    void TearDown() override
    {
        m_query.reset(); // before the connection goes
        DatabaseTest::TearDown();
    }
    // Made on first use, so each test starts with a fresh query on UniCon1.
    db::Query &q()
    {
        if (!m_query)
            m_query = std::make_unique<db::Query>(DM->UniCon1);
        return *m_query;
    }
    // Closing first lets the one query be reused with a new text.
    void openAll(const QString &sql)
    {
        q().close();
        q().setSql(sql);
        q().open();
    }
    // Uses its own query, so the shared one's rows and position stay untouched; callers may append
    // a where clause to the table name.
    qint64 count(const QString &table)
    {
        db::Query counter(DM->UniCon1);
        counter.setSql(QStringLiteral("select count(*) as n from ") + table);
        counter.open();
        return counter.field(QStringLiteral("n")).asInteger();
    }

private:
    std::unique_ptr<db::Query> m_query;
};

// Whether the upper halves of the AVX registers are in use on this thread; false when
// the processor cannot tell.
bool upperHalvesInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid_count(0xd, 1, &a, &b, &c, &d) || !(a & (1u << 2)))
        return false; // no XGETBV with ECX=1
    unsigned low = 0, high = 0;
    // XGETBV with ECX=1 reads which state components are in use; bit 2 is the AVX state, the upper
    // 128 bits of the YMM registers.
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return low & (1u << 2);
}

// As the toolkit's image filling leaves them.
void setUpperHalvesInUse() { __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15"); }

// Compiled as a build with AVX enabled compiles it: the eight lanes may stay in a
// register across the clear.
__attribute__((target("avx"), noinline)) void clearWhileHolding(const float *in, float *out)
{
    // The eight lanes stay in a YMM register across the call, so the test below sees whether lanes
    // 4 to 7 survive the clear.
    const __m256 lanes = _mm256_loadu_ps(in);
    db::clearVectorUpperHalves();
    _mm256_storeu_ps(out, lanes);
}
} // namespace

TEST_F(DataSetTest, CountsAndReadsFieldsByNameWithoutRegardToCase)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje, htsfgd) values ('A-1', '甲', 1234.5, 1), "
                        "('A-2', '乙', 0.0001, 0)"));
    openAll(QStringLiteral("select * from pactinfo order by id"));
    EXPECT_EQ(q().recordCount(), 2);
    EXPECT_EQ(q().field(QStringLiteral("HTBH")).asString(), QStringLiteral("A-1"));
    // Money text shows four decimals.
    EXPECT_EQ(q().field(QStringLiteral("htje")).asMoney().toText(), QStringLiteral("1234.5000"));
    EXPECT_EQ(q().field(QStringLiteral("htje")).kind(), db::FieldKind::Money);
    EXPECT_EQ(q().field(QStringLiteral("htsfgd")).asInteger(), 1);
    q().next();
    EXPECT_FALSE(q().eof());
    // 0.0001 is one unit, so money is counted in ten-thousandths.
    EXPECT_EQ(q().field(QStringLiteral("htje")).asMoney().units(), 1);
    q().next();
    EXPECT_TRUE(q().eof());
    // An unknown field name throws rather than giving an empty field.
    EXPECT_THROW(q().field(QStringLiteral("nosuchfield")), Error);
}

TEST_F(DataSetTest, AppendEditDeleteRoundTripThroughTheDatabase)
{
    openAll(QStringLiteral("select * from pactinfo"));
    q().append();
    q().field(QStringLiteral("htbh")).setValue(QStringLiteral("HT-1"));
    // The apostrophe checks that written values reach the database intact rather than breaking the
    // statement.
    q().field(QStringLiteral("htmc")).setValue(QStringLiteral("O'Brien 的合同"));
    q().field(QStringLiteral("htje")).setValue(QVariant::fromValue(db::Money::fromText(QStringLiteral("99.95"))));
    q().post();
    EXPECT_EQ(q().recordCount(), 1);
    EXPECT_GT(q().field(QStringLiteral("id")).asInteger(), 0);          // key read back
    EXPECT_EQ(q().field(QStringLiteral("htfl")).asString(), QString()); // default read back

    q().edit();
    q().field(QStringLiteral("htmc")).setValue(QStringLiteral("改'过"));
    q().post();

    // A second query reads the file, so the check does not rest on the first query's loaded row.
    db::Query check(DM->UniCon1);
    check.setSql(QStringLiteral("select htmc, htje from pactinfo where htbh='HT-1'"));
    check.open();
    EXPECT_EQ(check.field(QStringLiteral("htmc")).asString(), QStringLiteral("改'过"));
    EXPECT_EQ(check.field(QStringLiteral("htje")).asMoney().toText(), QStringLiteral("99.9500"));

    q().remove();
    EXPECT_EQ(q().recordCount(), 0);
    // remove deletes from the table as well as from the loaded rows.
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 0);
}

TEST_F(DataSetTest, WritesBackRowsOfAResultWithoutTheKey)
{
    exec(QStringLiteral("insert into operator(czy, pass) values ('甲', 'x'), ('乙', 'y')"));
    openAll(QStringLiteral("select czy,pass from operator order by id"));
    // Without id in the result, remove and append must find the row by its column values: only 甲's
    // row goes.
    ASSERT_TRUE(q().locate(QStringLiteral("czy"), QStringLiteral("甲")));
    q().remove();
    EXPECT_EQ(count(QStringLiteral("operator where czy='甲'")), 0);
    EXPECT_EQ(count(QStringLiteral("operator where czy='乙'")), 1);
    q().append();
    q().field(QStringLiteral("czy")).setValue(QStringLiteral("丙"));
    q().post();
    EXPECT_EQ(q().field(QStringLiteral("czy")).asString(), QStringLiteral("丙"));
    // xtgl_modi_pass is not in the result, yet the appended row holds the table's value for it.
    EXPECT_EQ(count(QStringLiteral("operator where czy='丙' and xtgl_modi_pass=0")), 1);
}

// Each appended row is read back from the table: in the result's own column order, the
// key and the defaults included, exactly as opening the result again gives it.
TEST_F(DataSetTest, AppendedRowsHoldWhatTheTableStoredInTheResultsOrder)
{
    // Columns in an order unlike the table's, with id in the middle.
    const QString sql = QStringLiteral("select htje, htbh, id, htfl, htsfgd, htmc from pactinfo order by id");
    openAll(sql);
    struct Written
    {
        const char *number;
        const char *name;   // not set when empty
        const char *amount; // not set when empty
    };
    // Rows that set other columns take turns, so the written columns change from row to row.
    const Written rows[] = {{"W-1", "甲", ""}, {"W-2", "", "12.5"}, {"W-3", "丙", "0.0001"}, {"W-4", "丁", ""}};
    for (const Written &row : rows) {
        q().append();
        q().field(QStringLiteral("htbh")).setValue(QString::fromUtf8(row.number));
        if (*row.name)
            q().field(QStringLiteral("htmc")).setValue(QString::fromUtf8(row.name));
        if (*row.amount)
            q().field(QStringLiteral("htje")).setValue(QVariant::fromValue(db::Money::fromText(QString::fromUtf8(row.amount))));
        q().post();
    }
    ASSERT_EQ(q().recordCount(), 4);
    QVector<QVector<QVariant>> appended;
    for (int r = 0; r < 4; ++r)
        appended.append(q().rowValues(r));
    // Index 2 is id, assigned by the table.
    EXPECT_GT(appended[0][2].toLongLong(), 0);
    // Index 0 is htje, set only in the second row.
    EXPECT_EQ(appended[1][0].toDouble(), 12.5);
    EXPECT_EQ(appended[1][3], QVariant(QString())); // the default, not an unset value
    EXPECT_EQ(appended[3][4], QVariant(qint64(0))); // the same
    // Index 5 is htmc, set in the third row.
    EXPECT_EQ(appended[2][5], QVariant(QStringLiteral("丙")));

    // Reopening must give the same rows, value for value, as the appended copies.
    openAll(sql);
    ASSERT_EQ(q().recordCount(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(q().rowValues(r), appended[r]) << "row " << r;
}

// The statements kept for appending go with the file's closing and with texts that
// push the kept ones out; rows appended afterwards are still written and read back.
TEST_F(DataSetTest, AppendsStillWriteAfterTheirKeptStatementsWereDropped)
{
    const auto appendNumber = [&](const QString &number) {
        q().append();
        q().field(QStringLiteral("htbh")).setValue(number);
        q().post();
    };
    openAll(QStringLiteral("select * from pactinfo"));
    appendNumber(QStringLiteral("K-1"));
    DM->UniCon1.close();
    appendNumber(QStringLiteral("K-2"));
    EXPECT_EQ(q().field(QStringLiteral("htbh")).asString(), QStringLiteral("K-2"));
    // -i makes each text distinct, and every one matches all rows since ids are positive.
    for (int i = 0; i < 20; ++i)
        openAll(QStringLiteral("select * from pactinfo where id > %1").arg(-i));
    appendNumber(QStringLiteral("K-3"));
    EXPECT_EQ(q().recordCount(), 3);
    EXPECT_GT(q().field(QStringLiteral("id")).asInteger(), 0);
    // All three rows reached the file, in order.
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), (QStringList{"K-1", "K-2", "K-3"}));
}

TEST_F(DataSetTest, AFailedPostLeavesNothingBehind)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('DUP')"));
    openAll(QStringLiteral("select * from pactinfo"));
    q().append();
    q().field(QStringLiteral("htbh")).setValue(QStringLiteral("DUP"));
    // A second DUP is refused by the table, so post throws.
    EXPECT_THROW(q().post(), Error);
    // The appended row is dropped from the loaded rows and the query is back to browsing.
    EXPECT_EQ(q().recordCount(), 1);
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 1);

    exec(QStringLiteral("insert into pactinfo(htbh) values ('OTHER')"));
    openAll(QStringLiteral("select * from pactinfo order by id"));
    q().edit();
    q().field(QStringLiteral("htbh")).setValue(QStringLiteral("OTHER"));
    EXPECT_THROW(q().post(), Error);
    // The refused edit leaves the field with its old value.
    EXPECT_EQ(q().field(QStringLiteral("htbh")).asString(), QStringLiteral("DUP"));
}

TEST_F(DataSetTest, EditOfARowDeletedMeanwhileIsReportedNotSilentlyLost)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('GONE')"));
    openAll(QStringLiteral("select * from pactinfo"));
    // Deleted behind the query's back; the loaded row remains.
    exec(QStringLiteral("delete from pactinfo"));
    q().edit();
    q().field(QStringLiteral("htmc")).setValue(QStringLiteral("x"));
    // An update that finds no row must throw rather than pass silently.
    EXPECT_THROW(q().post(), Error);
}

TEST_F(DataSetTest, FieldsCanOnlyBeSetWhileEditing)
{
    openAll(QStringLiteral("select * from baseset"));
    // Outside edit or append, setValue throws.
    EXPECT_THROW(q().field(QStringLiteral("softname")).setValue(QStringLiteral("x")), Error);
    q().edit();
    q().field(QStringLiteral("softname")).setValue(QStringLiteral("新名称"));
    q().cancel();
    // cancel discards the change, so the stored name shows again.
    EXPECT_EQ(q().field(QStringLiteral("softname")).asString(), QStringLiteral("珀澜合同管理系统"));
}

TEST_F(DataSetTest, TableObjectOpensByNameAndPostsTheSettingsRow)
{
    db::Table &t = DM->UniTable1;
    t.setTableName(QStringLiteral("baseset"));
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    t.edit();
    t.field(QStringLiteral("main_treeview_width")).setValue(240);
    t.post();
    t.close();
    t.open();
    // Read back with an upper-case name after reopening from the file.
    EXPECT_EQ(t.field(QStringLiteral("MAIN_TREEVIEW_WIDTH")).asInteger(), 240);
}

TEST_F(DataSetTest, TransactionGuardBeginsOnlyWhenNoneIsOpen)
{
    db::Connection &c = DM->UniCon1;
    {
        db::TransactionGuard outer(c);
        EXPECT_TRUE(outer.began());
        exec(QStringLiteral("insert into pactinfo(htbh) values ('T1')"));
        {
            db::TransactionGuard inner(c);
            EXPECT_FALSE(inner.began());
            exec(QStringLiteral("insert into pactinfo(htbh) values ('T2')"));
            inner.commit(); // commits nothing: the outer guard owns the transaction
            EXPECT_TRUE(c.inTransaction());
        }
        EXPECT_TRUE(c.inTransaction());
        // leaving without commit rolls back both rows
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 0);

    {
        db::TransactionGuard guard(c);
        exec(QStringLiteral("insert into pactinfo(htbh) values ('T3')"));
        // A guard that began the transaction commits it, so the row stays.
        guard.commit();
    }
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 1);
}

TEST_F(DataSetTest, QuotedValuesRoundTrip)
{
    const QStringList values{QStringLiteral("it's"), QStringLiteral("''"),
                             QStringLiteral("a'; drop table pactinfo; --"), QString()};
    for (const QString &value : values) {
        exec(QStringLiteral("delete from pactinfo"));
        // Each value goes in and is matched through quoted; it must come back unchanged and be
        // found by the where clause.
        exec(QStringLiteral("insert into pactinfo(htbh, htmc) values ('Q', ") + db::quoted(value) + QStringLiteral(")"));
        openAll(QStringLiteral("select htmc from pactinfo where htmc=") + db::quoted(value));
        EXPECT_EQ(q().recordCount(), 1) << value.toStdString();
        EXPECT_EQ(q().field(QStringLiteral("htmc")).asString(), value);
    }
}

TEST_F(DataSetTest, SortsLoadedRowsInMemoryByKindOfField)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje) values ('B', '张三', 100), ('A', '李四', 9.5), "
                        "('C', '', 20)"));
    openAll(QStringLiteral("select * from pactinfo"));
    auto column = [this](const QString &field) {
        QStringList values;
        for (q().first(); !q().eof(); q().next())
            values.append(q().field(field).asString());
        return values;
    };
    // Ascending by amount: 9.5, 20, 100 gives A, C, B, so amounts compare as numbers, not as text.
    q().sortRows(QStringLiteral("htje"));
    EXPECT_EQ(column(QStringLiteral("htbh")), (QStringList{"A", "C", "B"}));
    // The DESC suffix reverses the order.
    q().sortRows(QStringLiteral("htje DESC"));
    EXPECT_EQ(column(QStringLiteral("htbh")), (QStringList{"B", "C", "A"}));
    q().sortRows(QStringLiteral("htmc")); // empty first, then pinyin order: li before zhang
    EXPECT_EQ(column(QStringLiteral("htbh")), (QStringList{"C", "A", "B"}));
}

TEST_F(DataSetTest, LocateMovesTheCurrentRowAndSignalsIt)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('X-1'), ('X-2'), ('Y-3')"));
    openAll(QStringLiteral("select * from pactinfo order by id"));
    int signalled = -2;
    QObject::connect(&q(), &db::DataSet::currentRowChanged, [&](int row) { signalled = row; });
    // With both options set, y- finds Y-3: matching ignores case and takes a partial value.
    EXPECT_TRUE(q().locate(QStringLiteral("htbh"), QStringLiteral("y-"), {true, true}));
    EXPECT_EQ(q().currentRow(), 2);
    EXPECT_EQ(signalled, 2);
    // No match returns false and leaves the current row where it was.
    EXPECT_FALSE(q().locate(QStringLiteral("htbh"), QStringLiteral("Z")));
    EXPECT_EQ(q().currentRow(), 2);
}

TEST_F(DataSetTest, AFailedCommitRollsBackAndLeavesNoTransactionOpen)
{
    db::Connection &c = DM->UniCon1;
    exec(QStringLiteral("create table parent(id integer primary key)"));
    exec(QStringLiteral("create table child(id integer primary key, pid integer "
                        "references parent(id) deferrable initially deferred)"));
    // Foreign keys are on and the child's key is checked only at commit, so the commit itself
    // fails.
    exec(QStringLiteral("pragma foreign_keys=on"));
    {
        db::TransactionGuard guard(c);
        exec(QStringLiteral("insert into child(pid) values (7)")); // checked only at commit
        EXPECT_THROW(guard.commit(), Error);
    }
    // The failed commit leaves no transaction open and nothing written.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(QStringLiteral("child")), 0);
    {
        db::TransactionGuard next(c); // a fresh transaction is begun, not joined
        EXPECT_TRUE(next.began());
    }
}

TEST_F(DataSetTest, LocateByTheKeyFindsWhatAComparisonOfValuesFinds)
{
    exec(QStringLiteral("insert into pactinfo(id, htbh) values (7, 'A'), (12, 'B'), (30, 'C')"));
    // In descending order the ids are 30, 12, 7: 12 is row 1 and 7 row 2.
    openAll(QStringLiteral("select * from pactinfo order by id desc"));
    const struct
    {
        QVariant wanted;
        int row; // -1: not found
    } cases[] = {{qint64(12), 1},           {12, 1},         {QStringLiteral("7"), 2}, {12.0, 1}, {12.5, -1},
                 {QStringLiteral("x"), -1}, {qint64(99), -1}};
    for (const auto &c : cases) {
        q().setCurrentRow(0);
        EXPECT_EQ(q().locate(QStringLiteral("ID"), c.wanted), c.row >= 0) << c.wanted.toString().toStdString();
        // When nothing is found the current row stays at 0, where it was set.
        EXPECT_EQ(q().currentRow(), std::max(c.row, 0)) << c.wanted.toString().toStdString();
    }
}

TEST_F(DataSetTest, HeldRowSignalsEndInOneResetWithTheCurrentRow)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('A'), ('B')"));
    openAll(QStringLiteral("select * from pactinfo order by id"));
    QStringList seen;
    QObject listening; // goes before seen does, and the connections with it
    QObject::connect(&q(), &db::DataSet::aboutToReset, &listening, [&] { seen << QStringLiteral("aboutToReset"); });
    QObject::connect(&q(), &db::DataSet::didReset, &listening, [&] { seen << QStringLiteral("didReset"); });
    QObject::connect(&q(), &db::DataSet::rowInserted, &listening, [&] { seen << QStringLiteral("rowInserted"); });
    QObject::connect(&q(), &db::DataSet::rowRemoved, &listening, [&] { seen << QStringLiteral("rowRemoved"); });
    QObject::connect(&q(), &db::DataSet::currentRowChanged, &listening, [&](int row) { seen << QString::number(row); });
    {
        // Holds nest: the signals stay held until the outer one ends.
        const db::RowSignalHold outer(q());
        const db::RowSignalHold inner(q());
        for (const char *number : {"C", "D"}) {
            q().append();
            q().field(QStringLiteral("htbh")).setValue(QString::fromLatin1(number));
            q().post();
        }
        q().setCurrentRow(0);
        q().remove();
        // Only aboutToReset arrives while held; appends, the removal and row moves are not
        // signalled one by one.
        EXPECT_EQ(seen, QStringList{QStringLiteral("aboutToReset")});
    }
    // On release, one didReset and then the current row, 0.
    EXPECT_EQ(seen, (QStringList{"aboutToReset", "didReset", "0"}));
    // 2 rows + 2 appended − 1 removed = 3.
    EXPECT_EQ(q().recordCount(), 3);
    // A was row 0 and is gone, so B is now current at row 0.
    EXPECT_EQ(q().field(QStringLiteral("htbh")).asString(), QStringLiteral("B"));
    EXPECT_EQ(count(QStringLiteral("pactinfo")), 3);
}

TEST_F(DataSetTest, AQueryOpenedAgainWithOtherValuesReadsTheirRowsAndHoldsNoReadOfTheFile)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htfl) values ('A-1', '采购'), ('A-2', '销售'), ('A-3', '采购')"));
    db::Query contracts(DM->UniCon1);
    const auto numbers = [&](const QString &category) {
        contracts.close();
        // setValues binds the ? in order; the query is closed before each change.
        contracts.setValues({category});
        contracts.open();
        QStringList found;
        for (contracts.first(); !contracts.eof(); contracts.next())
            found.append(contracts.field(QStringLiteral("htbh")).asString());
        return found;
    };
    contracts.setSql(QStringLiteral("select htbh from pactinfo where htfl=? order by htbh"));
    EXPECT_EQ(numbers(QStringLiteral("采购")), (QStringList{"A-1", "A-3"}));
    EXPECT_EQ(numbers(QStringLiteral("销售")), QStringList{"A-2"});
    // The apostrophe in a bound value is matched literally, so nothing is found.
    EXPECT_EQ(numbers(QStringLiteral("采购'")), QStringList{});

    // The statement kept for the next opening has ended its read: another connection
    // may change the file.
    db::Connection other;
    other.setDatabase(DM->UniCon1.database());
    other.setEncryptionKey(DatabaseKey);
    // execute returns the number of changed rows, 1.
    EXPECT_EQ(other.execute(QStringLiteral("update pactinfo set htfl='销售' where htbh='A-1'")), 1);
    EXPECT_EQ(numbers(QStringLiteral("销售")), (QStringList{"A-1", "A-2"}));

    // A new text starts without the values of the old one.
    contracts.close();
    // No values are set for the new text; an unbound parameter is NULL in SQLite, and htfl=NULL
    // matches no row, so the count is 0.
    contracts.setSql(QStringLiteral("select count(*) as n from pactinfo where htfl=?"));
    contracts.open();
    EXPECT_EQ(contracts.field(QStringLiteral("n")).asInteger(), 0);
}

TEST_F(DataSetTest, ManyRowsReadBackWholeAfterSortingEditingAndReopening)
{
    exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO pactinfo (htbh, htmc) SELECT printf('N-%04d', i), printf('合同%d', i * 7) FROM n"));
    openAll(QStringLiteral("select htbh, htmc from pactinfo order by htbh"));
    ASSERT_EQ(q().recordCount(), 3000);
    const auto nameOf = [&](int row) { return q().value(row, 1).toString(); };
    EXPECT_EQ(q().value(0, 0).toString(), QStringLiteral("N-0001"));
    // Row 1499 is N-1500, named 合同 and 1500 × 7 = 10500.
    EXPECT_EQ(nameOf(1499), QStringLiteral("合同10500"));
    // Row 2999 is N-3000: 3000 × 7 = 21000.
    EXPECT_EQ(nameOf(2999), QStringLiteral("合同21000"));

    q().sortRows(QStringLiteral("htbh DESC"));
    EXPECT_EQ(q().value(0, 0).toString(), QStringLiteral("N-3000"));
    // After the descending sort, row 1 is N-2999.
    q().setCurrentRow(1);
    q().edit();
    q().field(QStringLiteral("htmc")).setValue(QStringLiteral("改过的名称"));
    q().post();
    EXPECT_EQ(nameOf(1), QStringLiteral("改过的名称"));
    // Row 2 is N-2998: 2998 × 7 = 20986.
    EXPECT_EQ(nameOf(2), QStringLiteral("合同20986"));

    // Reading N-2999 from the file shows the edit went to the right record after sorting.
    openAll(QStringLiteral("select htbh, htmc from pactinfo where htbh='N-2999'"));
    EXPECT_EQ(q().field(QStringLiteral("htmc")).asString(), QStringLiteral("改过的名称"));
}

// The columns of a kept statement are read once; a kind that only the values tell is
// still taken from each opening's own values.
TEST_F(DataSetTest, AQueryOpenedAgainTakesUndeclaredKindsFromItsNewValues)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje) values ('A-1', '甲', 12.5)"));
    // The ? column's kind comes only from the bound value; htje's does not.
    q().setSql(QStringLiteral("select htbh, htje, ? as v from pactinfo"));
    q().setValues({QVariant(qint64(7))});
    q().open();
    EXPECT_EQ(q().field(QStringLiteral("v")).kind(), db::FieldKind::Integer);
    EXPECT_EQ(q().field(QStringLiteral("htje")).kind(), db::FieldKind::Money);
    q().close();
    q().setValues({QVariant(QStringLiteral("七"))});
    q().open();
    // Text now, from the new value, though the statement's columns were read once.
    EXPECT_EQ(q().field(QStringLiteral("v")).kind(), db::FieldKind::Text);
    EXPECT_EQ(q().field(QStringLiteral("v")).asString(), QStringLiteral("七"));
    EXPECT_EQ(q().field(QStringLiteral("htje")).kind(), db::FieldKind::Money);
    EXPECT_EQ(q().field(QStringLiteral("HTBH")).asString(), QStringLiteral("A-1"));
}

// Rows far apart in a large result go at once: exactly the others stay, in their order,
// in the file and in the loaded rows, and views follow once.
TEST_F(DataSetTest, RemovingRowsFarApartLeavesExactlyTheOthersInOrder)
{
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                        "INSERT INTO pactinfo (htbh) SELECT printf('N-%04d', i) FROM n"));
    openAll(QStringLiteral("select * from pactinfo order by htbh desc"));
    q().setCurrentRow(2500); // N-2500, deleted: the row after it takes its place
    QStringList seen;
    QObject listening;
    QObject::connect(&q(), &db::DataSet::didReset, &listening, [&] { seen << QStringLiteral("didReset"); });
    QObject::connect(&q(), &db::DataSet::rowRemoved, &listening, [&] { seen << QStringLiteral("rowRemoved"); });

    // Given in any order; in this descending result row r holds N-(5000 − r), so 4999 is N-0001
    // and 3700 is N-1300.
    q().removeRows({4999, 0, 2500, 1, 3700}); // N-0001, N-5000, N-2500, N-4999, N-1300

    QStringList expected;
    for (int i = 5000; i >= 1; --i) {
        if (i != 1 && i != 5000 && i != 2500 && i != 4999 && i != 1300)
            expected << QStringLiteral("N-%1").arg(i, 4, 10, QLatin1Char('0'));
    }
    QStringList loaded;
    for (int row = 0; row < q().recordCount(); ++row)
        loaded << q().value(row, q().fieldIndex(QStringLiteral("htbh"))).toString();
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by htbh desc")), expected);
    // Row 2500 went, so the row that followed it, N-2499, is now current.
    EXPECT_EQ(q().field(QStringLiteral("htbh")).asString(), QStringLiteral("N-2499"));
    // One reset for the whole removal instead of a rowRemoved per row.
    EXPECT_EQ(seen, QStringList{QStringLiteral("didReset")});
}

TEST_F(DataSetTest, RemovingRowsThatAreAllRowsOrLastLeavesNoneOrTheLastOneCurrent)
{
    exec(QStringLiteral("insert into operator(czy, pass) values ('甲', 'x'), ('乙', 'y'), ('丙', 'z')"));
    // No key: each row is found by its values.
    openAll(QStringLiteral("select czy from operator where czy in ('甲', '乙', '丙') order by id"));
    q().setCurrentRow(2);
    // Removing the current last row makes the new last row, 乙, current.
    q().removeRows({2});
    EXPECT_EQ(q().field(QStringLiteral("czy")).asString(), QStringLiteral("乙"));
    q().removeRows({1, 0});
    EXPECT_EQ(q().recordCount(), 0);
    // With no rows left the current row is -1 and the query is at eof.
    EXPECT_EQ(q().currentRow(), -1);
    EXPECT_TRUE(q().eof());
    EXPECT_EQ(count(QStringLiteral("operator where czy in ('甲', '乙', '丙')")), 0);
}

TEST_F(DataSetTest, RemovingRowsThatTheEngineRefusesLeavesTheLoadedRows)
{
    exec(QStringLiteral("insert into pactinfo(htbh) values ('A'), ('B'), ('C')"));
    // The trigger aborts any delete of C.
    exec(QStringLiteral("create trigger refuse before delete on pactinfo when old.htbh='C' "
                        "begin select raise(abort, 'kept'); end"));
    openAll(QStringLiteral("select * from pactinfo order by id"));
    // Row 0 could go but C cannot, so the whole call throws.
    EXPECT_ANY_THROW(q().removeRows({0, 2}));
    // The loaded rows stay all three.
    EXPECT_EQ(q().recordCount(), 3);
}

// Left in use, they slow every instruction of the engine and the cipher library: the
// rows are stepped with them clear, whatever the program did just before (the lookup
// of the kept statement hashes its text with them).
TEST_F(DataSetTest, RowsAreSteppedWithTheUpperHalvesOfTheVectorRegistersClear)
{
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje, htsfgd) values ('A-1', '甲', 1234.5, 1), "
                        "('A-2', '乙', 1, 0)"));
    if (!__builtin_cpu_supports("avx"))
        GTEST_SKIP() << "no AVX registers";
    // Set first so the check below can tell whether the processor reports this state at all.
    setUpperHalvesInUse();
    if (!upperHalvesInUse())
        GTEST_SKIP() << "the processor does not tell which registers are in use";
    // A function of the statement's own, run by the engine as it steps each row.
    void *engine = dlopen((folder->path() + QStringLiteral("vm_data.so")).toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(engine, nullptr);
    using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
    const auto createFunction = reinterpret_cast<int (*)(sqlite3 *, const char *, int, int, void *, Function, Function,
                                                         void (*)(sqlite3_context *))>(
        dlsym(engine, "sqlite3_create_function"));
    const auto resultInt = reinterpret_cast<void (*)(sqlite3_context *, int)>(dlsym(engine, "sqlite3_result_int"));
    // dlclose drops only the reference this dlopen added; the library stays loaded.
    dlclose(engine);
    ASSERT_TRUE(createFunction && resultInt);
    // Static, so the lambda without captures, convertible to a plain function pointer, can still
    // reach it.
    static void (*answer)(sqlite3_context *, int) = nullptr;
    answer = resultInt;
    // Runs inside the engine as each row is stepped and reports the state there.
    const Function inUse = [](sqlite3_context *context, int, sqlite3_value **) { answer(context, upperHalvesInUse()); };
    ASSERT_EQ(createFunction(DM->UniCon1.handle(), "upper_halves_in_use", 0, SQLITE_UTF8, nullptr, inUse, nullptr, nullptr),
              SQLITE_OK);
    // Set again right before opening, so only the query's own clearing can leave them clear.
    setUpperHalvesInUse();
    openAll(QStringLiteral("select upper_halves_in_use() as in_use from pactinfo"));
    ASSERT_EQ(q().recordCount(), 2);
    for (q().first(); !q().eof(); q().next())
        EXPECT_EQ(q().field(QStringLiteral("in_use")).asInteger(), 0);
}

TEST(VectorClear, KeepsTheValuesCodeBuiltWithAvxHoldsInItsRegisters)
{
    if (!__builtin_cpu_supports("avx"))
        GTEST_SKIP() << "no AVX registers";
    volatile float seed = 1.5f; // not a constant the compiler could store directly
    float in[8], out[8] = {};
    for (int i = 0; i < 8; ++i)
        in[i] = seed * float(i + 1);
    // Lanes 4 to 7 sit in the register's upper half during the clear; each must come back
    // unchanged.
    clearWhileHolding(in, out);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], in[i]) << "lane " << i;
}
