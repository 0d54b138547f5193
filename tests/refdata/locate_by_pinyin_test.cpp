/*
 * Tests the pinyin look-up of reference rows in three forms. lookUpByPinyin is tested on its own.
 * LocateByPinyin replaces an edit box's text with the matched row. SearchTreeByPinyin moves a
 * tree's current item. Before each test the fixture adds three counterparties and one contract
 * category to the test database, and it collects any message raised, so each case can also check
 * that nothing was shown.
 */
#include "app/vmdata.h"
#include "refdata/locate_by_pinyin.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
class LocateByPinyinTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        // One name is a prefix of another, which tests the preference for exact matches. The third
        // row holds a % in both its name and its initials, which tests that % is matched as an
        // ordinary character.
        exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, pyjm, lxr) values "
                            "('0001', '北京物流公司分部', 'BJWLGSFB', '甲'), ('0002', '北京物流公司', 'BJWLGS', '乙'), "
                            "('0003', '上海100%实业', 'SH100%SY', '丙')"));
        exec(QStringLiteral("insert into htfl(id, pid, htfl_name, pyjm) values (2, 1, '采购合同', 'CGHT')"));
    }
    const LookupSource &parties = lookup::Counterparties;
    const LookupSource &categories = lookup::ContractCategories;
    test::UiScript script;
};
} // namespace

TEST_F(LocateByPinyinTest, FindsByInitialsOrNameAndPrefersAnExactName)
{
    struct Case
    {
        const char *typed;
        const char *expected; // empty: no match
    };
    const Case cases[] = {
        {"bjwl", "北京物流公司分部"},       // initials, ignoring case, first in stored order
        {"物流公司分", "北京物流公司分部"}, // part of the name
        {"北京物流公司", "北京物流公司"},   // the exact name wins over an earlier partial match
        {"bjwlgs", "北京物流公司"},         // and so do exactly the typed initials
        {"100%", "上海100%实业"},
        {"%", "上海100%实业"}, // a typed % is a character like any other
        {"_", ""},
        {"无此单位", ""},
        {"", "北京物流公司分部"}, // empty text matches every row: the first
        {"o'k", ""},
    };
    // A missing match compares as an empty name, which is what the empty expectations mean.
    for (const Case &c : cases) {
        const auto match = lookUpByPinyin(DM->UniCon1, parties, QString::fromUtf8(c.typed));
        EXPECT_EQ(match ? match->name : QString(), QString::fromUtf8(c.expected)) << c.typed;
    }
    // The returned row carries other columns too. Exact initials pick row 0002, whose contact is
    // 乙.
    EXPECT_EQ(lookUpByPinyin(DM->UniCon1, parties, QStringLiteral("BJWLGS"))->contact, QStringLiteral("乙"));
}

// The category tree's root must never be returned, whether it is typed by name or by initials. A
// partial name still reaches the child 采购合同.
TEST_F(LocateByPinyinTest, TheRootOfATreeIsNeverReturned)
{
    EXPECT_FALSE(lookUpByPinyin(DM->UniCon1, categories, QStringLiteral("合同分类")));
    EXPECT_FALSE(lookUpByPinyin(DM->UniCon1, categories, QStringLiteral("HTFL")));
    EXPECT_EQ(lookUpByPinyin(DM->UniCon1, categories, QStringLiteral("合同"))->name, QStringLiteral("采购合同"));
}

// Leaving a box whose text matches replaces the text with the full name and, when a contact box is
// given, fills that box too. An editable combo box works the same way. Text with no match stays as
// typed, with no message.
TEST_F(LocateByPinyinTest, LeavingABoxReplacesItsTextAndFillsTheContact)
{
    QLineEdit party(QStringLiteral("bjwlgs"));
    QLineEdit contact;
    LocateByPinyin(&party, parties, QStringLiteral("输入的单位名称中不能带有引号！"), &contact);
    EXPECT_EQ(party.text(), QStringLiteral("北京物流公司"));
    EXPECT_EQ(contact.text(), QStringLiteral("乙"));

    QComboBox category;
    category.setEditable(true);
    category.setCurrentText(QStringLiteral("cg"));
    LocateByPinyin(&category, categories);
    EXPECT_EQ(category.currentText(), QStringLiteral("采购合同"));

    QLineEdit unknown(QStringLiteral("无此单位"));
    LocateByPinyin(&unknown, parties);
    EXPECT_EQ(unknown.text(), QStringLiteral("无此单位"));
    EXPECT_TRUE(script.messages.isEmpty());
}

// A quote is refused before any search and the text stays unchanged. A message appears only when
// one is passed, and it is a warning titled 提示.
TEST_F(LocateByPinyinTest, AQuoteIsRefusedWithOrWithoutAMessage)
{
    QLineEdit party(QStringLiteral("北京'"));
    LocateByPinyin(&party, parties);
    EXPECT_TRUE(script.messages.isEmpty());
    LocateByPinyin(&party, parties, QStringLiteral("输入的单位名称中不能带有引号！"));
    test::expectMessages(script,
                         {{QStringLiteral("输入的单位名称中不能带有引号！"), QStringLiteral("提示"), ui::Icon::Warning}});
    EXPECT_EQ(party.text(), QStringLiteral("北京'"));
}

// Here an empty text selects the root, the tree's first row, although lookUpByPinyin never returns
// the root.
TEST_F(LocateByPinyinTest, TreeSearchSelectsTheNodeOfTheFirstMatch)
{
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("合同分类")});
    auto *child = new QTreeWidgetItem(root, QStringList{QStringLiteral("采购合同")});
    QLineEdit box;
    SearchTreeByPinyin(&tree, categories, QStringLiteral("cght"), QString(), &box);
    EXPECT_EQ(tree.currentItem(), child);
    SearchTreeByPinyin(&tree, categories, QString(), QString(), &box); // empty matches every row: the root first
    EXPECT_EQ(tree.currentItem(), root);
    // A quote makes the search fail with a message captioned 失败, and the current item stays where
    // it was.
    SearchTreeByPinyin(&tree, categories, QStringLiteral("a'b"),
                       QStringLiteral("合同分类栏内数值里不能出现引号，否则无法快速查找定位！"), &box);
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].caption, QStringLiteral("失败"));
    EXPECT_EQ(tree.currentItem(), root);
}
