// A database too large to read whole before the log-in is checked beside the start:
// reads go on, and nothing is written to the file before the check has passed.
#include "app/compaction.h"
#include "app/database_check.h"
#include "app/database_key.h"
#include "app/login.h"
#include "app/settings.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/error.h"
#include "platform/ui/message.h"
#include "platform/ui/progress_window.h"
#include "stats/result_query.h"
#include "support/event_wait.h"
#include "support/expected_messages.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace polan;

namespace {

// Each test starts with a database file larger than PageCheckBeforeLogInBytes, so start() returns
// while pages are still being checked. The tests then show that reads go on while writes wait for
// the check's verdict.
class PageCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing any termination request first means terminationRequested() in a test reflects
        // only that test's own refusal.
        ui::resetTermination();
        // Notices with long texts make the file larger than what is checked before the log-in.
        db::Connection connection;
        connection.setDatabase(database());
        connection.setEncryptionKey(DatabaseKey);
        // The recursive CTE yields i from 1 to 1400. Each row stores hex(randomblob(1800)), which
        // is 3600 characters, so about 5,040,000 characters of text in all.
        connection.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1400) "
            "INSERT INTO tongzhi (tzbh, tzmc, tznr) SELECT printf('TZ%05d', i), '通知', hex(randomblob(1800)) FROM n"));
        connection.close();
        // Without this size, the check could finish before the log-in and no test would see writes
        // held.
        ASSERT_GT(QFileInfo(database()).size(), PageCheckBeforeLogInBytes);
    }
    void TearDown() override
    {
        // Tests that already deleted DM set it to nullptr, so this delete is a harmless no-op for
        // them.
        delete DM;
        DM = nullptr;
        ui::resetTermination();
    }

    QString database() const { return folder.path() + DatabaseFileName; }
    QByteArray fileBytes() const
    {
        QFile file(database());
        // An unopenable file yields an empty array; the tests compare whole before and after
        // images to prove that no byte was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void start()
    {
        DM = new TDM;
        // A fatal assertion here returns only from start(), not from the calling test.
        ASSERT_TRUE(DM->DataModuleCreate()); // the pages are still being read
    }
    QString readWidth() const { return readSetting(QStringLiteral("main_treeview_width")).toString(); }

    test::ProgramFolder folder;
    test::UiScript script;
};

void expectRefusal(const test::UiScript &script)
{
    // ASSERT stops the helper when the count is wrong, so messages[0] is never read out of range.
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(script.messages[0].caption, test::ProgramTitle);
    EXPECT_TRUE(script.messages[0].text.startsWith(
        QStringLiteral("数据库文件“velmar.mdb”已损坏：其中有数据页无法完整读出，继续使用会丢失数据。\n"
                       "软件不能使用这个文件，将会退出。\n如有备份，可以用它恢复数据")))
        << script.messages[0].text.toStdString();
    EXPECT_TRUE(script.messages[0].text.contains(QStringLiteral("\n详细信息："))) << script.messages[0].text.toStdString();
    EXPECT_TRUE(ui::terminationRequested());
}

} // namespace

TEST_F(PageCheckTest, ASaveWaitsForTheCheckAndADamagedFileIsRefusedUnwritten)
{
    folder.damageTablePages({QStringLiteral("pactinfo")});
    const QByteArray before = fileBytes();
    start();
    // This read succeeds although the check is still running, and its value is compared after the
    // refused write.
    const QString width = readWidth(); // reading goes on meanwhile

    // The write waits for the check's verdict on the damaged pactinfo pages, and then throws
    // instead of writing.
    EXPECT_THROW(writeSetting(QStringLiteral("main_treeview_width"), 321), Error);
    expectRefusal(script);
    // The check's own report, once the program is idle, says nothing more.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(script.messages.size(), 1);
    // Later writes are refused too, and the file is exactly as it was found.
    EXPECT_THROW(DM->UniCon1.execute(QStringLiteral("update baseset set main_treeview_width=5")), Error);
    EXPECT_EQ(readWidth(), width);
    // DM is deleted before the file is read, so the comparison covers everything the connection
    // did, including closing.
    delete DM;
    DM = nullptr;
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(PageCheckTest, ADamagedFileIsRefusedWhenTheCheckEndsWithoutAnyWrite)
{
    folder.damageTablePages({QStringLiteral("htbgqk")});
    const QByteArray before = fileBytes();
    start();
    // No write is attempted here; the refusal comes from the check alone once it ends.
    test::waitUntil([&] { return !script.messages.isEmpty(); });
    expectRefusal(script);
    delete DM;
    DM = nullptr;
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(PageCheckTest, TheFirstSaveAfterAnImmediateLogInWaitsForTheCheckAndPasses)
{
    start();
    script.onModal([](QDialog *d) {
        auto *login = static_cast<LoginForm *>(d);
        test::child<QLineEdit>(login, "PasswordEdt")->setText(QStringLiteral("857"));
        test::child<QPushButton>(login, "SureBtn")->click();
    });
    Tfrmlogin login;
    ui::showModal(&login);
    ASSERT_TRUE(login.loggedIn());
    // Writes are still held right after the log-in, because the large file's check has not ended.
    EXPECT_TRUE(DM->UniCon1.writesHeld());
    // This first save blocks until the check passes, and then the hold is gone.
    writeSetting(QStringLiteral("main_treeview_width"), 321);
    EXPECT_FALSE(DM->UniCon1.writesHeld());
    EXPECT_EQ(readWidth(), QStringLiteral("321"));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_FALSE(ui::terminationRequested());
}

TEST_F(PageCheckTest, ACompactionRightAfterTheStartWaitsForTheCheckAndCompacts)
{
    start();
    ASSERT_TRUE(DM->UniCon1.writesHeld());
    compactDatabase(nullptr);
    // The script answers the confirmation; compaction starts only after the check ends, and the
    // hold is released.
    EXPECT_EQ(script.texts(), (QStringList{"确实要压缩和修复数据库文件吗？", "数据库压缩和修复成功！"}));
    EXPECT_FALSE(DM->UniCon1.writesHeld());
    EXPECT_FALSE(ui::terminationRequested());
}

namespace {
// A statistics load long enough to let events through many times.
const QStringList LongCount{QStringLiteral(
    "with recursive n(i) as (select 1 union all select i+1 from n where i<1000000) select count(*) as n from n")};

// Runs a statistics load right after the start, the check ending and its verdict
// arriving in the load's first turn of events; whether writes were held meanwhile.
bool writesHeldWhileTheCheckEndsInALoad()
{
    // PageCheck is found as a child of DM, and it also serves as the context object for the timer.
    auto *pages = DM->findChild<PageCheck *>();
    bool inLoad = false, held = false;
    // A zero-delay timer fires on the first event turn, which falls inside the load, so its
    // verdict arrives mid-load.
    QTimer::singleShot(0, pages, [&] {
        // A top-level ProgressWindow proves that the lambda really runs inside the statistics
        // load.
        for (QWidget *window : QApplication::topLevelWidgets())
            inLoad |= qobject_cast<ui::ProgressWindow *>(window) != nullptr;
        // Busy-waiting on ended() forces the check to finish at this point; sendPostedEvents then
        // delivers its verdict while the load is still running.
        while (!pages->ended())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::sendPostedEvents();
        held = DM->UniCon1.writesHeld();
    });
    EXPECT_TRUE(stats::loadResultQuery(LongCount, {}, nullptr));
    EXPECT_TRUE(inLoad);
    return held;
}
} // namespace

TEST_F(PageCheckTest, TheCheckEndingDuringAStatisticsLoadReleasesWritesOnceTheLoadIsDone)
{
    start();
    // Writes stay held while the load runs, even after a passing verdict, and are released only
    // once the load returns.
    EXPECT_TRUE(writesHeldWhileTheCheckEndsInALoad());
    test::waitUntil([] { return !DM->UniCon1.writesHeld(); });
    writeSetting(QStringLiteral("main_treeview_width"), 321);
    EXPECT_EQ(readWidth(), QStringLiteral("321"));
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_FALSE(ui::terminationRequested());
}

TEST_F(PageCheckTest, ADamagedFileFoundDuringAStatisticsLoadIsRefusedOnceTheLoadIsDone)
{
    folder.damageTablePages({QStringLiteral("htbgqk")});
    const QByteArray before = fileBytes();
    start();
    EXPECT_TRUE(writesHeldWhileTheCheckEndsInALoad());
    // A damaged verdict reached during the load is not shown until the load is over.
    EXPECT_TRUE(script.messages.isEmpty());
    test::waitUntil([&] { return !script.messages.isEmpty(); });
    expectRefusal(script);
    delete DM;
    DM = nullptr;
    EXPECT_EQ(fileBytes(), before);
}
