/*
 * Checks that a StoredContractNumbers built on the shared connection inside an open transaction
 * matches numbers exactly and by case. Numbers inserted before it is built are found, and so is
 * one inserted afterwards. A different case, an absent number and an empty string are not found.
 */
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "register/store/stored_contract_numbers.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {
class StoredContractNumbersTest : public test::DatabaseTest
{
};
} // namespace

TEST_F(StoredContractNumbersTest, NumbersAddedInTheRunCountAsStoredAndNothingElseDoes)
{
    // The doubled quote is SQL escaping, so the second row stores HT'2 with a single quote, which
    // the lookup below must find as typed.
    exec(QStringLiteral("insert into pactinfo(htbh) values ('HT-1'), ('HT''2')"));
    db::TransactionGuard run(DM->UniCon1);
    StoredContractNumbers stored(DM->UniCon1);
    EXPECT_TRUE(stored.contains(QStringLiteral("HT-1")));
    EXPECT_TRUE(stored.contains(QStringLiteral("HT'2")));
    EXPECT_FALSE(stored.contains(QStringLiteral("HT-3")));
    EXPECT_FALSE(stored.contains(QStringLiteral("ht-1")));
    EXPECT_FALSE(stored.contains(QString()));

    exec(QStringLiteral("insert into pactinfo(htbh) values ('HT-3')"));
    EXPECT_TRUE(stored.contains(QStringLiteral("HT-3")));
    run.commit();
}
