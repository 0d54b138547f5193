/*
 * Drives the log-in, change-of-operator and lock-screen windows through their widgets on a test
 * database, and checks which passwords open them, how failures are counted, when the program is
 * asked to end and what the main window shows after logging in. LoginTest adds operator rows with
 * passwords enciphered under FixedPassphrase, and fills in the operator list, the password box and
 * OK in that order. UiScript records every message box and runs a callback on each modal window,
 * so the tests read what was said instead of blocking on it. CurrentOperator and the termination
 * flag persist between windows, so the tests reset them explicitly. A last test checks the weekday
 * names that the main window's status bar uses.
 */
#include "app/likai.h"
#include "app/login.h"
#include "app/password_cipher.h"
#include "app/relogin.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/ui/message.h"
#include "register/main.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {
// The expected texts of the two log-in refusals: the first shows after each of the first two
// failures, the second after the third.
const QString WrongPassword = QStringLiteral("密码错误，请重新输入！");
const QString ThreeFailures = QStringLiteral("对不起，错误密码连续输入超过三次！");

class LoginTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first. The operator is then cleared so that no operator set by an
        // earlier test counts as logged in.
        test::DatabaseTest::SetUp();
        CurrentOperator.clear();
    }
    void addOperator(const QString &name, const QString &password)
    {
        // The password is stored enciphered under FixedPassphrase, like the administrator row.
        // Both values are placed inside single quotes in the statement text.
        exec(QStringLiteral("insert into operator(czy, pass) values ('%1', '%2')")
                 .arg(name, PasswordCipher(FixedPassphrase).encipher(password)));
    }
    // Types a password for the named operator and presses OK.
    static void tryPassword(LoginForm &form, const QString &name, const QString &password)
    {
        // The name is chosen before the password is typed, and the click comes last because it is
        // what runs the check against the chosen operator's row.
        test::child<QComboBox>(&form, "UserCmb")->setCurrentText(name);
        test::child<QLineEdit>(&form, "PasswordEdt")->setText(password);
        test::child<QPushButton>(&form, "SureBtn")->click();
    }
    // Collects the messages shown and answers modal windows for the test.
    test::UiScript script;
};
} // namespace

TEST_F(LoginTest, RightPasswordLogsInAlsoWithBlanksAroundIt)
{
    // The second run has blanks around the right password and must still log in, which shows that
    // the typed text is trimmed before it is compared.
    for (const QString &typed : {QStringLiteral("857"), QStringLiteral("  857 ")}) {
        // Cleared on each pass so that the second run proves its own log-in rather than inheriting
        // the first.
        CurrentOperator.clear();
        Tfrmlogin login;
        login.show();
        EXPECT_EQ(login.windowTitle(), QStringLiteral("操作员登陆"));
        // One entry, because the test database starts with only the administrator row.
        ASSERT_EQ(test::child<QComboBox>(&login, "UserCmb")->count(), 1);
        tryPassword(login, QStringLiteral("系统管理员"), typed);
        EXPECT_TRUE(login.loggedIn());
        EXPECT_EQ(login.result(), QDialog::Accepted);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(CurrentOperator, QStringLiteral("系统管理员"));
        EXPECT_TRUE(script.messages.isEmpty());
        EXPECT_FALSE(ui::terminationRequested());
    }
    // Opening the log-in window makes a backup folder under the program folder (a later test shows
    // that a failure there is reported when the window is shown).
    EXPECT_TRUE(QDir(folder->path() + QStringLiteral("backup")).exists());
}

TEST_F(LoginTest, TwoWrongPasswordsThenTheRightOne)
{
    Tfrmlogin login;
    login.show();
    tryPassword(login, QStringLiteral("系统管理员"), QStringLiteral("1"));
    tryPassword(login, QStringLiteral("系统管理员"), QStringLiteral("8570"));
    // Two failures give two warnings and do not end the program, so the third try still counts.
    EXPECT_EQ(script.texts(), (QStringList{WrongPassword, WrongPassword}));
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(test::child<QLineEdit>(&login, "PasswordEdt")->text(), QStringLiteral("8570")); // the box keeps its text
    tryPassword(login, QStringLiteral("系统管理员"), QStringLiteral("857"));
    EXPECT_TRUE(login.loggedIn());
    EXPECT_FALSE(ui::terminationRequested());
}

// After a wrong password the box holds it selected: the right one typed at once
// replaces it and opens the window's way in, in each of the three password windows.
TEST_F(LoginTest, WrongPasswordThenTheRightOneTypedAtOnceLogsIn)
{
    // The change-of-operator and lock-screen windows check the logged-in operator's password, so
    // an operator whose password is 857 is set first.
    CurrentOperator = QStringLiteral("系统管理员");
    // The three windows use different names for the password box and OK, so each row carries its
    // own.
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> open;
        const char *box;
        const char *ok;
    } windows[] = {
        {"log-in", [] { return std::make_unique<Tfrmlogin>(); }, "PasswordEdt", "SureBtn"},
        {"change of operator", [] { return std::make_unique<Tfrmrelogin>(); }, "PasswordEdt", "SureBtn"},
        {"lock screen", [] { return std::make_unique<Tfrmlikai>(); }, "Edtpass", "BitBtn1"},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QDialog> window = w.open();
        window->show();
        auto *box = test::child<QLineEdit>(window.get(), w.box);
        // Types a wrong password ("85"), which gives exactly one refusal per window.
        QTest::keyClicks(box, QStringLiteral("85"));
        test::child<QPushButton>(window.get(), w.ok)->click();
        ASSERT_EQ(script.messages.size(), 1);
        // After the refusal the whole wrong text is selected.
        EXPECT_EQ(box->selectedText(), QStringLiteral("85"));
        // Because the old text is selected, typing replaces it: the box holds "857", not "85857".
        QTest::keyClicks(box, QStringLiteral("857"));
        EXPECT_EQ(box->text(), QStringLiteral("857"));
        test::child<QPushButton>(window.get(), w.ok)->click();
        // Still one message: a right password adds none.
        EXPECT_EQ(script.messages.size(), 1);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_FALSE(window->isVisible());
        // Cleared so that the next window's count of one starts from zero.
        script.messages.clear();
    }
}

TEST_F(LoginTest, ThirdWrongPasswordEndsTheProgram)
{
    Tfrmlogin login;
    login.show();
    // Three wrong tries in a row: the third shows the second text instead of the first and ends
    // the program.
    for (int i = 0; i < 3; ++i)
        tryPassword(login, QStringLiteral("系统管理员"), QStringLiteral("x"));
    EXPECT_EQ(script.texts(), (QStringList{WrongPassword, WrongPassword, ThreeFailures}));
    EXPECT_FALSE(login.loggedIn());
    EXPECT_TRUE(ui::terminationRequested());
    // No operator is set by the failed attempts.
    EXPECT_TRUE(CurrentOperator.isEmpty());
}

TEST_F(LoginTest, CancelOrTheCloseBoxEndsTheProgram)
{
    // Cancel (BitBtn1) and closing the window both count as giving up.
    for (bool closeBox : {false, true}) {
        // The termination flag persists after the first pass, so it is reset for the second pass
        // to prove itself.
        ui::resetTermination();
        Tfrmlogin login;
        login.show();
        if (closeBox)
            login.close();
        else
            test::child<QPushButton>(&login, "BitBtn1")->click();
        EXPECT_FALSE(login.loggedIn());
        EXPECT_TRUE(ui::terminationRequested());
    }
}

TEST_F(LoginTest, ANameWithoutARowNeverLogsIn)
{
    // An extra operator with an empty password, so that the list holds two names.
    addOperator(QStringLiteral("临时"), QString());
    Tfrmlogin login;
    login.show();
    ASSERT_EQ(test::child<QComboBox>(&login, "UserCmb")->count(), 2);
    // The row is deleted after the list was filled, so the name is still offered but has no row
    // behind it; checking it must fail even though the typed and stored passwords are both empty.
    exec(QStringLiteral("delete from operator where czy='临时'"));
    tryPassword(login, QStringLiteral("临时"), QString());
    EXPECT_FALSE(login.loggedIn());
    EXPECT_EQ(script.texts(), QStringList{WrongPassword});
}

TEST_F(LoginTest, AnotherOperatorLogsInWithTheirOwnPassword)
{
    // The added password contains a quote, which must survive enciphering and checking.
    addOperator(QStringLiteral("张三"), QStringLiteral("zs'1"));
    Tfrmlogin login;
    login.show();
    EXPECT_EQ(test::child<QComboBox>(&login, "UserCmb")->itemText(1), QStringLiteral("张三"));
    // The administrator's password is refused for this operator, because each name is checked
    // against its own row.
    tryPassword(login, QStringLiteral("张三"), QStringLiteral("857"));
    EXPECT_FALSE(login.loggedIn());
    tryPassword(login, QStringLiteral("张三"), QStringLiteral("zs'1"));
    EXPECT_TRUE(login.loggedIn());
    EXPECT_EQ(CurrentOperator, QStringLiteral("张三"));
}

TEST_F(LoginTest, EnterInThePasswordBoxPressesOk)
{
    Tfrmlogin login;
    login.show();
    test::child<QLineEdit>(&login, "PasswordEdt")->setText(QStringLiteral("857"));
    // Return in the password box acts as OK.
    QTest::keyClick(test::child<QLineEdit>(&login, "PasswordEdt"), Qt::Key_Return);
    EXPECT_TRUE(login.loggedIn());
}

TEST_F(LoginTest, BackupFolderThatCannotBeMadeIsReportedAndLogInStillWorks)
{
    // A file with the folder's name stops the folder from being made.
    QFile blocker(folder->path() + QStringLiteral("backup"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    Tfrmlogin login;
    login.show();
    // The only message is the failure, shown when the window opens; logging in is unaffected.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("backup")));
    tryPassword(login, QStringLiteral("系统管理员"), QStringLiteral("857"));
    EXPECT_TRUE(login.loggedIn());
}

TEST_F(LoginTest, LockScreenOpensOnlyForTheCurrentOperatorsPassword)
{
    addOperator(QStringLiteral("张三"), QStringLiteral("abc"));
    CurrentOperator = QStringLiteral("张三");
    Tfrmlikai lock;
    lock.show();
    // Four wrong tries, one more than the log-in window allows, and still no termination.
    for (const QString &wrong : {QStringLiteral("857"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
        test::child<QLineEdit>(&lock, "Edtpass")->setText(wrong);
        test::child<QPushButton>(&lock, "BitBtn1")->click();
    }
    ASSERT_EQ(script.messages.size(), 4); // no limit to the attempts
    EXPECT_EQ(script.messages[0].text, QStringLiteral("请输入正确的登陆密码解除锁定！"));
    EXPECT_EQ(script.messages[0].caption, QStringLiteral("密码错误"));
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    EXPECT_FALSE(ui::terminationRequested());

    // Escape and close are both ignored: the lock screen stays up until the right password is
    // given.
    QTest::keyClick(&lock, Qt::Key_Escape);
    lock.close();
    EXPECT_TRUE(lock.isVisible());

    // Blanks around the password are trimmed, and Return acts as OK.
    test::child<QLineEdit>(&lock, "Edtpass")->setText(QStringLiteral(" abc "));
    QTest::keyClick(test::child<QLineEdit>(&lock, "Edtpass"), Qt::Key_Return);
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(lock.result(), QDialog::Accepted);
}

TEST_F(LoginTest, ChangeOfOperatorUpdatesTheStatusBar)
{
    addOperator(QStringLiteral("李四"), QStringLiteral("ls"));
    CurrentOperator = QStringLiteral("系统管理员");
    TfrmMain main;
    // The main window's timers are stopped so that none fires while the test drives it.
    test::stopOwnTimers(&main);
    // Cancel keeps the operator; the right password of another changes it.
    script.onModal([](QDialog *d) { test::child<QPushButton>(d, "BitBtn1")->click(); });
    main.findChild<QAction *>(QStringLiteral("Menu_system_relogin"))->trigger();
    EXPECT_EQ(CurrentOperator, QStringLiteral("系统管理员"));

    // The second callback fails once and then succeeds as the other operator.
    script.onModal([&](QDialog *d) {
        auto *relogin = static_cast<Tfrmrelogin *>(d);
        EXPECT_EQ(relogin->windowTitle(), QStringLiteral("更换操作员重新登陆"));
        tryPassword(*relogin, QStringLiteral("李四"), QStringLiteral("wrong"));
        tryPassword(*relogin, QStringLiteral("李四"), QStringLiteral("ls"));
    });
    main.findChild<QAction *>(QStringLiteral("Menu_system_relogin"))->trigger();
    EXPECT_EQ(CurrentOperator, QStringLiteral("李四"));
    // Status panel 0 follows the new operator.
    EXPECT_EQ(main.statusPanel(0), QStringLiteral("当前操作员：李四"));
    EXPECT_EQ(script.texts(), QStringList{WrongPassword});
}

// The change-of-operator window counts failures on its own: three bad tries there end the program
// just as at log-in.
TEST_F(LoginTest, ChangeOfOperatorCountsItsOwnFailures)
{
    TfrmMain main;
    test::stopOwnTimers(&main);
    CurrentOperator = QStringLiteral("系统管理员");
    script.onModal([&](QDialog *d) {
        for (int i = 0; i < 3; ++i)
            tryPassword(*static_cast<Tfrmrelogin *>(d), QStringLiteral("系统管理员"), QStringLiteral("bad"));
    });
    main.findChild<QAction *>(QStringLiteral("Menu_system_relogin"))->trigger();
    EXPECT_EQ(script.texts(), (QStringList{WrongPassword, WrongPassword, ThreeFailures}));
    EXPECT_TRUE(ui::terminationRequested());
}

TEST_F(LoginTest, MainWindowLogsInThenShowsCaptionAndOperator)
{
    // The caption is built from these two settings in the baseset row.
    exec(QStringLiteral("update baseset set softname='合同台账', gs_name='某某公司'"));
    TfrmMain main;
    // Showing the main window opens the log-in window modally first, and this callback logs in
    // there.
    script.onModal([&](QDialog *d) {
        tryPassword(*static_cast<LoginForm *>(d), QStringLiteral("系统管理员"), QStringLiteral("857"));
    });
    main.show();
    test::stopOwnTimers(&main);
    // Only the log-in window was opened modally, named by its object name.
    EXPECT_EQ(script.modalsOpened, QStringList{QStringLiteral("frmlogin")});
    EXPECT_TRUE(main.loggedIn());
    // The software name, four blanks, then the company name in brackets.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("合同台账    [某某公司]"));
    EXPECT_EQ(main.statusPanel(0), QStringLiteral("当前操作员：系统管理员"));
    // Panel 2 holds today's date as yyyy-MM-dd and panel 3 its weekday name; panel 5 holds a fixed
    // program name.
    EXPECT_EQ(main.statusPanel(2), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(main.statusPanel(3), weekdayName(QDate::currentDate()));
    EXPECT_EQ(main.statusPanel(5), QStringLiteral("珀澜合同管理系统"));
}

TEST(Weekday, NamesSundayToSaturday)
{
    // A known Sunday, so that adding 0 to 6 days walks through Sunday to Saturday.
    const QDate sunday(2024, 1, 7);
    const QStringList names{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(weekdayName(sunday.addDays(i)), names[i]);
}
