/*
 * Tests a progress callback attached to a database connection, and the progress window that can
 * drive it. A ProgressWatch installs its callback for the length of its scope, and a false return
 * or a cancel stops the running statement. Nesting, closing, re-entrant statements and thrown
 * errors each get their own case. Later cases cover runApart, which runs work on another thread
 * while this thread's waiting callback is refused the connection, and whenFree, which queues a
 * call until the outermost LongWork lets the connection go. Each test starts from a fresh database
 * file holding table t with the rows 1, 2 and 3.
 */
#include "platform/db/connection.h"
#include "platform/db/engine_error.h"
#include "platform/db/long_work.h"
#include "platform/db/progress_watch.h"
#include "platform/ui/progress_window.h"
#include "support/program_folder_fixture.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

using namespace polan;

namespace {
// A statement that runs far longer than any test: counts to a billion.
const QString Endless = QStringLiteral(
    "with recursive n(i) as (select 1 union all select i+1 from n where i<1000000000) "
    "select count(*) from n");
// A statement of a few hundred thousand machine steps.
const QString Short = QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
                                     "select count(*) from n");

class ProgressWatchTest : public ::testing::Test
{
protected:
    // Each test gets its own file in the temporary folder. setCreateIfMissing comes before the
    // first execute so that statement creates the file, and the three rows give later deletes a
    // known count of 3.
    void SetUp() override
    {
        connection.setDatabase(dir.filePath(QStringLiteral("t.db")));
        connection.setCreateIfMissing(true);
        connection.execute(QStringLiteral("create table t(x); insert into t values (1),(2),(3)"));
    }
    // Members are built in declaration order, so folder and dir exist before connection is built,
    // and connection is destroyed first.
    test::ProgramFolder folder; // the engine
    QTemporaryDir dir;
    db::Connection connection;
};

// Whether the statement stopped on the watch's word, as a caller tells it.
bool interruptedBy(const std::function<void()> &work)
{
    // Only an Error whose interrupted() is true counts. An Error of another kind, such as a
    // missing table, gives false, and exceptions of other types pass on to the test.
    try {
        work();
    } catch (const Error &e) {
        return e.interrupted();
    }
    return false;
}
} // namespace

TEST_F(ProgressWatchTest, FalseStopsALongStatementAndTheConnectionGoesOn)
{
    // ++calls < 5 returns true on calls 1 to 4 and false on call 5. A final count of exactly 5
    // therefore shows that no call came after the stop.
    int calls = 0;
    {
        db::ProgressWatch watch(connection, [&calls] { return ++calls < 5; });
        EXPECT_TRUE(interruptedBy([this] { connection.execute(Endless); }));
    }
    EXPECT_EQ(calls, 5);
    // With the watch gone the connection still runs statements: the 3 starting rows plus the
    // inserted 4 make the delete report 4.
    connection.execute(QStringLiteral("insert into t values (4)"));
    EXPECT_EQ(connection.execute(QStringLiteral("delete from t where x>0")), 4);
}

TEST_F(ProgressWatchTest, AStoppedWriteInATransactionLeavesTheTableAsItWas)
{
    // Adds the values 10 to 200000, 199991 rows beside the 3 starting ones, so the update below
    // runs long enough to be stopped at the third callback.
    connection.execute(QStringLiteral("with recursive n(i) as (select 10 union all select i+1 from n where i<200000) "
                                      "insert into t select i from n"));
    db::TransactionGuard transaction(connection);
    connection.execute(QStringLiteral("delete from t where x<10"));
    {
        int calls = 0;
        db::ProgressWatch watch(connection, [&calls] { return ++calls < 3; });
        EXPECT_TRUE(interruptedBy([this] { connection.execute(QStringLiteral("update t set x=x+1")); }));
    }
    // The engine rolled the whole transaction back; nothing of it stays.
    db::Connection other;
    other.setDatabase(connection.database());
    // The three rows below 10 are there to be deleted again through another connection, which is
    // how the roll-back of the earlier delete shows.
    EXPECT_EQ(other.execute(QStringLiteral("delete from t where x<10")), 3);
}

TEST_F(ProgressWatchTest, AFailureIsNoInterruption)
{
    db::ProgressWatch watch(connection, [] { return true; });
    // A missing table is an ordinary failure, not a stop. The watch stays in place, and Short then
    // runs through with it.
    EXPECT_FALSE(interruptedBy([this] { connection.execute(QStringLiteral("select * from missing")); }));
    EXPECT_NO_THROW(connection.execute(Short));
}

TEST_F(ProgressWatchTest, TheHookIsGoneAfterTheScopeAndAnEarlierWatchReturns)
{
    int outerCalls = 0, innerCalls = 0;
    {
        db::ProgressWatch outer(
            connection, [&outerCalls] { return ++outerCalls, true; }, 1000);
        {
            db::ProgressWatch inner(
                connection, [&innerCalls] { return ++innerCalls, true; }, 1000);
            connection.execute(Short);
        }
        // While inner lives only its callback is called, and the outer one receives nothing.
        EXPECT_EQ(outerCalls, 0);
        EXPECT_GT(innerCalls, 0);
        const int innerSeen = innerCalls;
        // Once inner's scope has ended the outer watch is called again, and inner's count no
        // longer grows.
        connection.execute(Short);
        EXPECT_GT(outerCalls, 0);
        EXPECT_EQ(innerCalls, innerSeen);
    }
    const int outerSeen = outerCalls;
    // After the outer scope no watch remains, so the count stays where it was.
    connection.execute(Short);
    EXPECT_EQ(outerCalls, outerSeen);
}

TEST_F(ProgressWatchTest, AStatementBegunFromTheCallbackIsRefusedAndTheWorkGoesOn)
{
    QStringList refusals;
    {
        // The callback tries to write through the same connection mid-statement. Each try throws,
        // and the callback still returns true, so Short completes.
        db::ProgressWatch watch(connection, [&] {
            try {
                connection.execute(QStringLiteral("insert into t values (99)"));
            } catch (const Error &e) {
                refusals.append(e.text());
            }
            return true;
        });
        connection.execute(Short);
    }
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_EQ(refusals.first(), QStringLiteral("数据库正忙于一项较长的操作，请等它完成后再试。"));
    // The delete finds 0 rows, so no refused insert reached the table.
    EXPECT_EQ(connection.execute(QStringLiteral("delete from t where x=99")), 0);
    // Another connection is not held up meanwhile.
    db::Connection other;
    other.setDatabase(connection.database());
    // A second connection to the same file can run a statement from inside the callback without
    // being refused.
    db::ProgressWatch watch(connection, [&] { return other.execute(QStringLiteral("select 1")), true; });
    EXPECT_NO_THROW(connection.execute(Short));
}

TEST_F(ProgressWatchTest, AnExceptionOfTheCallbackReachesTheCaller)
{
    // The callback throws on its first call. The Error reaches the caller of execute with its own
    // text, not as an interruption.
    db::ProgressWatch watch(connection, []() -> bool { throw Error(QStringLiteral("回调出错")); });
    try {
        connection.execute(Endless);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("回调出错"));
    }
}

TEST_F(ProgressWatchTest, AClosedConnectionTakesItsWatchWithIt)
{
    int calls = 0;
    db::ProgressWatch watch(connection, [&calls] { return ++calls, true; });
    // Closing takes the watch away with the connection. After open, Short runs without a single
    // callback call.
    connection.close();
    connection.open();
    connection.execute(Short);
    EXPECT_EQ(calls, 0);
}

TEST_F(ProgressWatchTest, WorkApartRunsOnAnotherThreadWhileThisOneWaitsAndIsRefused)
{
    const std::thread::id here = std::this_thread::get_id();
    std::set<std::thread::id> reportedOn;
    // Records the thread of each callback call; the set stays empty if the watch is idle during
    // runApart.
    db::ProgressWatch watch(connection, [&] { return reportedOn.insert(std::this_thread::get_id()), true; });
    std::thread::id workedOn;
    int waits = 0;
    QStringList refusals;
    // The first function runs on another thread. The second is called on this thread while it
    // waits, and every statement it tries on the connection is refused, so refusals and waits end
    // with the same count.
    db::runApart(
        connection,
        [&] {
            workedOn = std::this_thread::get_id();
            connection.execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n "
                                              "where i<3000000) select count(*) from n"));
        },
        [&] {
            ++waits;
            try {
                connection.execute(QStringLiteral("select 1"));
            } catch (const Error &e) {
                refusals.append(e.text());
            }
        });
    EXPECT_NE(workedOn, here);
    EXPECT_GT(waits, 0);
    EXPECT_EQ(refusals.size(), waits);
    // The watch rested meanwhile (its callback is this thread's) and watches again.
    EXPECT_TRUE(reportedOn.empty());
    // Back on this thread the watch reports again, and only from this thread.
    connection.execute(Short);
    EXPECT_EQ(reportedOn, std::set<std::thread::id>{here});
    // An error in the work on the other thread is thrown again here as an EngineError.
    EXPECT_THROW(db::runApart(
                     connection, [&] { connection.execute(QStringLiteral("select * from missing")); }, [] {}),
                 db::EngineError);
}

TEST_F(ProgressWatchTest, ACallWaitingForTheConnectionRunsOnceTheOutermostLongWorkHasEnded)
{
    QObject context;
    QStringList ran;
    const auto call = [&](const QString &name) {
        // whenFree either runs the call at once or queues it, tied to context.
        db::whenFree(connection, &context, [&, name] {
            connection.execute(QStringLiteral("select 1")); // never refused
            ran.append(name);
        });
    };
    // With no LongWork open the call runs before whenFree returns.
    call(QStringLiteral("free"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("free")});
    {
        const db::LongWork outer(connection);
        {
            bool asked = false;
            db::ProgressWatch watch(connection, [&] {
                // std::exchange lets only the first callback call queue "first", however often the
                // callback fires.
                if (!std::exchange(asked, true))
                    call(QStringLiteral("first")); // in the middle of the statement
                return true;
            });
            connection.execute(Short);
            EXPECT_TRUE(asked);
        }
        // Asked after the statement but still inside outer, the call is queued, and processing
        // events does not run it while outer holds the connection.
        call(QStringLiteral("second"));
        QCoreApplication::processEvents();
        EXPECT_EQ(ran.size(), 1); // the outer work holds the connection still
    }
    EXPECT_EQ(ran.size(), 1); // posted, not run inside the work's own code
    // Once events are processed the queued calls run in the order they were asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("free"), QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_FALSE(db::heldByLongWork(connection));
}

TEST_F(ProgressWatchTest, ACallWaitingForTheConnectionIsDroppedWithItsContext)
{
    bool ran = false;
    {
        auto context = std::make_unique<QObject>();
        const db::LongWork work(connection);
        db::whenFree(connection, context.get(), [&] { ran = true; });
        // runApart with empty work and wait functions only shows that its end does not release the
        // outer hold.
        db::runApart(
            connection, [] {}, [] {});
        EXPECT_TRUE(db::heldByLongWork(connection)); // runApart's end leaves the outer work's hold
    }
    // context was destroyed at the end of the block, so the queued call is dropped and never runs.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

// ---- the window of work that cannot be measured --------------------------------------

namespace {
// Presses 取消 of the progress window once it is on screen.
void cancelWhenShown(QTimer &timer)
{
    // The timer fires only when events are processed, which during a statement happens inside the
    // window's pulse. Any visible ProgressWindow then gets its cancel button clicked.
    QObject::connect(&timer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<ui::ProgressWindow *>(w); progress && progress->isVisible())
                progress->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    });
    timer.start(10);
}
} // namespace

TEST_F(ProgressWatchTest, PulseShowsABusyBarAndItsCancelStopsTheStatement)
{
    ui::ProgressWindow progress(QStringLiteral("正在整理数据……"));
    QTimer canceller;
    cancelWhenShown(canceller);
    bool sawBusyBar = false;
    auto *bar = progress.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    {
        db::ProgressWatch watch(connection, [&] {
            // pulse returns whether to go on; the check after it looks for a shown window whose
            // bar has range 0..0, the busy state of a QProgressBar.
            const bool goOn = progress.pulse();
            sawBusyBar |= progress.isVisible() && bar->minimum() == 0 && bar->maximum() == 0;
            return goOn;
        });
        EXPECT_TRUE(interruptedBy([this] { connection.execute(Endless); }));
    }
    EXPECT_TRUE(sawBusyBar);
    // Once cancelled, the window keeps answering false to both pulse and step.
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(progress.pulse());
    EXPECT_FALSE(progress.step(1, 2));
    // The stopped statement only read, so delete still finds the 3 starting rows.
    EXPECT_EQ(connection.execute(QStringLiteral("delete from t")), 3);
}

TEST(ProgressWindowSteps, AStepAfterPulsesShowsTheShareDone)
{
    ui::ProgressWindow progress(QStringLiteral("正在复制……"));
    auto *bar = progress.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    progress.pulse();
    EXPECT_EQ(bar->maximum(), 0);
    QThread::msleep(100); // the window lets events through every few dozen milliseconds
    // step(1, 4) turns the busy bar into a 0..100 range at 25, one of four done.
    EXPECT_TRUE(progress.step(1, 4));
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 25);
}

TEST(ProgressWindowSteps, OnceLockedNeitherCancelNorEscapeStopsTheWork)
{
    ui::ProgressWindow progress(QStringLiteral("正在保存……"));
    auto *cancel = progress.findChild<QPushButton *>(QStringLiteral("BtnCancel"));
    // lockCancel disables the cancel button, and a later reject leaves cancelled false while step
    // keeps answering true.
    progress.lockCancel();
    EXPECT_FALSE(cancel->isEnabled());
    progress.reject(); // what Esc and the close box do
    EXPECT_FALSE(progress.cancelled());
    EXPECT_TRUE(progress.step(1, 1));

    ui::ProgressWindow cancelled(QStringLiteral("正在清除数据……"));
    cancelled.reject();
    cancelled.lockCancel(); // too late: the work is being undone
    // Cancelled before the lock, the window stays cancelled and step answers false.
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_FALSE(cancelled.step(1, 1));
}
