// Loading the register straight on the store: the statements list exactly what they
// name, and a load resets the register's views once.
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "register/store/register_statements.h"
#include "support/loaded_rows.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {

// Each test starts with three contracts in pactinfo and a query on DM->UniCon1 that the statements
// are loaded into; TearDown drops the query before the base fixture tears the database down.
class RegisterStatementsTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // The doubled quote stores one quote, so the categories are 甲'乙, 甲 and 甲'乙子: A's category
        // holds a quote, and C's begins with A's, so only an exact match lists A alone.
        exec(QStringLiteral("insert into pactinfo(htbh, htfl) values ('A', '甲''乙'), ('B', '甲'), ('C', '甲''乙子')"));
        contracts = std::make_unique<db::Query>(DM->UniCon1);
    }
    void TearDown() override
    {
        contracts.reset();
        test::DatabaseTest::TearDown();
    }
    // Loads the statement into the shared query and returns the htbh of each loaded row in load
    // order; a later call replaces the rows of the earlier one.
    QStringList listed(const QString &sql)
    {
        loadRegister(*contracts, sql);
        QStringList numbers;
        for (int row = 0; row < contracts->recordCount(); ++row)
            numbers.append(contracts->value(row, contracts->fieldIndex(QStringLiteral("htbh"))).toString());
        return numbers;
    }

    std::unique_ptr<db::Query> contracts;
};

TEST_F(RegisterStatementsTest, ACategoryListsExactlyItsOwnContractsWhateverItsName)
{
    EXPECT_EQ(listed(allContractsStatement()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(listed(categoryContractsStatement(QStringLiteral("甲'乙"))), QStringList{"A"});
    EXPECT_EQ(listed(categoryContractsStatement(QStringLiteral("甲"))), QStringList{"B"});
    // A category made of quotes and "or" lists nothing: it is matched as a value and does not
    // become part of the statement's condition.
    EXPECT_EQ(listed(categoryContractsStatement(QStringLiteral("' or ''='"))), QStringList{});
    // Counted on the connection, not from the loaded query, so the count follows the delete
    // without a reload.
    EXPECT_EQ(storedContractCount(DM->UniCon1), 3);
    exec(QStringLiteral("delete from pactinfo"));
    EXPECT_EQ(storedContractCount(DM->UniCon1), 0);
}

TEST_F(RegisterStatementsTest, ALoadResetsTheViewsOnceWithTheNewRowsIn)
{
    // A first load fills the query, so the second one replaces rows that are already there.
    loadRegister(*contracts, allContractsStatement());
    int resets = 0;
    // Checked inside the handler: when the views are told to reset, the new single row is already
    // in, not the three from before.
    QObject::connect(contracts.get(), &db::DataSet::didReset, [&] {
        ++resets;
        EXPECT_EQ(contracts->recordCount(), 1);
    });
    loadRegister(*contracts, categoryContractsStatement(QStringLiteral("甲")));
    // One reset per load, though the rows change from three to one.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(test::loadedColumn(*contracts, QStringLiteral("htbh")), QStringList{"B"});
}

} // namespace
