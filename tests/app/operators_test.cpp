/*
 * Tests the three operator windows: adding and deleting operators (Tfrmsetquanxian_add, whose list
 * reads UniQuery8), changing one's own password (Tfrmsetquanxian_edit) and granting rights
 * (Tfrmsetquanxian, whose check tree follows the row current in UniTable1). The helpers map tree
 * items to operator table columns through allRights(), whose order is both the tree order and the
 * order in which the columns are read back. OperatorsTest writes operator rows with quoted values
 * and passwords enciphered under FixedPassphrase, and reads names, stored passwords and granted
 * columns straight from the database. UiScript records each message and supplies queued answers to
 * questions, and expectMessages compares each message's text, caption and icon. A parameterised
 * suite feeds both password windows characters that the stored form cannot hold.
 */
#include "app/password_cipher.h"
#include "app/rights.h"
#include "app/setquanxian.h"
#include "app/setquanxian_add.h"
#include "app/setquanxian_edit.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace polan;

namespace {
// The administrator row that the test database starts with, and its password; Hint is the caption
// most messages carry.
const QString Admin = QStringLiteral("系统管理员");
const QString AdminPassword = QStringLiteral("857");
const QString Hint = QStringLiteral("提示");

using test::ExpectedMessage;

// The right columns of a group, or of all groups when it is empty, in tree order.
QStringList columnsOf(const QString &group)
{
    QStringList columns;
    for (const Right &right : allRights()) {
        // An empty group matches every right, so columnsOf(QString()) is the full list, the same
        // list the administrator holds.
        if (group.isEmpty() || right.group == group)
            columns.append(QLatin1String(right.column));
    }
    return columns;
}

QTreeWidgetItem *treeItem(QTreeWidget *tree, const QString &caption)
{
    // Recursive matching also searches the rights under each group; exactly one match is expected,
    // so a caption shared by two items fails here.
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    // value(0) gives null when nothing matched instead of indexing past the end.
    return found.value(0);
}

// What the user does to tick or clear an item: make it current and press Space.
void toggle(QTreeWidget *tree, const QString &caption)
{
    tree->setCurrentItem(treeItem(tree, caption));
    // Space toggles the current item's check; on a group it ticks or clears all of its rights
    // (GrantWrites… relies on this).
    QTest::keyClick(tree, Qt::Key_Space);
}

// The right columns whose items are ticked, in tree order.
QStringList tickedColumns(QTreeWidget *tree)
{
    QStringList columns;
    // index runs across all groups, so the n-th right item in the tree pairs with allRights()[n].
    // This holds only while the tree lists rights in allRights order, which RightsTreeHolds…
    // checks.
    int index = 0;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = tree->topLevelItem(g);
        // index advances in the loop header, so it moves on for every right, ticked or not.
        for (int c = 0; c < group->childCount(); ++c, ++index) {
            if (group->child(c)->checkState(0) == Qt::Checked)
                columns.append(QLatin1String(allRights().value(index).column));
        }
    }
    return columns;
}

class OperatorsTest : public test::DatabaseTest
{
protected:
    void addOperator(const QString &name, const QString &password, const QStringList &rights = {})
    {
        // db::quoted wraps each value for the SQL text, so names and passwords with quotes can be
        // inserted.
        exec(QStringLiteral("insert into operator(czy, pass) values (%1, %2)")
                 .arg(db::quoted(name), db::quoted(PasswordCipher(FixedPassphrase).encipher(password))));
        for (const QString &column : rights)
            exec(QStringLiteral("update operator set %1=1 where czy=%2").arg(column, db::quoted(name)));
    }

    // Ordered by id, that is, in insertion order with the administrator first.
    static QStringList operatorNames() { return selectColumn(QStringLiteral("select czy from operator order by id")); }

    static QString storedPassword(const QString &name)
    {
        // The enciphered text as stored, compared before and after a refused change.
        return select(QStringLiteral("select pass from operator where czy=") + db::quoted(name))
            ->field(QStringLiteral("pass"))
            .asString();
    }

    // The right columns that hold 1 for the operator, in tree order.
    static QStringList grantedColumns(const QString &name)
    {
        const auto q = select(QStringLiteral("select * from operator where czy=") + db::quoted(name));
        // Exactly one row per name is expected.
        EXPECT_EQ(q->recordCount(), 1) << name.toStdString();
        QStringList columns;
        for (const QString &column : columnsOf(QString())) {
            // Only the value 1 counts as granted.
            if (q->field(column).asInteger() == 1)
                columns.append(column);
        }
        return columns;
    }

    test::UiScript script;
};
} // namespace

// ---- adding and deleting operators ----------------------------------------------

TEST_F(OperatorsTest, AddRefusesBadInputAndWritesNothing)
{
    // Each case fills the two boxes, presses Add and names the message and the box that must get
    // focus.
    struct Case
    {
        const char *title;
        QString name;
        QString password;
        ExpectedMessage message;
        const char *focus;
    };
    const QString missingName = QStringLiteral("请填写操作员名！");
    const QString duplicate = QStringLiteral("操作员名称重复，请检查！");
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), QStringLiteral("1"), {missingName, Hint, ui::Icon::Information}, "UserEdt"},
        {"quote in name",
         QStringLiteral("o'neil"),
         QStringLiteral("1"),
         {QStringLiteral("操作员姓名中不能出现引号！"), Hint, ui::Icon::Information},
         "UserEdt"},
        {"blank password",
         QStringLiteral("张三"),
         QStringLiteral("  "),
         {QStringLiteral("请填写该操作员的登陆密码！"), Hint, ui::Icon::Information},
         "PassEdt"},
        {"existing name", Admin, QStringLiteral("1"), {duplicate, QStringLiteral("提醒"), ui::Icon::Error}, "UserEdt"},
        {"existing name with blanks",
         QStringLiteral("  ") + Admin + QStringLiteral(" "),
         QStringLiteral("1"),
         {duplicate, QStringLiteral("提醒"), ui::Icon::Error},
         "UserEdt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        Tfrmsetquanxian_add window;
        window.show();
        test::child<QLineEdit>(&window, "UserEdt")->setText(c.name);
        test::child<QLineEdit>(&window, "PassEdt")->setText(c.password);
        test::child<QPushButton>(&window, "AddBtn")->click();

        test::expectMessages(script, {c.message});
        EXPECT_EQ(window.focusWidget(), window.findChild<QWidget *>(QLatin1String(c.focus)));
        // A refusal writes nothing: the table still holds only the administrator.
        EXPECT_EQ(operatorNames(), QStringList{Admin});
        // The window's list also keeps its one row.
        EXPECT_EQ(DM->UniQuery8.recordCount(), 1);
        EXPECT_EQ(test::child<QLineEdit>(&window, "UserEdt")->text(), c.name); // the boxes keep what was typed
    }
}

TEST_F(OperatorsTest, AddStoresTheTrimmedNameAndEncipheredPasswordWithoutRights)
{
    Tfrmsetquanxian_add window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("添加或删除操作员"));
    EXPECT_EQ(test::child<ui::DataGrid>(&window, "DBGrid1")->model()->rowCount(), 1);
    test::child<QLineEdit>(&window, "UserEdt")->setText(QStringLiteral("  李四 "));
    // Outer blanks go, while the inner blank and the quote stay as part of the password.
    test::child<QLineEdit>(&window, "PassEdt")->setText(QStringLiteral(" ab c' "));
    test::child<QPushButton>(&window, "AddBtn")->click();

    test::expectMessages(script, {{QStringLiteral("操作员添加成功！"), Hint, ui::Icon::Information}});
    EXPECT_EQ(operatorNames(), (QStringList{Admin, QStringLiteral("李四")}));
    const QString stored = storedPassword(QStringLiteral("李四"));
    // Stored as the trimmed text enciphered under FixedPassphrase, and it deciphers back to that
    // text.
    EXPECT_EQ(stored, PasswordCipher(FixedPassphrase).encipher(QStringLiteral("ab c'")));
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(stored), QStringLiteral("ab c'"));
    // A new operator starts with no right column at 1.
    EXPECT_TRUE(grantedColumns(QStringLiteral("李四")).isEmpty());

    // The list shows the new operator last; the boxes are ready for the next one.
    ASSERT_EQ(DM->UniQuery8.recordCount(), 2);
    EXPECT_EQ(test::child<ui::DataGrid>(&window, "DBGrid1")->model()->rowCount(), 2);
    DM->UniQuery8.last();
    EXPECT_EQ(DM->UniQuery8.field(QStringLiteral("czy")).asString(), QStringLiteral("李四"));
    EXPECT_TRUE(test::child<QLineEdit>(&window, "UserEdt")->text().isEmpty());
    EXPECT_TRUE(test::child<QLineEdit>(&window, "PassEdt")->text().isEmpty());
    EXPECT_EQ(window.focusWidget(), test::child<QLineEdit>(&window, "UserEdt"));

    // Cancel hides the window and closes its list query.
    test::child<QPushButton>(&window, "CancelBtn")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(DM->UniQuery8.isOpen());
}

TEST_F(OperatorsTest, DeleteKeepsTheAdministratorAndTheLoggedInOperator)
{
    addOperator(QStringLiteral("王五"), QStringLiteral("w"));
    const QString wang = QStringLiteral("王五");
    const ExpectedMessage self{QStringLiteral("不能删除当前登陆操作员！"), Hint, ui::Icon::Warning};
    const ExpectedMessage question{QStringLiteral("确实要删除操作员〖王五〗吗？"), Hint, ui::Icon::Question};
    // Each case sets who is logged in, selects a row, queues an answer, presses Delete and says
    // whether the row goes. The answer only matters in cases that ask the question.
    struct Case
    {
        const char *title;
        QString loggedIn;
        QString selected;
        ui::Button answer;
        ExpectedMessage message;
        bool deleted;
    };
    // The deleting case comes last: the others need 王五 in place.
    const Case cases[] = {
        {"administrator deleting itself", Admin, Admin, ui::Yes, self, false},
        {"operator deleting itself", wang, wang, ui::Yes, self, false},
        {"administrator while another is logged in",
         wang,
         Admin,
         ui::Yes,
         {QStringLiteral("不能删除超级用户——系统管理员！"), Hint, ui::Icon::Warning},
         false},
        {"answer no", Admin, wang, ui::No, question, false},
        {"answer yes", Admin, wang, ui::Yes, question, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        CurrentOperator = c.loggedIn;
        Tfrmsetquanxian_add window;
        window.show();
        // Row 0 is the administrator and row 1 the operator added above.
        test::child<ui::DataGrid>(&window, "DBGrid1")->selectRow(c.selected == Admin ? 0 : 1);
        // Selecting a grid row moves the list query to that record, which Delete then acts on.
        ASSERT_EQ(DM->UniQuery8.field(QStringLiteral("czy")).asString(), c.selected);
        script.answer(c.answer);
        test::child<QPushButton>(&window, "DeleteBtn")->click();

        test::expectMessages(script, {c.message});
        if (c.message.icon == ui::Icon::Question) {
            // The question offers Yes and No.
            EXPECT_EQ(script.messages[0].buttons, ui::Yes | ui::No);
        }
        EXPECT_EQ(operatorNames().contains(c.selected), !c.deleted);
        // After a deletion the list is reloaded and holds one row.
        EXPECT_EQ(DM->UniQuery8.recordCount(), c.deleted ? 1 : 2);
    }
}

TEST_F(OperatorsTest, DeleteWithoutAListSaysThereIsNothingToDelete)
{
    Tfrmsetquanxian_add window; // not shown: its list was never opened
    // With the list never opened, Delete has nothing to act on and says so.
    test::child<QPushButton>(&window, "DeleteBtn")->click();
    test::expectMessages(script, {{QStringLiteral("没有要删除的操作员！"), Hint, ui::Icon::Information}});
    EXPECT_EQ(operatorNames(), QStringList{Admin});
}

// ---- changing one's own password --------------------------------------------------

TEST_F(OperatorsTest, PasswordChangeRefusesAndChangesNothing)
{
    // Each case fills the old, new and confirmation boxes, presses OK, and names the message and
    // the box that gets focus.
    struct Case
    {
        const char *title;
        QString oldPassword, newPassword, confirmation;
        ExpectedMessage message;
        const char *focus;
    };
    const Case cases[] = {
        {"wrong old password",
         QStringLiteral("858"),
         QStringLiteral("a"),
         QStringLiteral("a"),
         {QStringLiteral("输入的旧密码错误，您无权修改！"), QStringLiteral("出错了"), ui::Icon::Warning},
         "Edtoldpass"},
        {"blank new password",
         QStringLiteral(" 857 "),
         QStringLiteral("  "),
         QStringLiteral("a"),
         {QStringLiteral("请输入要修改的新密码！"), Hint, ui::Icon::Information},
         "Edtnewpass1"},
        {"blank confirmation",
         AdminPassword,
         QStringLiteral("a"),
         QString(),
         {QStringLiteral("请输入确认密码！"), Hint, ui::Icon::Information},
         "Edtnewpass2"},
        {"entries differ",
         AdminPassword,
         QStringLiteral("a"),
         QStringLiteral("b"),
         {QStringLiteral("两次输入的密码不一致！"), Hint, ui::Icon::Warning},
         "Edtnewpass1"},
    };
    // The stored password is read once, and each refused case must leave it unchanged.
    const QString before = storedPassword(Admin);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        script.messages.clear();
        Tfrmsetquanxian_edit window;
        window.show();
        test::child<QLineEdit>(&window, "Edtoldpass")->setText(c.oldPassword);
        test::child<QLineEdit>(&window, "Edtnewpass1")->setText(c.newPassword);
        test::child<QLineEdit>(&window, "Edtnewpass2")->setText(c.confirmation);
        test::child<QPushButton>(&window, "BtnOk")->click();

        test::expectMessages(script, {c.message});
        EXPECT_EQ(window.focusWidget(), window.findChild<QWidget *>(QLatin1String(c.focus)));
        // A refusal leaves the window open for another try.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(storedPassword(Admin), before);
    }
}

TEST_F(OperatorsTest, PasswordChangeStoresTheTrimmedNewPasswordAndCloses)
{
    addOperator(QStringLiteral("赵六"), QStringLiteral("old"));
    CurrentOperator = QStringLiteral("赵六");
    Tfrmsetquanxian_edit window;
    // The callback runs while the window is modal under showModal, so it sees the window as the
    // user would and presses OK from inside.
    script.onModal([](QDialog *dialog) {
        auto *w = static_cast<Tfrmsetquanxian_edit *>(dialog);
        EXPECT_EQ(test::child<QLineEdit>(w, "EdtName")->text(), QStringLiteral("赵六")); // the operator logged in
        EXPECT_FALSE(test::child<QLineEdit>(w, "EdtName")->isEnabled());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("修改操作员口令"));
        test::child<QLineEdit>(w, "Edtoldpass")->setText(QStringLiteral(" old"));
        test::child<QLineEdit>(w, "Edtnewpass1")->setText(QStringLiteral(" n3u "));
        // After trimming, the new and confirmation entries are equal.
        test::child<QLineEdit>(w, "Edtnewpass2")->setText(QStringLiteral("n3u  ")); // outer blanks do not count
        test::child<QPushButton>(w, "BtnOk")->click();
    });
    // Success closes the window with Accepted.
    EXPECT_EQ(ui::showModal(&window), QDialog::Accepted);

    test::expectMessages(script, {{QStringLiteral("操作员密码修改成功！请牢记新密码。"), Hint, ui::Icon::Information}});
    // The changed row deciphers under PasswordPassphrase to the trimmed new password.
    EXPECT_EQ(PasswordCipher(PasswordPassphrase).decipher(storedPassword(CurrentOperator)), QStringLiteral("n3u"));
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(storedPassword(Admin)), AdminPassword); // only the own row
}

// ---- passwords the stored form cannot hold ----------------------------------------

namespace {
// One bad password: its name becomes the test name, and the character and code are the parts of
// the expected message.
struct UnstorablePassword
{
    const char *name;
    QString password;
    QString character; // the first one the stored form cannot hold
    const char *code;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const UnstorablePassword &p, std::ostream *os) { *os << p.name; }

class UnstorablePasswordTest : public OperatorsTest, public ::testing::WithParamInterface<UnstorablePassword>
{
protected:
    ExpectedMessage refusal() const
    {
        // The refusal names the first character that cannot be held and its code as U+ followed by
        // hexadecimal digits.
        return {
            QStringLiteral("密码中的字符“") + GetParam().character + QStringLiteral("”（U+") + QLatin1String(GetParam().code)
                + QStringLiteral("）无法保存，用它设置的密码将无法登录。请只用汉字、字母、数字和常用符号设置密码！"),
            Hint, ui::Icon::Warning};
    }
};
} // namespace

TEST_P(UnstorablePasswordTest, NewOperatorIsRefusedAndNothingIsWritten)
{
    Tfrmsetquanxian_add window;
    window.show();
    test::child<QLineEdit>(&window, "UserEdt")->setText(QStringLiteral("张三"));
    test::child<QLineEdit>(&window, "PassEdt")->setText(GetParam().password);
    test::child<QPushButton>(&window, "AddBtn")->click();

    // Refused as a warning: focus goes back to the password box, which keeps what was typed, and
    // no row is added.
    test::expectMessages(script, {refusal()});
    EXPECT_EQ(window.focusWidget(), test::child<QLineEdit>(&window, "PassEdt"));
    EXPECT_EQ(test::child<QLineEdit>(&window, "PassEdt")->text(), GetParam().password);
    EXPECT_EQ(operatorNames(), QStringList{Admin});
    EXPECT_EQ(DM->UniQuery8.recordCount(), 1);
}

TEST_P(UnstorablePasswordTest, OwnPasswordIsRefusedAndTheOldOneStillLogsIn)
{
    const QString before = storedPassword(Admin);
    Tfrmsetquanxian_edit window;
    window.show();
    test::child<QLineEdit>(&window, "Edtoldpass")->setText(AdminPassword);
    test::child<QLineEdit>(&window, "Edtnewpass1")->setText(GetParam().password);
    test::child<QLineEdit>(&window, "Edtnewpass2")->setText(GetParam().password);
    test::child<QPushButton>(&window, "BtnOk")->click();

    test::expectMessages(script, {refusal()});
    // Focus goes to the first new-password box and the window stays open.
    EXPECT_EQ(window.focusWidget(), test::child<QLineEdit>(&window, "Edtnewpass1"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(storedPassword(Admin), before);
    // The old password still deciphers from the stored row, so it still logs in.
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(storedPassword(Admin)), AdminPassword);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, UnstorablePasswordTest,
    ::testing::Values(UnstorablePassword{"emoji", QStringLiteral("abc😀"), QStringLiteral("😀"), "1F600"},
                      UnstorablePassword{"arabic", QStringLiteral("كلمة123"), QStringLiteral("ك"), "0643"},
                      UnstorablePassword{"rare_han_outside_gbk", QStringLiteral("密𠀀码"), QStringLiteral("𠀀"), "20000"},
                      UnstorablePassword{"korean", QStringLiteral("pw비밀"), QStringLiteral("비"), "BE44"}),
    [](const ::testing::TestParamInfo<UnstorablePassword> &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(OperatorsTest, AddOnAReadOnlyDatabaseSaysWhatToDoAndKeepsTheList)
{
    // query_only makes SQLite refuse every write, which gives the same error as a read-only file.
    exec(QStringLiteral("pragma query_only=1")); // as a file or folder without write access
    Tfrmsetquanxian_add window;
    window.show();
    test::child<QLineEdit>(&window, "UserEdt")->setText(QStringLiteral("张三"));
    test::child<QLineEdit>(&window, "PassEdt")->setText(QStringLiteral("1"));
    test::child<QPushButton>(&window, "AddBtn")->click();
    // The guidance is followed on a new line by the database's own error text, under the program's
    // title.
    test::expectMessages(script, {{QStringLiteral("数据库文件或它所在的文件夹是只读的，修改没有保存。"
                                                  "请去掉数据库文件的只读属性，确认对程序文件夹有写入权限后再试。"
                                                  "\n详细信息：attempt to write a readonly database"),
                                   test::ProgramTitle, ui::Icon::Error}});
    EXPECT_EQ(DM->UniQuery8.recordCount(), 1);
    // Writes are allowed again; reads work either way.
    exec(QStringLiteral("pragma query_only=0"));
    EXPECT_EQ(operatorNames(), QStringList{Admin});
}

TEST_F(OperatorsTest, PasswordOfCharactersTheStoredFormHoldsLogsIn)
{
    // Rare, full-width and traditional characters that GBK holds are kept as typed.
    const QString password = QStringLiteral("镕·ＡＢ繁體€");
    Tfrmsetquanxian_add window;
    window.show();
    test::child<QLineEdit>(&window, "UserEdt")->setText(QStringLiteral("张三"));
    test::child<QLineEdit>(&window, "PassEdt")->setText(password);
    test::child<QPushButton>(&window, "AddBtn")->click();
    test::expectMessages(script, {{QStringLiteral("操作员添加成功！"), Hint, ui::Icon::Information}});
    // The stored password deciphers to exactly what was typed.
    EXPECT_EQ(PasswordCipher(FixedPassphrase).decipher(storedPassword(QStringLiteral("张三"))), password);
}

TEST_F(OperatorsTest, EnterWalksTheFieldsToTheButtonThatASecondEnterPresses)
{
    Tfrmsetquanxian_edit edit;
    // Both windows are made up front, so that each case can point at their widgets.
    Tfrmsetquanxian_add add;
    struct Case
    {
        QWidget *window;
        // Return in each field moves focus to the next one; in the last field it moves focus to
        // the button.
        QVector<QWidget *> chain; // the fields, then the button
        QString refusal;          // what the pressed button says to empty fields
    };
    const Case cases[] = {
        {&edit,
         {test::child<QLineEdit>(&edit, "Edtoldpass"), test::child<QLineEdit>(&edit, "Edtnewpass1"),
          test::child<QLineEdit>(&edit, "Edtnewpass2"), test::child<QPushButton>(&edit, "BtnOk")},
         QStringLiteral("输入的旧密码错误，您无权修改！")},
        {&add,
         {test::child<QLineEdit>(&add, "UserEdt"), test::child<QLineEdit>(&add, "PassEdt"),
          test::child<QPushButton>(&add, "AddBtn")},
         QStringLiteral("请填写操作员名！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        // Each Return but the last moves focus one step along the chain.
        for (int i = 0; i + 1 < c.chain.size(); ++i) {
            QTest::keyClick(c.chain[i], Qt::Key_Return);
            EXPECT_EQ(c.window->focusWidget(), c.chain[i + 1]);
        }
        script.messages.clear();
        // Return on the button presses it. With every field empty, the edit window refuses the
        // empty old password as wrong and the add window refuses the missing name.
        QTest::keyClick(c.chain.last(), Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
    }
}

// ---- rights -------------------------------------------------------------------------

TEST_F(OperatorsTest, RightsTreeHoldsTheSixGroupsWithEveryRightInOrder)
{
    // The tree is built when the window is made, without showing it.
    Tfrmsetquanxian window;
    QTreeWidget *tree = test::child<QTreeWidget>(&window, "RzCheckTree");
    ASSERT_EQ(tree->topLevelItemCount(), 6);
    const char *const groups[] = {"系统管理", "基础数据", "合同管理", "打印合同", "统计查询", "数据维护"};
    // 7+18+23+11+10+4 gives 73 rights, and the captions gathered below must equal allRights() in
    // the same order.
    const int sizes[] = {7, 18, 23, 11, 10, 4};
    QStringList captions;
    for (int g = 0; g < 6; ++g) {
        const QTreeWidgetItem *group = tree->topLevelItem(g);
        EXPECT_EQ(group->text(0), QString::fromUtf8(groups[g]));
        EXPECT_EQ(group->childCount(), sizes[g]);
        for (int c = 0; c < group->childCount(); ++c)
            captions.append(group->child(c)->text(0));
    }
    QStringList expected;
    for (const Right &right : allRights())
        expected.append(right.caption);
    EXPECT_EQ(captions, expected);
}

TEST_F(OperatorsTest, RightsFollowTheOperatorTheListMarks)
{
    const QStringList wangRights{QStringLiteral("htgl_addht"), QStringLiteral("sjwh_sjbf")};
    addOperator(QStringLiteral("王五"), QStringLiteral("w"), wangRights);
    Tfrmsetquanxian window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("操作员及权限设置"));
    QTreeWidget *tree = test::child<QTreeWidget>(&window, "RzCheckTree");
    // The administrator row is current at first, and every right is ticked.
    EXPECT_EQ(tickedColumns(tree), columnsOf(QString()));

    // Down in the grid moves UniTable1 to row 1, and the tree is reloaded for that operator.
    QTest::keyClick(test::child<ui::DataGrid>(&window, "DBGrid1"), Qt::Key_Down);
    EXPECT_EQ(DM->UniTable1.currentRow(), 1);
    EXPECT_EQ(tickedColumns(tree), wangRights);
    // A group with some but not all of its rights ticked shows partly checked, and one with none
    // ticked shows unchecked.
    EXPECT_EQ(treeItem(tree, QStringLiteral("数据维护"))->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(treeItem(tree, QStringLiteral("系统管理"))->checkState(0), Qt::Unchecked);

    // Moving the table itself (not the grid) also reloads the tree.
    DM->UniTable1.setCurrentRow(0);
    EXPECT_EQ(tickedColumns(tree), columnsOf(QString()));
    EXPECT_EQ(treeItem(tree, QStringLiteral("数据维护"))->checkState(0), Qt::Checked);
    EXPECT_TRUE(script.messages.isEmpty());
}

// Clicked away from ticks not granted, the list stays on the operator whose ticks the
// tree shows when the user keeps them, and moves with the tree when they are let go.
TEST_F(OperatorsTest, AClickedRowKeptFromUngrantedTicksLeavesListAndTreeOnOneOperator)
{
    // An operator with no rights, so that any tick is a change not yet granted.
    addOperator(QStringLiteral("张会计"), QStringLiteral("z"));
    Tfrmsetquanxian window;
    window.show();
    // The window must be active for the simulated mouse clicks to reach the grid as a user's
    // would.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *grid = test::child<ui::DataGrid>(&window, "DBGrid1");
    QTreeWidget *tree = test::child<QTreeWidget>(&window, "RzCheckTree");
    const auto clickRow = [grid](int row) {
        // Clicks the middle of the wanted row in the current column.
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->currentIndex().column()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Lets the row change and any question it raises run before the checks.
        QApplication::processEvents();
    };
    const auto selectedRows = [grid] {
        QList<int> rows;
        for (const QModelIndex &index : grid->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    };
    clickRow(1);
    ASSERT_EQ(DM->UniTable1.field(QStringLiteral("czy")).asString(), QStringLiteral("张会计"));
    ASSERT_TRUE(tickedColumns(tree).isEmpty());
    // Ticking one right makes the tree differ from what is granted.
    toggle(tree, QStringLiteral("修改口令"));
    const QStringList ticked = tickedColumns(tree);
    ASSERT_EQ(ticked.size(), 1);

    // No keeps the unsaved ticks: the table, the grid's current row and its selection all stay on
    // row 1, and the tree is unchanged.
    script.answer(ui::No);
    clickRow(0);
    test::expectMessages(script, {{QStringLiteral("录入的内容尚未保存，确实要退出吗？"), Hint, ui::Icon::Question}});
    EXPECT_EQ(DM->UniTable1.currentRow(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_EQ(tickedColumns(tree), ticked);

    script.messages.clear();
    // Yes drops the ticks: the list moves to row 0 and the tree shows the administrator's full
    // set.
    script.answer(ui::Yes);
    clickRow(0);
    EXPECT_EQ(script.messages.size(), 1);
    EXPECT_EQ(DM->UniTable1.field(QStringLiteral("czy")).asString(), Admin);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(tickedColumns(tree), columnsOf(QString()));
}

TEST_F(OperatorsTest, GrantWritesTheTickedRightsOfTheListedOperator)
{
    struct Case
    {
        const char *title;
        QString group;     // group node ticked
        QString untick;    // then one of its rights cleared, if any
        ui::Button answer; // to the confirmation
        QStringList granted;
    };
    // The group's columns less tj_ht_tongzhi, the column that unticking 合同及通知提醒 clears.
    QStringList statsButReminder = columnsOf(QStringLiteral("统计查询"));
    statsButReminder.removeAll(QStringLiteral("tj_ht_tongzhi"));
    const Case cases[] = {
        {"whole group", QStringLiteral("合同管理"), QString(), ui::Yes, columnsOf(QStringLiteral("合同管理"))},
        {"group less one right", QStringLiteral("统计查询"), QStringLiteral("合同及通知提醒"), ui::Yes, statsButReminder},
        {"confirmation refused", QStringLiteral("系统管理"), QString(), ui::No, {QStringLiteral("sjwh_sjbf")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The operator is recreated on each pass so that every case starts with only sjwh_sjbf
        // granted.
        exec(QStringLiteral("delete from operator where czy='王五'"));
        addOperator(QStringLiteral("王五"), QStringLiteral("w"), {QStringLiteral("sjwh_sjbf")});
        script.messages.clear();
        Tfrmsetquanxian window;
        window.show();
        DM->UniTable1.setCurrentRow(1);
        toggle(test::child<QTreeWidget>(&window, "RzCheckTree"), QStringLiteral("数据维护")); // partly ticked: a click ticks all
        toggle(test::child<QTreeWidget>(&window, "RzCheckTree"), QStringLiteral("数据维护")); // and the next clears all
        // After the two toggles above nothing is ticked, so only this case's group (less any
        // untick) is ticked.
        toggle(test::child<QTreeWidget>(&window, "RzCheckTree"), c.group);
        if (!c.untick.isEmpty()) {
            toggle(test::child<QTreeWidget>(&window, "RzCheckTree"), c.untick);
            EXPECT_EQ(treeItem(test::child<QTreeWidget>(&window, "RzCheckTree"), c.group)->checkState(0),
                      Qt::PartiallyChecked);
        }
        script.answer(c.answer);
        // BitBtn1 asks for confirmation and, on Yes, writes the ticked rights to the current
        // operator.
        test::child<QPushButton>(&window, "BitBtn1")->click();

        QVector<ExpectedMessage> expected{{QStringLiteral("确实要给操作员【王五】授权吗？"), Hint, ui::Icon::Question}};
        if (c.answer == ui::Yes)
            expected.append({QStringLiteral("该操作员授权成功！"), QStringLiteral("提醒"), ui::Icon::Information});
        test::expectMessages(script, expected);
        EXPECT_EQ(script.messages.value(0).buttons, ui::Yes | ui::No);
        // On No nothing is written, and the right granted earlier stays.
        EXPECT_EQ(grantedColumns(QStringLiteral("王五")), c.granted);
        // Granting to another operator leaves the administrator's rights as they were.
        EXPECT_EQ(grantedColumns(Admin), columnsOf(QString()));
    }
}

TEST_F(OperatorsTest, GrantToTheAdministratorIsRefusedWhateverTheTreeShows)
{
    Tfrmsetquanxian window;
    window.show();
    // The administrator is the current row when the window opens.
    ASSERT_EQ(DM->UniTable1.field(QStringLiteral("czy")).asString(), Admin);
    // The group is fully ticked, so toggling it clears all of its rights in the tree.
    toggle(test::child<QTreeWidget>(&window, "RzCheckTree"), QStringLiteral("系统管理"));
    EXPECT_EQ(treeItem(test::child<QTreeWidget>(&window, "RzCheckTree"), QStringLiteral("修改口令"))->checkState(0),
              Qt::Unchecked);
    test::child<QPushButton>(&window, "BitBtn1")->click();

    // The refusal comes whatever the tree shows, and the administrator keeps every right.
    test::expectMessages(script, {{QStringLiteral("不能给超级用户——系统管理员授权！"), Hint, ui::Icon::Warning}});
    EXPECT_EQ(grantedColumns(Admin), columnsOf(QString()));

    // BitBtn2 closes the window.
    test::child<QPushButton>(&window, "BitBtn2")->click();
    EXPECT_FALSE(window.isVisible());
}
