// The drop-downs' names straight from the store: every list reads its own table in
// the order rows were added, the trees without their root.
#include "app/vmdata.h"
#include "stats/store/reference_names.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {
// One drop-down list, the table and column it must read, and whether that table is a tree.
struct ListCase
{
    const char *name;
    ReferenceList list;
    const char *table;
    const char *column;
    bool tree; // keeps its root (id 1, pid -1), which is no name to offer
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class ReferenceNamesTest : public test::DatabaseTest, public ::testing::WithParamInterface<ListCase>
{
};
} // namespace

TEST_P(ReferenceNamesTest, ReadsItsOwnTableInTheOrderRowsWereAdded)
{
    const ListCase &c = GetParam();
    const QString table = QLatin1String(c.table);
    const QString column = QLatin1String(c.column);
    // Trees keep their root row with pid -1 and lose every other row; flat lists are emptied.
    exec(QStringLiteral("delete from %1%2").arg(table, c.tree ? QStringLiteral(" where pid>=0") : QString()));
    if (c.tree) {
        // New tree rows hang under root id 1. The doubled quote is SQL escaping and must come back
        // as a single quote.
        exec(QStringLiteral("insert into %1(pid, %2) values (1, '乙'), (1, 'O''Neil'), (1, '甲')").arg(table, column));
    } else {
        exec(QStringLiteral("insert into %1(%2) values ('乙'), ('O''Neil'), ('甲')").arg(table, column));
    }
    // The expected order is the insertion order, and a tree's root is not among the names.
    EXPECT_EQ(readReferenceNames(DM->UniCon1, c.list),
              (QStringList{QStringLiteral("乙"), QStringLiteral("O'Neil"), QStringLiteral("甲")}));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReferenceNamesTest,
    ::testing::Values(ListCase{"ContractCategories", ReferenceList::ContractCategories, "htfl", "htfl_name", true},
                      ListCase{"MoneyTypes", ReferenceList::MoneyTypes, "moneytypeset", "moneytype", false},
                      ListCase{"Statuses", ReferenceList::Statuses, "htztset", "htzt", false},
                      ListCase{"Projects", ReferenceList::Projects, "xmgl", "xm_name", true},
                      ListCase{"SettlementMethods", ReferenceList::SettlementMethods, "jsfsset", "jsfs", false},
                      ListCase{"Departments", ReferenceList::Departments, "departset", "departname", false},
                      ListCase{"ResponsiblePersons", ReferenceList::ResponsiblePersons, "zrrset", "zrr", false},
                      ListCase{"Salespeople", ReferenceList::Salespeople, "ywyset", "ywy", false},
                      ListCase{"Counterparties", ReferenceList::Counterparties, "wldwzl", "dwmc", false},
                      ListCase{"ContractForms", ReferenceList::ContractForms, "htxsset", "xsmc", false},
                      ListCase{"ExecutionModes", ReferenceList::ExecutionModes, "htzxfsset", "htzxfs", false}),
    [](const ::testing::TestParamInfo<ListCase> &paramInfo) { return std::string(paramInfo.param.name); });
