/*
 * Tests the shared helpers: counting substrings, checking the current operator's right in the
 * database, proposing the next record number of a day, and filling a QTreeWidget from rows linked
 * by id and pid. The database tests set up rows with the fixture's exec helper and then call the
 * helper. They read shown messages back through UiScript and results from the widgets.
 */
#include "app/helpers.h"
#include "app/share.h"
#include "app/store/record_numbers.h"
#include "app/vmdata.h"
#include "platform/error.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

TEST(CountOccurrences, CountsWithoutOverlapAndWithCase)
{
    EXPECT_EQ(CountOccurrences(QStringLiteral("a'b'c"), QStringLiteral("'")), 2);
    EXPECT_EQ(CountOccurrences(QString(), QStringLiteral("'")), 0);
    // Matching is case-sensitive: the trailing "ve" is not counted, giving 2.
    EXPECT_EQ(CountOccurrences(QStringLiteral("VEVEve"), QStringLiteral("VE")), 2);
    // Matches do not overlap: "aa" is found at 0 and 2 in "aaaa", not also at 1.
    EXPECT_EQ(CountOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
}

namespace {
using HelpersTest = test::DatabaseTest;
} // namespace

TEST_F(HelpersTest, HasRightReadsTheRightAfreshAndRefusesWithTheMessage)
{
    test::UiScript script;
    // Only htgl_addht is granted; every other right keeps its default of no.
    exec(QStringLiteral("insert into operator(czy, pass, htgl_addht) values ('张三', '', 1)"));
    CurrentOperator = QStringLiteral("张三");
    EXPECT_TRUE(HasRight(QStringLiteral("htgl_addht")));
    EXPECT_TRUE(script.messages.isEmpty());

    // A refusal shows one information box, while the grant above showed none.
    EXPECT_FALSE(HasRight(QStringLiteral("htgl_deleteht")));
    test::expectMessages(script,
                         {{QStringLiteral("对不起，您没有这个权限！"), QStringLiteral("提示"), ui::Icon::Information}});

    exec(QStringLiteral("update operator set htgl_addht=0 where czy='张三'"));
    EXPECT_FALSE(HasRight(QStringLiteral("htgl_addht"))); // never cached

    CurrentOperator = QStringLiteral("无此人");
    // An operator with no row has no right at all.
    EXPECT_FALSE(HasRight(QStringLiteral("htgl_addht")));
}

TEST_F(HelpersTest, NextRecordNumberFollowsTheNewestNumberOfTheDay)
{
    // A fixed day makes the numbers HT-20240105-nnnn.
    const QDate day(2024, 1, 5);
    struct Case
    {
        const char *existing; // numbers in the order they were added
        const char *expected; // empty: nothing proposed
    };
    const Case cases[] = {
        {"", "HT-20240105-0001"},
        {"HT-20240104-0007", "HT-20240105-0001"}, // another day does not count
        {"HT-20240105-0009", "HT-20240105-0010"},
        {"HT-20240105-0008,HT-20240105-0003", "HT-20240105-0004"}, // newest, not largest
        {"HT-20240105-0999", "HT-20240105-1000"},
        {"HT-20240105-9999", ""},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty table and inserts its numbers in the listed order.
        exec(QStringLiteral("delete from pactinfo"));
        for (const QString &number : QString::fromLatin1(c.existing).split(',', Qt::SkipEmptyParts))
            exec(QStringLiteral("insert into pactinfo(htbh) values ('%1')").arg(number));
        const auto next = nextRecordNumber(DM->UniCon1, QStringLiteral("HT"), QStringLiteral("pactinfo"),
                                           QStringLiteral("htbh"), day);
        // value_or turns no proposal into an empty string, matching the empty expected value of
        // the 9999 case.
        EXPECT_EQ(next.value_or(QString()), QString::fromLatin1(c.expected)) << c.existing;
    }
}

TEST_F(HelpersTest, HandTypedNumberLeavesTheBoxAsItWas)
{
    // NextRecordNo takes no day, so the stored numbers are built on the real current date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    exec(QStringLiteral("insert into sfkjl(sfbh, htbh) values ('SF-%1-00ab', 'X')").arg(today));
    QLineEdit box(QStringLiteral("typed"));
    // The newest number ends in 00ab, not digits, so the call throws and the box keeps its text.
    EXPECT_THROW(NextRecordNo(QStringLiteral("SF"), QStringLiteral("sfkjl"), QStringLiteral("sfbh"), &box), Error);
    EXPECT_EQ(box.text(), QStringLiteral("typed"));

    exec(QStringLiteral("insert into sfkjl(sfbh, htbh) values ('SF-%1-9999', 'X')").arg(today));
    // The newest is now 9999: no number follows, the call returns and the box is unchanged.
    NextRecordNo(QStringLiteral("SF"), QStringLiteral("sfkjl"), QStringLiteral("sfbh"), &box);
    EXPECT_EQ(box.text(), QStringLiteral("typed"));

    exec(QStringLiteral("insert into sfkjl(sfbh, htbh) values ('SF-%1-0041', 'X')").arg(today));
    // The newest is 0041, so the box gets 0042.
    NextRecordNo(QStringLiteral("SF"), QStringLiteral("sfkjl"), QStringLiteral("sfbh"), &box);
    EXPECT_EQ(box.text(), QStringLiteral("SF-%1-0042").arg(today));
}

namespace {
// Flattens an item and its descendants depth-first, one line each, indented two spaces per level,
// so a whole tree compares as one list.
QStringList outline(QTreeWidgetItem *item, int depth = 0)
{
    QStringList lines{QString(depth * 2, ' ') + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        lines += outline(item->child(i), depth + 1);
    return lines;
}
} // namespace

TEST_F(HelpersTest, BuildTreeNestsRowsUnderTheirParentsAndSelectsTheRoot)
{
    // Rows with pid 1 hang under the delivered root; 原料 hangs under 采购.
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 1, '销售'), (4, 2, '原料')"));
    QTreeWidget tree;
    BuildTree(&tree, QStringLiteral("htfl"), QStringLiteral("htfl_name"), 0, 2);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    // Depth-first: 原料 is listed under 采购 before the sibling 销售.
    EXPECT_EQ(outline(root), (QStringList{"合同分类", "  采购", "    原料", "  销售"}));
    EXPECT_EQ(tree.currentItem(), root);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(root->child(0)->isExpanded());
    // Each item keeps its row id under Qt::UserRole, so 销售 holds 3.
    EXPECT_EQ(root->child(1)->data(0, Qt::UserRole).toLongLong(), 3);
}

TEST_F(HelpersTest, BuildTreeStopsAtAnOrphanButKeepsWhatItBuilt)
{
    // 孤儿 names parent 9, which no row has.
    exec(QStringLiteral("insert into htfl(id, pid, htfl_name) values (2, 1, '采购'), (3, 9, '孤儿'), (4, 1, '销售')"));
    QTreeWidget tree;
    // BuildTree throws at the orphan. 采购 stays, 销售 after it is not added, the root is still
    // current and updates are enabled again.
    EXPECT_THROW(BuildTree(&tree, QStringLiteral("htfl"), QStringLiteral("htfl_name"), 0, 2), Error);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"合同分类", "  采购"}));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST_F(HelpersTest, BuildTreeWithOnlyTheRoot)
{
    QTreeWidget tree;
    // A table with only its delivered root gives one childless item, still made current.
    BuildTree(&tree, QStringLiteral("xmgl"), QStringLiteral("xm_name"), 2, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("项目分类"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
}
