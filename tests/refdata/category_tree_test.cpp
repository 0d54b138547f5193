/*
 * Drives three category-tree windows through the same GUI tests against a seeded database. Each
 * Member row holds one window's table, widget names and every text the user should see. SetUp adds
 * three rows to each member's table, and each test loops over members(), or picks one by index,
 * with index 2 being dwfl. Dialogs are modal, so a test registers its actions with script.onModal
 * before the click that opens one. Message boxes land in script.messages, which lasts across loop
 * turns and is cleared where a later check needs it empty.
 */
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "refdata/dwfl.h"
#include "refdata/htfl.h"
#include "refdata/xmgl.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// Caption of information and question boxes; Fault is the caption of the refusals shown with an
// error icon.
const QString Hint = QStringLiteral("提示");
const QString Fault = QStringLiteral("错误");

// What the user sees of each member, written out as the user reads it.
struct Member
{
    // Suffix of the window's object name after "frm", also used in traces.
    const char *unit;
    // Builds the window with a Pick; a default Pick opens it for managing, while one with a
    // callback makes it choose.
    std::function<std::unique_ptr<CategoryTreeWindow>(Pick)> open;
    // table and nameColumn go straight into the SQL of SetUp and rows(); root is the expected text
    // of the top node.
    QString table, nameColumn, root;
    QString caption, group, searchLabel, searchHint, pickHint;
    // Whether the window has a BtnSelect button at all; checks on that button run only when this
    // is set.
    bool chooseButton;
    QStringList popupNames, popupCaptions; // new, edit, delete
    QString addCaption, editCaption, parentCaption, nameCaption;
    // parentLabel names the dialog label that shows the parent's name; nameBox names the dialog's
    // name line edit.
    const char *parentLabel, *nameBox;
    QString nameEmpty, nameQuote, nameExists, editEmpty, editRoot, deleteEmpty, deleteRoot, withChildren;
    QString confirmDeleteOfYiLei; // the question for the node 乙类
    QString chooseRoot;           // empty: the root is chosen like any node
    QString searchQuote;
};

// Wraps a window type's constructor so the members() table can hold the three windows as values of
// one type.
template <typename Window> std::function<std::unique_ptr<CategoryTreeWindow>(Pick)> opener()
{
    return [](Pick pick) { return std::make_unique<Window>(std::move(pick)); };
}

// Members are aggregate-initialised by position, so each row must list its values in Member's
// field order. The tests rely on the order htfl, xmgl, dwfl.
const std::vector<Member> &members()
{
    static const std::vector<Member> all{
        {"htfl",
         opener<Tfrmhtfl>(),
         "htfl",
         "htfl_name",
         "合同分类",
         "合同分类设置",
         "合同分类",
         "查找合同分类：",
         "输入合同分类名称或名称拼音简码查找",
         "(双击选择合同分类)",
         true,
         {"N1", "N3", "N2"},
         {"新建合同分类", "修改合同分类", "删除合同分类"},
         "新增合同分类名称",
         "修改合同分类名称",
         "上级合同分类：",
         "合同分类名称：",
         "Lblhtflname",
         "Edthtflmc",
         "请填写合同分类名称！",
         "合同分类名称中不能出现引号！",
         "所填写的合同分类名称已经存在！请检查。",
         "没有要修改的合同分类数据！",
         "【合同分类】为系统默认，不能被修改！",
         "没有要删除的合同分类数据！",
         "【合同分类】为系统默认，不能被删除！",
         "所删除的合同分类下还有子类别，不能被删除！",
         "确实要删除合同分类【乙类】吗？",
         "【合同分类】为系统默认，不能被选择！",
         "合同分类栏内数值里不能出现引号，否则无法快速查找定位！"},
        {"xmgl",
         opener<Tfrmxmgl>(),
         "xmgl",
         "xm_name",
         "项目分类",
         "项目管理",
         "项目列表",
         "查找项目名称：",
         "输入项目类别名称或名称拼音简码查找",
         "(双击选择项目)",
         true,
         {"N1", "N3", "N2"},
         {"新建项目名称", "修改项目名称", "删除项目名称"},
         "新增项目分类名称",
         "修改项目分类名称",
         "上级项目名称：",
         "项目分类名称：",
         "Lblxmflname",
         "Edtxmflmc",
         "请填写项目分类名称！",
         "项目分类名称中不能出现引号！",
         "所填写的项目分类名称已经存在！请检查。",
         "没有要修改的项目分类数据！",
         "【项目分类】为系统默认，不能被修改！",
         "没有要删除的项目分类数据！",
         "【项目分类】为系统默认，不能被删除！",
         "所删除的项目分类下还有子类别，不能被删除！",
         "确实要删除项目分类【乙类】吗？",
         "【项目分类】为系统默认，不能被选择！",
         "项目名称栏内数值里不能出现引号，否则无法快速查找定位！"},
        {"dwfl",
         opener<Tfrmdwfl>(),
         "dwfl",
         "fl_name",
         "往来单位分类",
         "往来单位分类",
         "单位分类",
         "查找分类名称：",
         "输入往来单位名称或名称拼音简码查找",
         "鼠标左键双击选择",
         false,
         {"pop_addlb", "pop_editlb", "pop_deletelb"},
         {"新建分类", "修改分类", "删除分类"},
         "新增往来单位分类",
         "修改往来单位分类",
         "上级单位分类：",
         "单位分类名称：",
         "Lblflname",
         "Edtdwflmc",
         "请填写往来单位分类名称！",
         "往来单位分类名称中不能出现引号！",
         "所填写的往来单位分类名称已经存在！请检查。",
         "没有要修改的往来单位分类数据！",
         "【往来单位分类】为系统默认，不能被修改！",
         "没有要删除的往来单位分类数据！",
         "【往来单位分类】为系统默认，不能被删除！",
         "所删除的往来单位分类下还有子分类，不能被删除！",
         "确实要删除往来单位分类【乙类】吗？",
         "",
         "往来单位分类栏内数值里不能出现引号，否则无法快速查找定位！"},
    };
    return all;
}

class CategoryTreeTest : public test::DatabaseTest
{
protected:
    // Under the delivered root (id 1): 甲类 (2) with its child 甲一 (5), and 乙类 (3).
    void SetUp() override
    {
        // The base SetUp runs first so the database is in place before the rows go in.
        test::DatabaseTest::SetUp();
        for (const Member &m : members()) {
            // Id 4 is left unused, so the later add test shows new ids follow the largest id (6,
            // then 7) rather than filling the gap.
            exec(QStringLiteral("insert into %1(id, pid, %2, pyjm) values (2, 1, '甲类', 'JL'), (3, 1, '乙类', 'YL'), "
                                "(5, 2, '甲一', 'JY')")
                     .arg(m.table, m.nameColumn));
        }
    }

    // Every row of the member's table as "id pid name pyjm", by id.
    static QStringList rows(const Member &m)
    {
        QStringList list;
        // Ordered by id, so index 0 is the root row (id 1) and index 1 is id 2 (甲类).
        const auto q = select(QStringLiteral("select * from %1 order by id").arg(m.table));
        for (q->first(); !q->eof(); q->next()) {
            list.append(QStringList{q->field(QStringLiteral("id")).asString(), q->field(QStringLiteral("pid")).asString(),
                                    q->field(m.nameColumn).asString(), q->field(QStringLiteral("pyjm")).asString()}
                            .join(QLatin1Char(' ')));
        }
        return list;
    }

    static QTreeWidget *treeOf(CategoryTreeWindow &window) { return test::child<QTreeWidget>(&window, "TreeView1"); }
    static QPushButton *buttonOf(CategoryTreeWindow &window, const char *name)
    {
        return test::child<QPushButton>(&window, name);
    }

    static QTreeWidgetItem *node(CategoryTreeWindow &window, const QString &name)
    {
        // Searches the whole tree for an exact text. More or fewer than one match fails the test,
        // and no match returns null.
        const auto found = treeOf(window)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }

    static QString current(CategoryTreeWindow &window)
    {
        const QTreeWidgetItem *item = treeOf(window)->currentItem();
        // An empty string stands for no current item, which the empty-table test reaches.
        return item ? item->text(0) : QString();
    }

    // A shown window of the member with the named node selected.
    static std::unique_ptr<CategoryTreeWindow> shown(const Member &m, const QString &selected = QString(), Pick pick = {})
    {
        // The window is shown before the selection, so the tree has been filled when node()
        // searches it.
        auto window = m.open(std::move(pick));
        window->show();
        if (!selected.isEmpty())
            treeOf(*window)->setCurrentItem(node(*window, selected));
        return window;
    }

    static void doubleClick(CategoryTreeWindow &window, const QString &name)
    {
        QTreeWidgetItem *item = node(window, name);
        // A single click precedes the double-click at the item's centre, so the node is current as
        // a real first press would make it.
        const QPoint centre = treeOf(window)->visualItemRect(item).center();
        QTest::mouseClick(treeOf(window)->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(treeOf(window)->viewport(), Qt::LeftButton, {}, centre);
    }

    // Opens the dialog with the button, types name and initials (null: left as they
    // are) and saves; returns whether the dialog closed accepted.
    bool saveThroughDialog(QPushButton *button, const Member &m, const QString &name, const char *initials = nullptr)
    {
        bool accepted = false;
        // The handler must be registered before the click, since the click opens the modal dialog
        // and returns only once it closes.
        script.onModal([&](QDialog *dialog) {
            test::child<QLineEdit>(dialog, m.nameBox)->setText(name);
            if (initials)
                test::child<QLineEdit>(dialog, "Edtpyjm")->setText(QString::fromUtf8(initials));
            test::child<QPushButton>(dialog, "BtnSave")->click();
            accepted = dialog->result() == QDialog::Accepted;
        });
        button->click();
        return accepted;
    }

    test::UiScript script;
};
} // namespace

TEST_F(CategoryTreeTest, WindowShowsTheMembersTextsAndItsTree)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m);
        // Every member's window and dialogs are named from the unit, so "frm" plus the unit must
        // match for all three.
        EXPECT_EQ(window->objectName(), QStringLiteral("frm") + QLatin1String(m.unit));
        EXPECT_EQ(window->windowTitle(), m.caption);
        EXPECT_EQ(test::child<QGroupBox>(window.get(), "GroupBox1")->title(), m.group);
        EXPECT_EQ(test::child<QLabel>(window.get(), "Lblsearch")->text(), m.searchLabel);
        EXPECT_EQ(test::child<QLineEdit>(window.get(), "Edtsearch")->toolTip(), m.searchHint);
        EXPECT_EQ(treeOf(*window)->toolTip(), QStringLiteral("单击鼠标右键，可弹出快捷菜单！"));
        EXPECT_EQ(test::child<QLabel>(window.get(), "Lblhint")->text(), m.pickHint);
        // findChild rather than test::child because the button may legitimately be absent.
        EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("BtnSelect")) != nullptr, m.chooseButton);
        const QList<QAction *> popup = test::child<QMenu>(window.get(), "PopupMenu1")->actions();
        ASSERT_EQ(popup.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Actions are checked in order new, edit, delete; the delete test relies on index 2
            // being delete.
            EXPECT_EQ(popup[i]->objectName(), m.popupNames[i]);
            EXPECT_EQ(popup[i]->text(), m.popupCaptions[i]);
        }
        // The root first, every row under its parent; the root and its first child open.
        QTreeWidget *treeView = treeOf(*window);
        ASSERT_EQ(treeView->topLevelItemCount(), 1);
        const QTreeWidgetItem *root = treeView->topLevelItem(0);
        EXPECT_EQ(root->text(0), m.root);
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(0)->text(0), QStringLiteral("甲类"));
        EXPECT_EQ(root->child(1)->text(0), QStringLiteral("乙类"));
        EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("甲一"));
        EXPECT_TRUE(root->isExpanded());
        EXPECT_TRUE(root->child(0)->isExpanded());
        EXPECT_EQ(treeView->currentItem(), root);
        // Opening and filling the tree must raise no message box.
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(CategoryTreeTest, AddPutsANodeUnderTheSelectedOneWithTheNextId)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m);
        // Under the root: a first-level node; its initials proposed from the name.
        script.onModal([&](QDialog *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("frm") + QLatin1String(m.unit) + QStringLiteral("_add"));
            EXPECT_EQ(dialog->windowTitle(), m.addCaption);
            EXPECT_EQ(test::child<QLabel>(dialog, m.parentLabel)->text(), m.root);
            QStringList labels;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                labels.append(label->text());
            EXPECT_TRUE(labels.contains(m.parentCaption));
            EXPECT_TRUE(labels.contains(m.nameCaption));
            EXPECT_TRUE(labels.contains(QStringLiteral("拼音简码：")));
            auto *name = test::child<QLineEdit>(dialog, m.nameBox);
            // Outer blanks are typed on purpose: the stored row below is "采购合同" without them.
            name->setText(QStringLiteral("  采购合同 "));
            // Setting the name fills the initials box with a proposal made from it.
            EXPECT_EQ(test::child<QLineEdit>(dialog, "Edtpyjm")->text(), QStringLiteral("CGHT"));
            test::child<QPushButton>(dialog, "BtnSave")->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        });
        buttonOf(*window, "BtnAddlb")->click();
        // Under a leaf, with initials typed over the proposal.
        treeOf(*window)->setCurrentItem(node(*window, QStringLiteral("甲一")));
        // Typed initials " jyy " replace the proposal; they are stored trimmed and in the case
        // typed.
        EXPECT_TRUE(saveThroughDialog(buttonOf(*window, "BtnAddlb"), m, QStringLiteral("甲一一"), " jyy "));

        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        // mid(1) drops the root row. The new rows get ids 6 and 7, one past the largest id, with
        // pid 1 and 5 for the nodes added under.
        EXPECT_EQ(rows(m).mid(1),
                  (QStringList{QStringLiteral("2 1 甲类 JL"), QStringLiteral("3 1 乙类 YL"), QStringLiteral("5 2 甲一 JY"),
                               QStringLiteral("6 1 采购合同 CGHT"), QStringLiteral("7 5 甲一一 jyy")}));
        // The tree is built afresh, the node added under still chosen and open.
        EXPECT_EQ(node(*window, QStringLiteral("甲一一"))->parent(), node(*window, QStringLiteral("甲一")));
        EXPECT_EQ(node(*window, QStringLiteral("采购合同"))->parent(), treeOf(*window)->topLevelItem(0));
        EXPECT_EQ(current(*window), QStringLiteral("甲一"));
        EXPECT_TRUE(node(*window, QStringLiteral("甲一"))->isExpanded());
        // So the next node goes under it too.
        EXPECT_TRUE(saveThroughDialog(buttonOf(*window, "BtnAddlb"), m, QStringLiteral("甲一二"), "jye"));
        EXPECT_EQ(node(*window, QStringLiteral("甲一二"))->parent(), node(*window, QStringLiteral("甲一")));
        EXPECT_EQ(current(*window), QStringLiteral("甲一"));
        // Three dialogs were opened (two adds, then one more); the count is cleared because the
        // script lasts across members.
        EXPECT_EQ(script.modalsOpened.size(), 3);
        script.modalsOpened.clear();
    }
}

TEST_F(CategoryTreeTest, SaveRefusesEmptyQuotedAndDuplicateNames)
{
    struct Case
    {
        const char *title;
        QString typed;
        // Pointer to the Member field holding the expected text, so one case table serves all
        // three members.
        QString Member::*message;
        QString caption;
        ui::Icon icon;
    };
    // The last three cases show names are unique across the whole table, not just among siblings,
    // and are compared after trimming.
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), &Member::nameEmpty, Hint, ui::Icon::Information},
        {"quote", QStringLiteral("丙'类"), &Member::nameQuote, Hint, ui::Icon::Information},
        {"a sibling's name", QStringLiteral("乙类"), &Member::nameExists, QStringLiteral("重复"), ui::Icon::Error},
        {"a name in another branch", QStringLiteral("甲一"), &Member::nameExists, QStringLiteral("重复"), ui::Icon::Error},
        {"a name with outer blanks", QStringLiteral(" 甲一  "), &Member::nameExists, QStringLiteral("重复"), ui::Icon::Error},
    };
    for (const Member &m : members()) {
        const QStringList before = rows(m);
        // Each case runs for add and for edit with 甲类 selected; for edit, clashing with 乙类 or 甲一
        // is still refused.
        for (const char *buttonName : {"BtnAddlb", "BtnEdtlb"}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(m.unit) + (QByteArray(buttonName) == "BtnAddlb" ? " add: " : " edit: ") + c.title);
                script.messages.clear();
                // A fresh window per case, so a refused save cannot leave state behind for the
                // next case.
                const auto window = shown(m, QStringLiteral("甲类"));
                script.onModal([&](QDialog *dialog) {
                    auto *name = test::child<QLineEdit>(dialog, m.nameBox);
                    name->setText(c.typed);
                    test::child<QPushButton>(dialog, "BtnSave")->click();
                    // A refused save keeps the dialog open with the focus back on the name and the
                    // typed text untouched.
                    EXPECT_NE(dialog->result(), QDialog::Accepted);
                    EXPECT_TRUE(dialog->isVisible());
                    EXPECT_EQ(dialog->focusWidget(), name);
                    EXPECT_EQ(name->text(), c.typed);
                });
                buttonOf(*window, buttonName)->click();
                test::expectMessages(script, {{m.*c.message, c.caption, c.icon}});
                // Nothing is written for any refused case.
                EXPECT_EQ(rows(m), before);
                EXPECT_EQ(current(*window), QStringLiteral("甲类"));
            }
        }
    }
}

TEST_F(CategoryTreeTest, RenameStoresNameAndInitialsAndRenamesTheNodeAndItsCounterparties)
{
    // A contract naming 甲类 in both its category and its project columns; it must be left as saved.
    exec(QStringLiteral("insert into pactinfo(htbh, htfl, ssxm) values ('HT-1', '甲类', '甲类')"));
    // Counterparties in categories 2 (甲类) and 3 (乙类), joined by lbid; only a dwfl rename updates
    // their flmc.
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, lbid, flmc) values ('1', '一厂', 2, '甲类'), "
                        "('2', '二厂', 3, '乙类')"));
    struct Case
    {
        const Member &member;
        // Only the dwfl row expects 丁类 for id 1; the other windows leave wldwzl as it was.
        QStringList counterpartyCategories; // flmc afterwards, by id
    };
    const Case cases[] = {
        {members()[0], {QStringLiteral("甲类"), QStringLiteral("乙类")}},
        {members()[1], {QStringLiteral("甲类"), QStringLiteral("乙类")}},
        {members()[2], {QStringLiteral("丁类"), QStringLiteral("乙类")}},
    };
    for (const Case &c : cases) {
        const Member &m = c.member;
        SCOPED_TRACE(m.unit);
        const auto window = shown(m, QStringLiteral("甲类"));
        script.onModal([&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), m.editCaption);
            EXPECT_EQ(test::child<QLabel>(dialog, m.parentLabel)->text(), m.root);
            auto *name = test::child<QLineEdit>(dialog, m.nameBox);
            auto *initials = test::child<QLineEdit>(dialog, "Edtpyjm");
            EXPECT_EQ(name->text(), QStringLiteral("甲类"));
            // The edit dialog shows the stored initials at first; only typing a name replaces them
            // with a proposal, DL for 丁类.
            EXPECT_EQ(initials->text(), QStringLiteral("JL")); // the stored initials, not a proposal
            name->setText(QStringLiteral(" 丁类 "));
            EXPECT_EQ(initials->text(), QStringLiteral("DL"));
            initials->setText(QStringLiteral(" DLX "));
            test::child<QPushButton>(dialog, "BtnSave")->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        });
        buttonOf(*window, "BtnEdtlb")->click();

        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        // value(1) is the row of id 2; the stored name and initials are both trimmed.
        EXPECT_EQ(rows(m).value(1), QStringLiteral("2 1 丁类 DLX"));
        // The node is renamed in place and keeps its child and the selection.
        EXPECT_EQ(current(*window), QStringLiteral("丁类"));
        EXPECT_EQ(treeOf(*window)->currentItem()->child(0)->text(0), QStringLiteral("甲一"));
        EXPECT_EQ(selectColumn(QStringLiteral("select flmc from wldwzl order by id")), c.counterpartyCategories);
        // The link by lbid is untouched by the rename.
        EXPECT_EQ(selectColumn(QStringLiteral("select lbid from wldwzl order by id")), (QStringList{"2", "3"}));
        // Contracts keep the category and project names they were saved with.
        EXPECT_EQ(selectColumn(QStringLiteral("select htfl || ssxm from pactinfo")),
                  QStringList{QStringLiteral("甲类甲类")});
    }
}

// The dialog knows the node it renames: keeping that name is no clash, while another
// node's name still is.
TEST_F(CategoryTreeTest, AnEditKeepingTheNodesOwnNameStoresItsNewInitials)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m, QStringLiteral("甲类"));
        // Only the initials change; the unchanged name must not clash with the node being edited.
        script.onModal([&](QDialog *dialog) {
            test::child<QLineEdit>(dialog, "Edtpyjm")->setText(QStringLiteral("JLX"));
            test::child<QPushButton>(dialog, "BtnSave")->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        });
        buttonOf(*window, "BtnEdtlb")->click();
        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        EXPECT_EQ(rows(m).value(1), QStringLiteral("2 1 甲类 JLX"));
        EXPECT_EQ(current(*window), QStringLiteral("甲类"));
    }
}

TEST_F(CategoryTreeTest, RenameKeepingTheNameSkipsTheDuplicateTestAndStoresTheInitials)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m, QStringLiteral("乙类"));
        // " 乙类" trims to the node's own name, so it is no duplicate; the inner blank in "Y L" is
        // stored as typed.
        EXPECT_TRUE(saveThroughDialog(buttonOf(*window, "BtnEdtlb"), m, QStringLiteral(" 乙类"), "Y L"));
        EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
        EXPECT_EQ(rows(m).value(2), QStringLiteral("3 1 乙类 Y L"));
        EXPECT_EQ(current(*window), QStringLiteral("乙类"));
    }
}

TEST_F(CategoryTreeTest, AFailedCounterpartyRenameLeavesTheCategoryAndItsCounterpartiesAsTheyWere)
{
    // Index 2 is dwfl, the only member whose rename writes to wldwzl.
    const Member &m = members()[2];
    exec(QStringLiteral("insert into wldwzl(dwbh, dwmc, lbid, flmc) values ('1', '一厂', 2, '甲类')"));
    // Makes every update of wldwzl fail with a known text, so the rename fails after the category
    // update.
    exec(QStringLiteral(
        "create trigger locked before update on wldwzl begin select raise(abort, '单位资料已锁定'); end"));
    const QStringList before = rows(m);
    const auto window = shown(m, QStringLiteral("甲类"));
    script.onModal([&](QDialog *dialog) {
        test::child<QLineEdit>(dialog, m.nameBox)->setText(QStringLiteral("丁类"));
        test::child<QPushButton>(dialog, "BtnSave")->click();
        // The failed save keeps the dialog open for another try.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->isVisible());
    });
    buttonOf(*window, "BtnEdtlb")->click();

    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("单位资料已锁定")))
        << script.messages[0].text.toStdString();
    // The database error is shown under the program title with an error icon, and its text
    // includes the trigger's message.
    EXPECT_EQ(script.messages[0].caption, test::ProgramTitle);
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    // The category row is back to 甲类 and no transaction is left open, so the two updates are
    // undone together.
    EXPECT_EQ(rows(m), before);
    EXPECT_EQ(selectColumn(QStringLiteral("select flmc from wldwzl")), QStringList{QStringLiteral("甲类")});
    EXPECT_EQ(current(*window), QStringLiteral("甲类"));
    EXPECT_FALSE(DM->UniCon1.inTransaction());
}

TEST_F(CategoryTreeTest, DeleteAsksAndRemovesTheLeafOnlyOnYes)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const test::ExpectedMessage question{m.confirmDeleteOfYiLei, Hint, ui::Icon::Question};
        const auto window = shown(m, QStringLiteral("乙类"));
        // A No answer to the question must leave all four rows and the selection in place.
        script.answer(ui::No);
        buttonOf(*window, "BtnDeletelb")->click();
        test::expectMessages(script, {question});
        EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
        EXPECT_EQ(rows(m).size(), 4);
        EXPECT_EQ(current(*window), QStringLiteral("乙类"));

        // The pop-up item does what the button does.
        script.messages.clear();
        script.answer(ui::Yes);
        // The pop-up delete item, index 2, with a Yes answer deletes the leaf.
        window->findChild<QAction *>(m.popupNames[2])->trigger();
        test::expectMessages(script, {question});
        EXPECT_FALSE(
            selectColumn(QStringLiteral("select %1 from %2").arg(m.nameColumn, m.table)).contains(QStringLiteral("乙类")));
        EXPECT_EQ(rows(m).size(), 3);
        // The tree is rebuilt without 乙类, leaving the root with only 甲类.
        EXPECT_TRUE(treeOf(*window)->findItems(QStringLiteral("乙类"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        EXPECT_EQ(treeOf(*window)->topLevelItem(0)->childCount(), 1);
        script.messages.clear();
    }
}

TEST_F(CategoryTreeTest, DeleteRefusesANodeWithChildren)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        script.messages.clear();
        const auto window = shown(m, QStringLiteral("甲类"));
        // 甲类 has the child 甲一, so the delete is refused with no question asked.
        buttonOf(*window, "BtnDeletelb")->click();
        test::expectMessages(script, {{m.withChildren, Fault, ui::Icon::Error}});
        EXPECT_EQ(rows(m).size(), 4);
    }
}

TEST_F(CategoryTreeTest, TheRootCanNeitherBeRenamedNorDeletedAndOnlyTheCounterpartyRootChosen)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        QStringList chosen;
        // Opened with a Pick, so the window is in choosing mode and a double-click on the root
        // tries to choose it.
        const auto window = shown(m, QString(), Pick{[&](const PickResult &r) { chosen.append(r.value); }});
        ASSERT_EQ(current(*window), m.root);
        script.messages.clear();
        buttonOf(*window, "BtnEdtlb")->click();
        buttonOf(*window, "BtnDeletelb")->click();
        test::expectMessages(script, {{m.editRoot, Fault, ui::Icon::Error}, {m.deleteRoot, Fault, ui::Icon::Error}});
        // Both refusals come before any dialog opens.
        EXPECT_TRUE(script.modalsOpened.isEmpty());
        EXPECT_EQ(rows(m).size(), 4);

        script.messages.clear();
        doubleClick(*window, m.root);
        // For dwfl the root is chosen like any other node; for the others both the double-click
        // and BtnSelect are refused, giving two equal messages.
        if (m.chooseRoot.isEmpty()) {
            EXPECT_TRUE(script.messages.isEmpty());
            EXPECT_EQ(chosen, QStringList{m.root});
            EXPECT_EQ(window->result(), QDialog::Accepted);
        } else {
            buttonOf(*window, "BtnSelect")->click();
            test::expectMessages(script, {{m.chooseRoot, Fault, ui::Icon::Error}, {m.chooseRoot, Fault, ui::Icon::Error}});
            EXPECT_TRUE(chosen.isEmpty());
            EXPECT_TRUE(window->isVisible());
        }
    }
}

TEST_F(CategoryTreeTest, AnEmptyTableIsSaidSoAndOffersNothingToAddUnderOrChoose)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        // Removes the root too, so the tree is empty.
        exec(QStringLiteral("delete from %1").arg(m.table));
        script.messages.clear();
        bool chose = false;
        const auto window = shown(m, QString(), Pick{[&](const PickResult &) { chose = true; }});
        EXPECT_EQ(treeOf(*window)->topLevelItemCount(), 0);
        buttonOf(*window, "BtnEdtlb")->click();
        buttonOf(*window, "BtnDeletelb")->click();
        // Adding with no node to add under shows nothing and opens no dialog, unlike edit and
        // delete, which each say the table is empty.
        buttonOf(*window, "BtnAddlb")->click();
        QTest::mouseDClick(treeOf(*window)->viewport(), Qt::LeftButton);
        test::expectMessages(script,
                             {{m.editEmpty, Hint, ui::Icon::Information}, {m.deleteEmpty, Hint, ui::Icon::Information}});
        EXPECT_TRUE(script.modalsOpened.isEmpty());
        EXPECT_FALSE(chose);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(CategoryTreeTest, SearchBoxSelectsTheFirstMatchingNode)
{
    struct Case
    {
        const char *typed;
        const char *selected;
    };
    // The cases run in order on one window, so the no-match case keeps 乙类 selected by the case
    // before it.
    const Case cases[] = {
        {"jy", "甲一"},       // initials, any case
        {" 乙 ", "乙类"},     // part of the name, outer blanks ignored
        {"无此分类", "乙类"}, // no match: the selection stays
        {"", nullptr},        // an empty box matches every row: the first is the root
    };
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            test::child<QLineEdit>(window.get(), "Edtsearch")->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(current(*window), c.selected ? QString::fromUtf8(c.selected) : m.root);
        }
        // A quote in the search box is refused with a warning and the focus goes back to the box;
        // the selection stays on the root chosen by the empty search.
        test::child<QLineEdit>(window.get(), "Edtsearch")->setText(QStringLiteral("甲'"));
        test::expectMessages(script, {{m.searchQuote, QStringLiteral("失败"), ui::Icon::Warning}});
        EXPECT_EQ(window->focusWidget(), test::child<QLineEdit>(window.get(), "Edtsearch"));
        EXPECT_EQ(current(*window), m.root);
        script.messages.clear();
    }
}

TEST_F(CategoryTreeTest, ChoosingHandsTheNameToThePickAndCloses)
{
    for (const Member &m : members()) {
        // Double-click for every member, and the choose button where there is one.
        for (bool byButton : {false, true}) {
            if (byButton && !m.chooseButton)
                continue;
            SCOPED_TRACE(std::string(m.unit) + (byButton ? " button" : " double-click"));
            QStringList chosen;
            // Not shown beforehand: ui::showModal runs the window itself as the modal, and the
            // handler acts on the window while it is open.
            auto window = m.open(Pick{[&](const PickResult &r) { chosen.append(r.value); }});
            script.onModal([&](QDialog *) {
                // In choosing mode the hint is visible and BtnSelect enabled.
                EXPECT_TRUE(test::child<QLabel>(window.get(), "Lblhint")->isVisible());
                if (m.chooseButton) {
                    EXPECT_TRUE(buttonOf(*window, "BtnSelect")->isEnabled());
                }
                if (byButton) {
                    treeOf(*window)->setCurrentItem(node(*window, QStringLiteral("甲一")));
                    buttonOf(*window, "BtnSelect")->click();
                } else {
                    doubleClick(*window, QStringLiteral("甲一"));
                }
            });
            EXPECT_EQ(ui::showModal(window.get()), QDialog::Accepted);
            EXPECT_EQ(chosen, QStringList{QStringLiteral("甲一")});
            EXPECT_TRUE(script.messages.isEmpty());
        }
    }
}

TEST_F(CategoryTreeTest, ManagingOffersNoChoosing)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        const auto window = shown(m);
        // Opened without a Pick, the window hides the hint and disables BtnSelect, so neither a
        // double-click nor the button closes it.
        EXPECT_FALSE(test::child<QLabel>(window.get(), "Lblhint")->isVisible());
        if (m.chooseButton) {
            EXPECT_FALSE(buttonOf(*window, "BtnSelect")->isEnabled());
        }
        doubleClick(*window, QStringLiteral("甲一"));
        if (m.chooseButton)
            buttonOf(*window, "BtnSelect")->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_NE(window->result(), QDialog::Accepted);
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(CategoryTreeTest, OnlyTheCounterpartyCategoryWindowFollowsItsRight)
{
    // 王五 keeps the default right and 赵六 gets base_wldwfl set to 1.
    exec(QStringLiteral("insert into operator(czy, pass) values ('王五', ''), ('赵六', '')"));
    exec(QStringLiteral("update operator set base_wldwfl=1 where czy='赵六'"));
    struct Case
    {
        QString loggedIn;
        bool counterpartyAllowed;
    };
    const Case cases[] = {{QStringLiteral("王五"), false}, {QStringLiteral("赵六"), true}};
    for (const Case &c : cases) {
        // The window reads the logged-in operator from this global, so it is set before each
        // window is opened.
        CurrentOperator = c.loggedIn;
        for (const Member &m : members()) {
            SCOPED_TRACE(std::string(m.unit) + " " + c.loggedIn.toStdString());
            const auto window = shown(m, QStringLiteral("乙类"));
            // Only the dwfl window depends on the operator's right; the other two always enable
            // editing.
            const bool allowed = m.table != QStringLiteral("dwfl") || c.counterpartyAllowed;
            for (QWidget *b :
                 {buttonOf(*window, "BtnAddlb"), buttonOf(*window, "BtnEdtlb"), buttonOf(*window, "BtnDeletelb")})
                EXPECT_EQ(b->isEnabled(), allowed) << b->objectName().toStdString();
            for (QAction *a : test::child<QMenu>(window.get(), "PopupMenu1")->actions())
                EXPECT_EQ(a->isEnabled(), allowed) << a->objectName().toStdString();
            // Exit stays enabled regardless of rights.
            EXPECT_TRUE(buttonOf(*window, "BtnExit")->isEnabled());
        }
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(CategoryTreeTest, EnterWalksTheDialogFromNameToInitialsToSave)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.unit);
        script.messages.clear();
        const auto window = shown(m);
        script.onModal([&](QDialog *dialog) {
            auto *name = test::child<QLineEdit>(dialog, m.nameBox);
            auto *initials = test::child<QLineEdit>(dialog, "Edtpyjm");
            auto *save = test::child<QPushButton>(dialog, "BtnSave");
            EXPECT_EQ(dialog->focusWidget(), name);
            // Enter moves the focus on from the name, then from the initials, to the save button.
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_EQ(dialog->focusWidget(), initials);
            QTest::keyClick(initials, Qt::Key_Return);
            EXPECT_EQ(dialog->focusWidget(), save);
            // Enter on save with an empty name is refused with the empty-name message, keeping the
            // dialog open; Escape then closes it rejected.
            QTest::keyClick(save, Qt::Key_Return);
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_FALSE(dialog->isVisible());
        });
        buttonOf(*window, "BtnAddlb")->click();
        test::expectMessages(script, {{m.nameEmpty, Hint, ui::Icon::Information}});
    }
}
