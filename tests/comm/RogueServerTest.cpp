#include "comm/port/CommResult.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "support/ScriptedPrompts.h"

#include "comm/RogueServer.h"

#include <gtest/gtest.h>

// Network ports against servers that misbehave on purpose: whatever the server sends, a
// request ends within its bounds, the program's memory does not grow with what came, and the
// next request still goes out. The first request (a loopback) is answered properly, as a
// server that turns hostile later would.

namespace {

using Clock = std::chrono::steady_clock;
using Mode = RogueServer::Mode;

long MsSince(Clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class RogueServerTest : public testing::Test
{
protected:
    int Open(const RogueServer &server)
    {
        const int opened = m_protocol.Open(server.Address(), 2048, 2048);
        return opened != 0 ? opened : m_protocol.SetState(38400, 8, 0, 0);
    }

    TransactResult Loopback(std::uint16_t word)
    {
        CDriveProtocol::FrameBuffer request{};
        CDriveProtocol::FrameBuffer reply{};
        const int length = CDriveProtocol::BuildLoopback(request, 1, word);
        return m_protocol.Transact(request.data(), length, reply.data(),
                                   CDriveProtocol::kShortReplyCapacity, 1);
    }

    // A loopback answered by its own echo, not by an earlier one's.
    bool EchoedAtOnce(std::uint16_t word)
    {
        CDriveProtocol::FrameBuffer request{};
        CDriveProtocol::FrameBuffer reply{};
        const int length = CDriveProtocol::BuildLoopback(request, 1, word);
        return m_protocol.Transact(request.data(), length, reply.data(),
                                   CDriveProtocol::kShortReplyCapacity, 1)
                   == ReplyOk
               && std::string(reply.data(), static_cast<std::size_t>(length))
                      == std::string(request.data(), static_cast<std::size_t>(length));
    }

    ScriptedPrompts m_prompts;
    AppState m_state;
    CDriveProtocol m_protocol{m_prompts};
};

TEST_F(RogueServerTest, AFloodOrASubnegotiationNeverClosedFailsTheReadWithinItsBounds)
{
    struct Case
    {
        const char *name;
        Mode mode;
        bool telnet;
    };
    for (const Case &c : {Case{"junk without frame end", Mode::FloodJunk, false},
                          Case{"frames of another station", Mode::FloodFrames, false},
                          Case{"junk over Telnet", Mode::FloodJunk, true},
                          Case{"frames over Telnet", Mode::FloodFrames, true},
                          Case{"subnegotiation never closed", Mode::OpenSub, true}}) {
        SCOPED_TRACE(c.name);
        RogueServer server(c.mode, c.telnet);
        ASSERT_EQ(Open(server), 0);
        ASSERT_EQ(Loopback(0x1234), ReplyOk) << "the first request is answered";
        const Clock::time_point start = Clock::now();
        std::uint16_t value = 0;
        // The whole retry rule, resynchronising loopbacks included.
        EXPECT_NE(m_protocol.ReadParameter(1, 7, &value), ReplyOk);
        // Three transactions of 400 ms at most, and their probes.
        EXPECT_LT(MsSince(start), 6000);
        // The server, busy flooding, may hear them a little later.
        const Clock::time_point heard = Clock::now() + std::chrono::seconds(5);
        while (server.Requests() < 2 && Clock::now() < heard)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(server.Requests(), 2) << "later requests still went out";
        m_protocol.Close();
    }
}

TEST_F(RogueServerTest, ASettingAnsweredWithAnOverlongValueFailsThatSetting)
{
    RogueServer server(Mode::LongAnswer, true);
    ASSERT_EQ(m_protocol.Open(server.Address(), 2048, 2048), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(m_protocol.SetState(38400, 8, 0, 0), EPROTO);
    EXPECT_LT(MsSince(start), 1000) << "refused as it came, not waited out";
}

TEST_F(RogueServerTest, TheServerPurgesOnlyAfterARequestThatWentUnanswered)
{
    // The fourth request is answered after the read has given up.
    RogueServer server(Mode::Echo, true, 3);
    ASSERT_EQ(Open(server), 0);
    int purgesBefore[6] = {};
    for (int n = 0; n < 6; ++n) {
        purgesBefore[n] = server.Purges();
        // By now the late reply has come: it must not pass for this request's.
        if (n == 4)
            std::this_thread::sleep_for(RogueServer::kLateBy);
        EXPECT_EQ(EchoedAtOnce(static_cast<std::uint16_t>(0x1111 * (n + 1))), n != 3) << n;
    }
    // The first request of the link purges once; the answered ones purge nothing, and the
    // one after the unanswered request purges the late reply away.
    EXPECT_EQ(purgesBefore[1], 1);
    EXPECT_EQ(purgesBefore[3], 1);
    EXPECT_EQ(purgesBefore[5], 2);
    EXPECT_EQ(server.Purges(), 2);
}

} // namespace
