#include "platform/ui/message.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// An ending asked for outside the main loop, as start-up code does, and then reset,
// as a test that made the program end does: the next event loop runs as usual.
TEST(TerminationTest, AfterAResetLaterEventLoopsRunAgain)
{
    ui::terminateApplication(3);
    EXPECT_TRUE(ui::terminationRequested());
    EXPECT_EQ(ui::terminationExitCode(), 3);

    ui::resetTermination();
    EXPECT_FALSE(ui::terminationRequested());
    EXPECT_EQ(ui::terminationExitCode(), 0);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

} // namespace
