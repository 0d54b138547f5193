// The register's stores on their own: each write is all of it or none, and the data
// set it wrote through shows what is stored afterwards.
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"
#include "register/store/batch_change.h"
#include "register/store/contract_save.h"
#include "register/store/custom_captions.h"
#include "register/store/field_layout.h"
#include "register/store/reference_values.h"
#include "support/program_folder_fixture.h"

#include <functional>

#include <gtest/gtest.h>

using namespace polan;

namespace {

// The tables that addContract fills with one row per contract keyed by htbh. followUps counts
// across all of them, so a freshly added contract counts 5.
const char *const FollowUpTables[] = {"sfkjl", "htzxqk", "htbgqk", "htwyqk", "htspqk"};

class ContractStoresTest : public test::DatabaseTest
{
protected:
    // Each test gets its own query over pactinfo ordered by id, so row positions follow insertion
    // order. The query is not opened here, which lets each test seed rows first.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        contracts = std::make_unique<db::Query>(DM->UniCon1);
        contracts->setSql(QStringLiteral("select * from pactinfo order by id"));
    }
    void TearDown() override
    {
        // Released before the base teardown, so the query is gone before the database fixture is
        // taken down.
        contracts.reset();
        DatabaseTest::TearDown();
    }
    void addContract(const QString &number)
    {
        // The values go through db::quoted, so a number such as O'Brien can be inserted.
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, zrbm) values (%1, %2, '采购', '一部')")
                 .arg(db::quoted(number), db::quoted(QStringLiteral("合同") + number)));
        for (const char *table : FollowUpTables)
            exec(QStringLiteral("insert into %1(htbh) values (%2)").arg(QLatin1String(table), db::quoted(number)));
    }
    int followUps(const QString &number)
    {
        int n = 0;
        for (const char *table : FollowUpTables)
            n += selectColumn(QStringLiteral("select htbh from %1 where htbh='%2'").arg(QLatin1String(table), number)).size();
        return n;
    }
    void refuseUpdatesOf(const char *table, const QString &when)
    {
        // The trigger aborts each update of a row matching when, raising 'refused'. It is always
        // named refuse, so each test sets up at most one.
        exec(QStringLiteral(
                 "create trigger refuse before update on %1 when %2 begin select raise(abort, 'refused'); end")
                 .arg(QLatin1String(table), when));
    }

    std::unique_ptr<db::Query> contracts;
};

ContractFields fields(const QString &number, const QString &name)
{
    // The two-field change most tests write: htbh and htmc.
    return {{QStringLiteral("htbh"), number}, {QStringLiteral("htmc"), name}};
}

TEST_F(ContractStoresTest, ANumberIsTakenOnlyWhenStoredExactly)
{
    addContract(QStringLiteral("HT-01"));
    addContract(QStringLiteral("O'Brien"));
    // Only the exact stored text counts. Case, a trailing space and a % wildcard all miss, an
    // apostrophe matches literally, and the empty number is not taken.
    const struct
    {
        const char *number;
        bool taken;
    } cases[] = {{"HT-01", true},  {"ht-01", false},  {"HT-01 ", false},
                 {"HT-0%", false}, {"O'Brien", true}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(contractNumberTaken(DM->UniCon1, QString::fromUtf8(c.number)), c.taken) << c.number;
}

TEST_F(ContractStoresTest, AnAppendThatFailsLeavesNoPendingRowAndStoresNothing)
{
    contracts->open();
    ContractFields bad = fields(QStringLiteral("N-1"), QStringLiteral("新合同"));
    // pactinfo lacks this column, so the append throws. The data set must be back in Browse with
    // no pending row, and a valid append of the same number must then store it.
    bad.append({QStringLiteral("no_such_column"), 1});
    EXPECT_ANY_THROW(appendContract(*contracts, bad));
    EXPECT_EQ(contracts->state(), db::DataSetState::Browse);
    EXPECT_EQ(contracts->recordCount(), 0);

    appendContract(*contracts, fields(QStringLiteral("N-1"), QStringLiteral("新合同")));
    EXPECT_EQ(selectColumn(QStringLiteral("select htmc from pactinfo where htbh='N-1'")), QStringList{"新合同"});
    EXPECT_EQ(contracts->field(QStringLiteral("htbh")).asString(), QStringLiteral("N-1"));
}

TEST_F(ContractStoresTest, ANewNumberGoesToEveryFollowUpRecordWithTheContract)
{
    addContract(QStringLiteral("OLD"));
    addContract(QStringLiteral("OTHER"));
    contracts->open();
    // After open, OLD's row is current, being first by id. So OLD becomes NEW: all 5 follow-up
    // rows move with it, and OTHER keeps its 5.
    saveContractChanges(DM->UniCon1, *contracts, fields(QStringLiteral("NEW"), QStringLiteral("改名")));
    EXPECT_EQ(followUps(QStringLiteral("OLD")), 0);
    EXPECT_EQ(followUps(QStringLiteral("NEW")), 5);
    EXPECT_EQ(followUps(QStringLiteral("OTHER")), 5);
    EXPECT_EQ(selectColumn(QStringLiteral("select htmc from pactinfo where htbh='NEW'")), QStringList{"改名"});
}

TEST_F(ContractStoresTest, AChangeThatLeavesTheNumberOutKeepsItAndTheFollowUpRecords)
{
    addContract(QStringLiteral("OLD"));
    contracts->open();
    // Without htbh in the fields only htmc changes, and the follow-up rows stay on OLD.
    saveContractChanges(DM->UniCon1, *contracts, {{QStringLiteral("htmc"), QStringLiteral("改名")}});
    EXPECT_EQ(followUps(QStringLiteral("OLD")), 5);
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo where htmc='改名'")), QStringList{"OLD"});
}

TEST_F(ContractStoresTest, AFailedChangeStoresNoneOfItAndShowsTheStoredContractAgain)
{
    addContract(QStringLiteral("A"));
    addContract(QStringLiteral("OLD"));
    // A when clause of 1 makes every pactinfo update fail.
    refuseUpdatesOf("pactinfo", QStringLiteral("1"));
    contracts->open();
    // last() makes OLD current, the second row by id.
    contracts->last();
    EXPECT_ANY_THROW(saveContractChanges(DM->UniCon1, *contracts, fields(QStringLiteral("NEW"), QStringLiteral("改名"))));
    EXPECT_EQ(followUps(QStringLiteral("OLD")), 5); // renumbered before the contract failed
    EXPECT_EQ(followUps(QStringLiteral("NEW")), 0);
    // After the throw, no transaction is left open, and the data set shows OLD's stored values
    // rather than the edit.
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_EQ(contracts->state(), db::DataSetState::Browse);
    EXPECT_EQ(contracts->field(QStringLiteral("htbh")).asString(), QStringLiteral("OLD"));
    EXPECT_EQ(contracts->field(QStringLiteral("htmc")).asString(), QStringLiteral("合同OLD"));
}

TEST_F(ContractStoresTest, ChangingWithoutACurrentContractIsRefused)
{
    // Opened on an empty table, so there is no current row to change.
    contracts->open();
    try {
        saveContractChanges(DM->UniCon1, *contracts, fields(QStringLiteral("X"), QStringLiteral("X")));
        ADD_FAILURE() << "no refusal";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("没有要修改的合同数据！"));
    }
}

TEST_F(ContractStoresTest, ABatchChangeWritesEveryChosenContractOrNone)
{
    for (const char *n : {"A", "B", "C"})
        addContract(QString::fromLatin1(n));
    contracts->open();
    // Rows 0 and 2 are A and C in id order, so B keeps 一部.
    changeContracts(DM->UniCon1, *contracts, {0, 2}, BatchField::Department, QStringLiteral("二部"));
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo where zrbm='二部' order by htbh")),
              (QStringList{"A", "C"}));
    EXPECT_EQ(contracts->recordCount(), 3);

    // Refusing only C's update makes the second batch fail on its last contract. Rows written
    // earlier in the same call must not remain.
    refuseUpdatesOf("pactinfo", QStringLiteral("old.htbh='C'"));
    EXPECT_ANY_THROW(changeContracts(DM->UniCon1, *contracts, {0, 1, 2}, BatchField::Category, QStringLiteral("销售")));
    EXPECT_TRUE(selectColumn(QStringLiteral("select htbh from pactinfo where htfl='销售'")).isEmpty());
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    // The data set's row signals are released even though the batch failed.
    EXPECT_FALSE(contracts->rowSignalsHeld());
}

TEST_F(ContractStoresTest, AFailedCaptionRestoreStoresNoneAndTheListShowsWhatIsStored)
{
    // Each caption becomes 名称 plus the text after zdy: for zd = zdy1, substr('zdy1', 4) = '1',
    // giving 名称1. A restored default would therefore be visible.
    exec(QStringLiteral("update zdsz set new_name='名称'||substr(zd, 4)"));
    exec(QStringLiteral("update fieldshow set f_name='名称'||substr(field, 4) where field like 'zdy%'"));
    // The restore fails at zdy4, after earlier rows may already have been written in the same
    // call.
    refuseUpdatesOf("zdsz", QStringLiteral("new.zd='zdy4'"));
    db::Query list(DM->UniCon1);
    list.setSql(QStringLiteral("select * from zdsz order by id"));
    list.open();
    EXPECT_ANY_THROW(restoreDefaultCaptions(DM->UniCon1, list));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_EQ(customFieldCaptions(DM->UniCon1).value(QStringLiteral("zdy1")), QStringLiteral("名称1"));
    EXPECT_EQ(selectColumn(QStringLiteral("select f_name from fieldshow where field='zdy1'")), QStringList{"名称1"});
    // Every list row still shows its stored custom caption, not a half-restored default.
    for (list.first(); !list.eof(); list.next())
        EXPECT_TRUE(list.field(QStringLiteral("new_name")).asString().startsWith(QStringLiteral("名称")));
}

TEST_F(ContractStoresTest, AFailedRenameStoresNeitherCaptionAndTheListStaysOnTheStoredRow)
{
    db::Query list(DM->UniCon1);
    openCustomFieldList(list);
    // Row 2 is zdy3 in the list's order. After the failure the list must stay on it.
    list.setCurrentRow(2);
    // fieldshow is written first, so only a rollback takes its new caption back.
    refuseUpdatesOf("zdsz", QStringLiteral("new.zd='zdy3'"));
    EXPECT_ANY_THROW(renameCustomField(DM->UniCon1, list, QStringLiteral("客户")));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_EQ(customFieldCaptions(DM->UniCon1).value(QStringLiteral("zdy3")), QStringLiteral("自定义3"));
    EXPECT_EQ(selectColumn(QStringLiteral("select f_name from fieldshow where field='zdy3'")), QStringList{"自定义3"});
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(list.field(QStringLiteral("new_name")).asString(), QStringLiteral("自定义3"));
}

// Both writes of the grid's layout end with the column bz, whose update is refused.
struct FieldshowWrite
{
    const char *name;
    std::function<void(db::Connection &)> write;
};
void PrintTo(const FieldshowWrite &w, std::ostream *os) { *os << w.name; }

class FailedFieldshowWriteTest : public ContractStoresTest, public ::testing::WithParamInterface<FieldshowWrite>
{
};

TEST_P(FailedFieldshowWriteTest, KeepsEveryFieldAsItWas)
{
    const QString everyRow = QStringLiteral("select field||' '||f_name||' '||is_show||' '||f_width||' '||index_id "
                                            "from fieldshow order by id");
    // Captures every column of every fieldshow row, so a partial write of fields before bz would
    // show up in the comparison.
    const QStringList before = selectColumn(everyRow);
    refuseUpdatesOf("fieldshow", QStringLiteral("new.field='bz'"));
    EXPECT_ANY_THROW(GetParam().write(DM->UniCon1));
    EXPECT_EQ(selectColumn(everyRow), before);
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedFieldshowWriteTest,
    ::testing::Values(
        FieldshowWrite{
            "Visibility",
            [](db::Connection &c) {
                // Shows htbh and hides htfl and bz. The last write, bz, is the one refused.
                storeFieldVisibility(c, {QStringLiteral("htbh")}, {QStringLiteral("htfl"), QStringLiteral("bz")});
            }},
        FieldshowWrite{"Layout",
                       [](db::Connection &c) {
                           // htbh's width of 140 and index of 3 are written before bz's refused
                           // placement.
                           storeColumnPlacements(c, {{QStringLiteral("htbh"), 140, 3}, {QStringLiteral("bz"), 90, 0}});
                       }}),
    [](const ::testing::TestParamInfo<FieldshowWrite> &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ContractStoresTest, ReferenceValuesComeInStoredOrder)
{
    exec(QStringLiteral("insert into departset(departname, pyjm) values ('财务部', 'CWB'), ('销售部', 'XSB')"));
    // Values come back in insertion order: 财务部, then 销售部.
    EXPECT_EQ(referenceValues(DM->UniCon1, ReferenceValues::Departments), (QStringList{"财务部", "销售部"}));
}

} // namespace
