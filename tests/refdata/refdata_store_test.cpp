/*
 * Tests the reference-data stores with no window involved: category trees, counterparties, flat
 * lists such as departments, and the postcode and area-code table. Each test seeds tables through
 * the DatabaseTest fixture and opens a list query on DM->UniCon1, as a window would. It then calls
 * a store function with that query, reads the tables back, and checks that no transaction is left
 * open. Triggers that abort an insert or update force a save to fail, so the tests can check what
 * a failure leaves behind.
 */
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/category_tree_member.h"
#include "refdata/flat_list_members.h"
#include "refdata/store/category_nodes.h"
#include "refdata/store/counterparties.h"
#include "refdata/store/flat_list_values.h"
#include "refdata/store/ybqh_store.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {

// The stores on their own, without a window: the rules that hold whatever shows them.
class RefdataStoreTest : public test::DatabaseTest
{
protected:
    // A list as a window shows it, on a query of its own.
    std::unique_ptr<db::Query> openList(const QString &sql)
    {
        // Runs on the same connection the store functions use. Saves made through the query change
        // its records, as recordCount shows below. The caller owns the query through the returned
        // pointer.
        auto list = std::make_unique<db::Query>(DM->UniCon1);
        list->setSql(sql);
        list->open();
        return list;
    }
};

// The new node keeps the parent id and initials it is given. Its id 8 follows 7, which here is
// both the parent and the highest id.
TEST_F(RefdataStoreTest, ANewCategoryNodeTakesTheNextIdUnderItsParent)
{
    const CategoryTable &tree = CounterpartyCategories();
    exec(QStringLiteral("insert into dwfl(id, pid, fl_name, pyjm) values (7, 1, '甲类', 'JL')"));
    addCategoryNode(DM->UniCon1, tree, 7, QStringLiteral("甲一"), QStringLiteral("JY"));
    EXPECT_EQ(selectColumn(QStringLiteral("select id || ' ' || pid || ' ' || fl_name || ' ' || pyjm from dwfl "
                                          "where id > 1 order by id")),
              (QStringList{QStringLiteral("7 1 甲类 JL"), QStringLiteral("8 7 甲一 JY")}));

    // An empty table starts at 1.
    exec(QStringLiteral("delete from dwfl"));
    // A root is added with parent -1 and, in an empty table, takes id 1.
    addCategoryNode(DM->UniCon1, tree, -1, QStringLiteral("根"), QString());
    EXPECT_EQ(selectColumn(QStringLiteral("select id || ' ' || pid from dwfl")), QStringList{QStringLiteral("1 -1")});
    EXPECT_EQ(categoryRowCount(DM->UniCon1, tree), 1);
}

// The trigger makes any update of wldwzl abort, and wldwzl rows carry the category name in flmc.
// The rename must throw and roll back entirely: the old name and initials stay, the new name stays
// free, the carrier row still holds 甲类, and no transaction remains open.
TEST_F(RefdataStoreTest, ARenameThatFailsOnItsCarrierLeavesTheNodeAndTheCarrierAsTheyWere)
{
    const CategoryTable &tree = CounterpartyCategories();
    exec(QStringLiteral("insert into dwfl(id, pid, fl_name, pyjm) values (2, 1, '甲类', 'JL')"));
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, lbid, flmc) values ('1', '一厂', 2, '甲类')"));
    exec(QStringLiteral("create trigger locked before update on wldwzl begin select raise(abort, 'locked'); end"));

    EXPECT_ANY_THROW(
        renameCategoryNode(DM->UniCon1, tree, QStringLiteral("甲类"), QStringLiteral("丁类"), QStringLiteral("DL")));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_TRUE(categoryNameTaken(DM->UniCon1, tree, QStringLiteral("甲类")));
    EXPECT_FALSE(categoryNameTaken(DM->UniCon1, tree, QStringLiteral("丁类")));
    EXPECT_EQ(categoryInitials(DM->UniCon1, tree, QStringLiteral("甲类")), QStringLiteral("JL"));
    EXPECT_EQ(selectColumn(QStringLiteral("select flmc from wldwzl")), QStringList{QStringLiteral("甲类")});
}

// Code, name and category are saved trimmed. lbid is the dwfl id of the trimmed category name, or
// 0 when the name is empty or unknown. A code clashes only with another row's code after trimming,
// so ' 001 ' is refused and the list still has one record.
TEST_F(RefdataStoreTest, ACounterpartyIsSavedTrimmedWithItsCategoryIdUnlessItsCodeIsTaken)
{
    exec(QStringLiteral("insert into dwfl(id, pid, fl_name) values (4, 1, '供应商')"));
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc) values ('001', '一厂')"));
    const auto list = openList(QStringLiteral("select * from wldwzl"));
    auto values = [](const char *code, const char *category) {
        return CounterpartyValues{{QStringLiteral("dwbh"), QString::fromUtf8(code)},
                                  {QStringLiteral("dwmc"), QStringLiteral(" 二厂 ")},
                                  {QStringLiteral("flmc"), QString::fromUtf8(category)}};
    };

    EXPECT_EQ(saveCounterparty(DM->UniCon1, *list, true, values(" 001 ", "")), CounterpartySave::CodeTaken);
    EXPECT_EQ(list->recordCount(), 1);
    EXPECT_EQ(saveCounterparty(DM->UniCon1, *list, true, values(" 002 ", " 供应商 ")), CounterpartySave::Saved);
    EXPECT_EQ(saveCounterparty(DM->UniCon1, *list, true, values("003", "无此分类")), CounterpartySave::Saved);
    // A change that keeps the row's own code is no clash.
    list->first();
    // Edits the first row (001): its name changes to 二厂 and its category is cleared, which gives
    // lbid 0.
    EXPECT_EQ(saveCounterparty(DM->UniCon1, *list, false, values("001", "")), CounterpartySave::Saved);

    EXPECT_EQ(selectColumn(QStringLiteral("select dwbh || '|' || dwmc || '|' || flmc || '|' || lbid from wldwzl "
                                          "order by dwbh")),
              (QStringList{QStringLiteral("001|二厂||0"), QStringLiteral("002|二厂|供应商|4"),
                           QStringLiteral("003|二厂|无此分类|0")}));
    // The list gained exactly the two added rows.
    EXPECT_EQ(list->recordCount(), 3);
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

// The trigger refuses every insert on wldwzl, so the save throws. The list must be back in browse
// state with no half-added record, and the table must stay empty.
TEST_F(RefdataStoreTest, AFailedCounterpartySaveLeavesNothingPendingAndNoTransactionOpen)
{
    exec(QStringLiteral("create trigger refused before insert on wldwzl begin select raise(abort, 'refused'); end"));
    const auto list = openList(QStringLiteral("select * from wldwzl"));
    const CounterpartyValues values{{QStringLiteral("dwbh"), QStringLiteral("009")},
                                    {QStringLiteral("dwmc"), QStringLiteral("九厂")}};
    EXPECT_ANY_THROW(saveCounterparty(DM->UniCon1, *list, true, values));
    EXPECT_EQ(list->state(), db::DataSetState::Browse);
    EXPECT_EQ(list->recordCount(), 0);
    EXPECT_FALSE(DM->UniCon1.inTransaction());
    EXPECT_TRUE(selectColumn(QStringLiteral("select dwbh from wldwzl")).isEmpty());
}

// Adding a value that any row holds is refused. Editing is refused only when a different row holds
// the value, so 财务部 may keep its own name. Initials are stored as given, lower case included.
TEST_F(RefdataStoreTest, AFlatListValueIsRefusedOnlyWhenAnotherRowHoldsIt)
{
    const FlatListMember &departments = flatListMember(FlatList::Depart);
    exec(QStringLiteral("insert into departset(departname, pyjm) values ('销售部', 'XSB'), ('财务部', 'CWB')"));
    const auto list = openList(flatListSql(departments));
    auto save = [&](bool adding, const char *value, const char *initials) {
        return saveFlatListValue(DM->UniCon1, *list, departments, adding, QString::fromUtf8(value),
                                 QString::fromUtf8(initials));
    };

    EXPECT_EQ(save(true, "销售部", ""), FlatListSave::Taken);
    list->last(); // 财务部
    EXPECT_EQ(save(false, "销售部", ""), FlatListSave::Taken);
    EXPECT_EQ(save(false, "财务部", "cw"), FlatListSave::Saved);
    EXPECT_EQ(save(true, "人事部", "RSB"), FlatListSave::Saved);

    EXPECT_EQ(selectColumn(QStringLiteral("select departname || '|' || pyjm from departset order by id")),
              (QStringList{QStringLiteral("销售部|XSB"), QStringLiteral("财务部|cw"), QStringLiteral("人事部|RSB")}));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

TEST_F(RefdataStoreTest, APostcodeRowIsRefusedOnlyWhenAnotherRowHoldsItsPair)
{
    // Empties the table, so the list holds only the two rows inserted next.
    exec(QStringLiteral("delete from ybqh"));
    exec(QStringLiteral("insert into ybqh(province, city, tel_id, post_id) values ('浙江', '杭州', '0571', '310000'), "
                        "('浙江', '宁波', '0574', '315000')"));
    const auto list = openList(QStringLiteral("select * from ybqh order by id"));

    // The clash key is the pair of province and city after trimming, so ' 浙江 ' with 杭州 matches the
    // first row.
    EXPECT_EQ(saveYbqhRow(DM->UniCon1, *list, true, {QStringLiteral(" 浙江 "), QStringLiteral("杭州"), {}, {}}),
              YbqhSave::PairTaken);
    list->last(); // 宁波
    EXPECT_EQ(saveYbqhRow(DM->UniCon1, *list, false, {QStringLiteral("浙江"), QStringLiteral("杭州"), {}, {}}),
              YbqhSave::PairTaken);
    // The row's own pair is no clash. The area code is saved trimmed as 0574 and the new postcode
    // replaces the old one.
    EXPECT_EQ(saveYbqhRow(DM->UniCon1, *list, false,
                          {QStringLiteral("浙江"), QStringLiteral("宁波"), QStringLiteral(" 0574 "), QStringLiteral("315100")}),
              YbqhSave::Saved);

    EXPECT_EQ(selectColumn(QStringLiteral("select city || '|' || tel_id || '|' || post_id from ybqh order by id")),
              (QStringList{QStringLiteral("杭州|0571|310000"), QStringLiteral("宁波|0574|315100")}));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

} // namespace
