#include "comm/port/PortThreads.h"
#include "comm/port/CommPort.h"
#include "comm/port/TcpPort.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <thread>

// A thread kept off the ports (the desktop's window thread) stops at the first port call it
// makes, whichever kind of port; other threads use the ports as before.

namespace {

TEST(PortThreadsTest, APortCallOnAThreadKeptOffStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScriptedPrompts prompts;
    EXPECT_DEATH(
        {
            PortThreads::KeepOffThisThread();
            CCommPort(prompts).Open("/dev/null", 0, 0);
        },
        "port call on the window's thread: an open of a port");
    EXPECT_DEATH(
        {
            PortThreads::KeepOffThisThread();
            TcpPort(prompts).Open("tcp://127.0.0.1:1", 0, 0);
        },
        "port call on the window's thread: an open of a port");

    // Kept off here, the owner's thread still opens and waits.
    EXPECT_EXIT(
        {
            PortThreads::KeepOffThisThread();
            int opened = -1;
            std::thread owner([&] {
                CCommPort port(prompts);
                opened = port.Open("/dev/null", 0, 0);
                char byte = 0;
                int count = 0;
                port.ReadUntil(&byte, 1, &count, 10, {}, false);
            });
            owner.join();
            std::_Exit(PortThreads::OnKeptOffThread() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
