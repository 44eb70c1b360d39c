#include "comm/job/IdleLinkCheck.h"
#include "comm/job/LinkSequence.h"
#include "comm/port/TcpConnect.h"

#include "comm/RogueServer.h"
#include "comm/Ser2netServer.h"
#include "comm/SimLineFixture.h"
#include "sim/SimGateway.h"
#include "support/TempFolder.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

// A link that nobody uses while its device or server goes away: the check its owner runs
// between jobs sees it within a few seconds, takes the link down and says which one went,
// on every kind of port; a link that is there is left alone, its input untouched.

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;

enum class Path { Tty, RawTcp, Rfc2217, ModbusTcp };

class IdleLinkTest : public SimLineFixture, public testing::WithParamInterface<Path>
{
protected:
    void SetUp() override
    {
        m_lineOverTcp = GetParam() == Path::RawTcp || GetParam() == Path::ModbusTcp;
        StartLine({Drive(1)});
        m_address = m_line->SlavePath();
        if (GetParam() == Path::Rfc2217) {
            ASSERT_TRUE(Ser2netServer::Installed()) << "run scripts/install-deps";
            m_server = std::make_unique<Ser2netServer>(m_temp.Path(), m_line->SlavePath());
            std::string error;
            ASSERT_TRUE(m_server->Start(&error)) << error;
            // Its start-up check touched the device through both ports.
            Ser2netServer::LetGo();
            m_address = m_server->Rfc2217Address();
        }
        if (GetParam() == Path::ModbusTcp) {
            m_gateway = std::make_unique<SimGateway>(m_line->SlavePath());
            std::string error;
            ASSERT_TRUE(m_gateway->Start("127.0.0.1", 0, &error)) << error;
            m_address = m_gateway->Address();
        }
    }
    void TearDown() override { m_server.reset(); }

    // What goes away: the server in front of the line, or the line itself.
    void GoAway()
    {
        if (m_server)
            m_server->Stop();
        else if (m_gateway)
            m_gateway->Stop();
        else
            m_line->Stop();
    }

    TempFolder m_temp{"qx725-idle"};
    std::unique_ptr<Ser2netServer> m_server;
    std::unique_ptr<SimGateway> m_gateway;
    std::string m_address;
};

TEST_P(IdleLinkTest, ALinkWhoseDeviceOrServerWentAwayIsTakenDownWithinSeconds)
{
    CLinkSequence link(m_protocol, m_prompts, m_state);
    ASSERT_TRUE(link.Connect(m_address, {1}));
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(CheckIdleLink(m_protocol, m_prompts), 0);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(m_state.Connected);

    GoAway();
    const auto start = std::chrono::steady_clock::now();
    int lost = 0;
    bool downBeforeTheMessage = false;
    while (lost == 0 && MillisecondsSince(start) < 5000) {
        std::this_thread::sleep_for(20ms);
        lost = CheckIdleLink(m_protocol, m_prompts, [&] {
            downBeforeTheMessage = !m_state.Connected && m_prompts.MessageTexts().empty();
        });
    }
    EXPECT_NE(lost, 0);
    EXPECT_LT(MillisecondsSince(start), 3000);
    EXPECT_TRUE(downBeforeTheMessage);
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(m_address), std::string::npos) << boxes[0].text;
    EXPECT_EQ(CheckIdleLink(m_protocol, m_prompts), 0) << "nothing more once it is down";
    EXPECT_EQ(m_prompts.EntriesOf(Kind::MessageBox).size(), 1u);
}

TEST_P(IdleLinkTest, InputThatWaitsIsNoLossAndStaysForTheNextRequest)
{
    ASSERT_EQ(m_protocol.Open(m_address, 2048, 2048), 0);
    // A loopback whose reply the test does not read: it waits in the port.
    CDriveProtocol::FrameBuffer request{};
    const int length = CDriveProtocol::BuildLoopback(request, 1);
    int written = 0;
    ASSERT_EQ(m_protocol.Port().Write(request.data(), length, &written, -1), 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(CheckIdleLink(m_protocol, m_prompts), 0);
    char reply[80];
    int count = 0;
    ASSERT_EQ(m_protocol.Port().ReadUntil(reply, 80, &count, -1, {}, true), 0);
    EXPECT_EQ(std::string(reply, static_cast<std::size_t>(count)),
              std::string(request.data(), static_cast<std::size_t>(length)));
}

std::string PathName(const testing::TestParamInfo<Path> &info)
{
    switch (info.param) {
    case Path::Tty:
        return "Tty";
    case Path::RawTcp:
        return "RawTcp";
    case Path::ModbusTcp:
        return "ModbusTcp";
    case Path::Rfc2217:
        break;
    }
    return "Rfc2217";
}

INSTANTIATE_TEST_SUITE_P(Ports, IdleLinkTest,
                         testing::Values(Path::Tty, Path::RawTcp, Path::Rfc2217, Path::ModbusTcp),
                         PathName);

// A server that vanished without a word (switched off, its cable pulled) sends no end of the
// connection: only the keep-alive probes and the limit on unacknowledged requests find it.
TEST(TcpKeepAliveTest, ADeadServerIsNoticedWithinTenSeconds)
{
    RogueServer server(RogueServer::Mode::Silent, false);
    const std::string address = server.Address();
    int fd = -1;
    ASSERT_EQ(
        ConnectWithin("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)), 1000ms, &fd),
        0);
    const auto option = [fd](int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        getsockopt(fd, level, name, &value, &length);
        return value;
    };
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    const int idleSeconds = option(IPPROTO_TCP, TCP_KEEPIDLE)
                            + option(IPPROTO_TCP, TCP_KEEPINTVL) * option(IPPROTO_TCP, TCP_KEEPCNT);
    EXPECT_GT(idleSeconds, 0);
    EXPECT_LE(idleSeconds, 10);
    EXPECT_GT(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 0);
    EXPECT_LE(option(IPPROTO_TCP, TCP_USER_TIMEOUT), 10000);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_NODELAY), 1) << "a request goes out at once";
    ::close(fd);
}

} // namespace
