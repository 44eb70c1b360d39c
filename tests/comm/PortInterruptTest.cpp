/*
 * Raises a stop while a port waits, or before it writes, and expects ECANCELED from serial, raw
 * TCP, Modbus TCP and RFC 2217 ports. The stop is state shared by the whole process: Prepare comes
 * first, and a raised stop stays in force until Clear. The peers stay silent, so nothing but the
 * stop or a time-out can end a wait.
 */
#include "comm/port/PortInterrupt.h"
#include "comm/port/CommPort.h"
#include "comm/port/ModbusTcpPort.h"
#include "comm/port/Rfc2217Port.h"
#include "comm/port/TcpPort.h"
#include "support/ScriptedPrompts.h"

#include "comm/PtyPair.h"
#include "comm/RogueServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

// A stop (SIGINT or SIGTERM on the command line) wakes every wait of every kind of port at
// once, however long the wait was to be, and keeps later requests off the line until it is
// cleared.

namespace {

using namespace std::chrono_literals;

class PortInterruptTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(PortInterrupt::Prepare()); }
    // Also runs after a failed assertion, so a stop left raised does not cancel the ports of the
    // next test.
    void TearDown() override { PortInterrupt::Clear(); }

    // Runs `wait` with a stop raised 100 ms into it; its result and how long it took.
    static std::pair<int, long> StoppedAfter100Ms(const std::function<int()> &wait)
    {
        std::thread stop([] {
            std::this_thread::sleep_for(100ms);
            PortInterrupt::Raise();
        });
        const auto start = SteadyClock::now();
        const int result = wait();
        const long elapsed = MsSince(start);
        // Joined before returning, so that Raise has happened before the caller clears the stop,
        // even if the wait ended early. A thread destroyed unjoined would end the process.
        stop.join();
        return {result, elapsed};
    }

    ScriptedPrompts m_prompts;
};

TEST_F(PortInterruptTest, AStopEndsTheWaitOfEveryKindOfPortAtOnce)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CCommPort tty(m_prompts);
    ASSERT_EQ(tty.Open(pty.Path(), 2048, 2048), 0);
    // Without read time-outs a read of a silent line would wait for ever.
    ASSERT_EQ(tty.SetReadTimeouts(1), 0);
    RogueServer silent(RogueServer::Mode::Silent, false);
    TcpPort raw(m_prompts);
    ASSERT_EQ(raw.Open(silent.Address(), 2048, 2048), 0);
    RogueServer silentTelnet(RogueServer::Mode::Silent, true);
    // Left closed here, because its Open is itself the wait under test.
    Rfc2217Port telnet(m_prompts);
    RogueServer silentGateway(RogueServer::Mode::Silent, false);
    ModbusTcpPort gateway(m_prompts);
    ASSERT_EQ(gateway.Open("modbus-tcp" + silentGateway.Address().substr(3), 2048, 2048), 0);
    char buffer[80];
    int count = 0;
    struct Case
    {
        const char *name;
        std::function<int()> wait; // for ever, 400 ms, 3 s and 3 s without the stop
    };
    const Case cases[] = {
        {"tty read without time-outs",
         [&] {
             return tty.ReadUntil(buffer, 80, &count, -1, {}, true);
         }},
        {"raw TCP read",
         [&] {
             return raw.ReadUntil(buffer, 80, &count, -1, {}, true);
         }},
        {"Modbus TCP read, waiting for the gateway's answer",
         [&] {
             // A request goes out first, so that the read has a gateway answer to wait for.
             const std::string request = ":01080000A53719\r\n";
             int written = 0;
             gateway.Write(request.data(), int(request.size()), &written, -1);
             return gateway.ReadUntil(buffer, 80, &count, -1, {}, true);
         }},
        {"RFC 2217 open, waiting for the negotiation",
         [&] {
             return telnet.Open(silentTelnet.Address(), 2048, 2048);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, elapsed] = StoppedAfter100Ms(c.wait);
        EXPECT_EQ(result, ECANCELED);
        // The stop comes at 100 ms, which leaves 200 ms for waking up. The limit stays below 400
        // ms, the shortest wait among the cases, so a wait that ran its full time fails.
        EXPECT_LT(elapsed, 300) << "woken, not waited out";
        // Without this the next wait would be cancelled on entry and pass without ever having been
        // woken.
        PortInterrupt::Clear();
    }
    EXPECT_TRUE(m_prompts.MessageTexts().empty()) << "a stop is no failure to tell of";
}

TEST_F(PortInterruptTest, AfterAStopNothingMoreGoesOutUntilItIsCleared)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    CCommPort tty(m_prompts);
    ASSERT_EQ(tty.Open(pty.Path(), 2048, 2048), 0);
    RogueServer server(RogueServer::Mode::Silent, false);
    TcpPort raw(m_prompts);
    ASSERT_EQ(raw.Open(server.Address(), 2048, 2048), 0);
    const std::string request = ":01080000A53719\r\n";
    int written = 0;
    // No wait is in progress now; the stop has to be noticed by calls that start after it.
    PortInterrupt::Raise();
    EXPECT_EQ(tty.Write(request.data(), int(request.size()), &written, -1), ECANCELED);
    EXPECT_EQ(raw.Write(request.data(), int(request.size()), &written, -1), ECANCELED);
    EXPECT_EQ(pty.Receive("\n", 200), "");
    EXPECT_EQ(server.Requests(), 0);

    PortInterrupt::Clear();
    EXPECT_EQ(tty.Write(request.data(), int(request.size()), &written, -1), 0);
    EXPECT_EQ(raw.Write(request.data(), int(request.size()), &written, -1), 0);
    // Exactly one copy: the cancelled request was dropped and not kept for later.
    EXPECT_EQ(pty.Receive("\n", 2000), request);
    const auto end = SteadyClock::now() + 2s;
    // Write can return before the server has read and counted the request, so the count is polled
    // for up to two seconds.
    while (server.Requests() == 0 && SteadyClock::now() < end)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(server.Requests(), 1);
}

} // namespace
