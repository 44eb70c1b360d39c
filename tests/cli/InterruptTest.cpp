#include "cli/Interrupt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

// The command line's stop signals, in a child process each: a signal sent twice at once is one
// stop (timeout(1) signals its child and then the child's group), a second one later ends the
// program the system's way.

namespace {

TEST(InterruptTest, TheSameStopSentTwiceIsOneStopAndALaterOneEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallInterruptHandlers();
            raise(SIGTERM); // the handler has run when raise returns
            raise(SIGTERM);
            raise(SIGINT);
            _exit(Interrupted() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            InstallInterruptHandlers();
            raise(SIGINT);
            std::this_thread::sleep_for(std::chrono::seconds(1));
            raise(SIGINT);
            _exit(Interrupted() ? 0 : 3);
        },
        testing::KilledBySignal(SIGINT), "");
}

} // namespace
