#include "app/login_form.h"
#include "app/startup.h"
#include "app/vmdata.h"
#include "platform/db/lite_call.h"
#include "platform/shell/single_instance.h"
#include "platform/ui/message.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace polan;

namespace {
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override { ui::resetTermination(); }
    void TearDown() override { ui::resetTermination(); }

    // Runs the entry sequence up to the shown main window, under a name of its own.
    int start(QWidget **shown = nullptr)
    {
        StartOptions options;
        options.instanceName = instanceName;
        options.runEventLoop = false;
        options.createMainWindow = [shown] {
            auto *w = new QMainWindow;
            w->setObjectName(QStringLiteral("main"));
            if (shown)
                *shown = w;
            return w;
        };
        return runProgram(*qApp, options);
    }
    QString instanceName = QStringLiteral("polan-test-") + QUuid::createUuid().toString();
    test::UiScript script;
};
} // namespace

TEST_F(StartupTest, MissingDatabaseEndsWithTheMessageAndNoLogIn)
{
    test::ProgramFolder folder(false);
    EXPECT_NE(start(), 0);
    EXPECT_EQ(script.texts(), QStringList{MissingDatabaseText});
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path() + DatabaseFileName));
    EXPECT_EQ(DM, nullptr);
}

TEST_F(StartupTest, EndsWithTheConnectionClosedAndTheEngineUnloaded)
{
    test::ProgramFolder folder;
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(DM, nullptr);
    EXPECT_FALSE(db::EngineLoaded());
    EXPECT_EQ(ui::applicationTitle(), QStringLiteral("珀澜合同管理系统 V2.2 单机版"));
}

TEST_F(StartupTest, SecondCopyEndsSilentlyAndBringsTheFirstForward)
{
    test::ProgramFolder folder;
    shell::SingleInstance first(instanceName);
    ASSERT_TRUE(first.acquire());
    int activations = 0;
    QObject::connect(&first, &shell::SingleInstance::activationRequested, [&] { ++activations; });

    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.modalsOpened.isEmpty());
    EXPECT_EQ(DM, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 3000));
}

TEST_F(StartupTest, ALockLeftByADeadCopyDoesNotBlock)
{
    test::ProgramFolder folder;
    {
        shell::SingleInstance crashed(instanceName);
        ASSERT_TRUE(crashed.acquire());
        // released without cleaning up its lock file, as a crash would leave it
    }
    QWidget *shown = nullptr;
    EXPECT_EQ(start(&shown), 0);
    EXPECT_NE(shown, nullptr);
}

TEST(SingleInstance, OnlyOneHolderPerName)
{
    const QString name = QStringLiteral("polan-test-") + QUuid::createUuid().toString();
    shell::SingleInstance a(name);
    shell::SingleInstance b(name);
    EXPECT_TRUE(a.acquire());
    EXPECT_FALSE(b.acquire());
    a.release();
    EXPECT_TRUE(b.acquire());
}
