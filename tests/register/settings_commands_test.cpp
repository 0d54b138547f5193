/*
 * Triggers menu commands in a main window logged in as a chosen operator and checks which dialogs
 * open, the messages shown and the window title. Each command's dialog is answered by a modal
 * handler registered before the action is triggered.
 */
#include "app/gsxx.h"
#include "app/login_form.h"
#include "app/systemset.h"
#include "register/main.h"
#include "support/own_timers.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace polan;

namespace {
class SettingsCommandsTest : public test::DatabaseTest
{
protected:
    // A main window shown and logged in as the operator, whose password is 857.
    std::unique_ptr<TfrmMain> mainWindowOf(const QString &name)
    {
        script.onModal([name](QDialog *d) {
            test::child<QComboBox>(d, "UserCmb")->setCurrentText(name);
            test::child<QLineEdit>(d, "PasswordEdt")->setText(QStringLiteral("857"));
            test::child<QPushButton>(d, "SureBtn")->click();
        });
        auto main = std::make_unique<TfrmMain>();
        main->show();
        test::stopOwnTimers(main.get());
        EXPECT_TRUE(main->loggedIn());
        // Cleared so the login dialog does not appear in the lists the tests compare.
        script.modalsOpened.clear();
        return main;
    }
    static void run(TfrmMain &main, const char *component)
    {
        // A failed ASSERT here returns only from this helper, and the test carries on.
        QAction *action = main.findChild<QAction *>(QLatin1String(component));
        ASSERT_NE(action, nullptr) << component;
        action->trigger();
    }

    test::UiScript script;
};
} // namespace

TEST_F(SettingsCommandsTest, SavesFromTheMenusRetitleTheMainWindow)
{
    auto main = mainWindowOf(QStringLiteral("系统管理员"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("珀澜合同管理系统    [珀澜科技有限公司]"));

    // The name is entered with spaces around it; the title shows it trimmed.
    script.onModal([](QDialog *d) {
        auto *window = static_cast<Tfrmsystemset *>(d);
        test::child<QLineEdit>(window, "Edtsoftname")->setText(QStringLiteral(" 合同管家 "));
        test::child<QPushButton>(window, "BitBtn1")->click();
    });
    run(*main, "Menu_system_xtcs_set");
    EXPECT_EQ(main->windowTitle(), QStringLiteral("合同管家    [珀澜科技有限公司]"));

    // The company name is changed elsewhere; the window shows and saves it trimmed.
    exec(QStringLiteral("update baseset set gs_name=' 新公司 '"));
    script.onModal([](QDialog *d) { test::child<QPushButton>(d, "SureBtn")->click(); });
    run(*main, "Menu_base_gsxxedit");
    EXPECT_EQ(main->windowTitle(), QStringLiteral("合同管家    [新公司]"));

    EXPECT_EQ(script.modalsOpened, (QStringList{"frmsystemset", "frmgsxx"}));
    EXPECT_EQ(script.texts(), (QStringList{"系统参数保存成功！", "公司信息修改成功！"}));
}

TEST_F(SettingsCommandsTest, AboutOpensWithoutAnyRightWhileTheSettingsRefuse)
{
    exec(QStringLiteral("insert into operator(czy, pass) values ('无权限', 'V9ZE')")); // password 857
    auto main = mainWindowOf(QStringLiteral("无权限"));
    const QString caption = main->windowTitle();

    // The handler does nothing, so the about dialog is only recorded as opened.
    script.onModal([](QDialog *) {});
    run(*main, "Menu_help_about");
    EXPECT_EQ(script.modalsOpened, QStringList{"frmabout"});
    EXPECT_TRUE(script.messages.isEmpty());

    // Without the right, neither settings command opens a dialog. Each shows the same refusal
    // message, and the title stays as it was.
    run(*main, "Menu_system_xtcs_set");
    run(*main, "Menu_base_gsxxedit");
    EXPECT_EQ(script.modalsOpened, QStringList{"frmabout"});
    EXPECT_EQ(script.texts(), (QStringList(2, QStringLiteral("对不起，您没有这个权限！"))));
    EXPECT_EQ(main->windowTitle(), caption);
}
