/*
 * Runs reads and connects over TCP and judges them by result, elapsed time and the exact text
 * shown to the user. Reads go straight through m_protocol, while opening goes through
 * CLinkSequence, which reports failures to the scripted prompts. Station 1 answers and station 2
 * stays silent, so one line gives both a timed reply and a time-out.
 */
#include "app/StatusPanes.h"
#include "comm/job/LinkSequence.h"
#include "comm/port/CommResult.h"
#include "comm/port/NetAddress.h"
#include "comm/port/Rfc2217Port.h"

#include "comm/Ser2netServer.h"
#include "comm/SimLineFixture.h"

#include <algorithm>

// A serial server reached over the network, played by the simulator serving its line on the
// loopback interface: the read rule on the socket, and the reasons a connect fails.

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;

class NetworkPortTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        m_lineOverTcp = true;
        StartLine({Drive(1), Drive(2, 0, {{FaultKind::Silent}})});
    }

    // Reads parameter 7 from the station. The time covers the whole exchange but not the building
    // of the request.
    TransactResult Transact(int station, long *elapsedMs)
    {
        CDriveProtocol::FrameBuffer request{};
        CDriveProtocol::FrameBuffer reply{};
        const int length = CDriveProtocol::BuildReadParameter(request, station, 7);
        const auto start = std::chrono::steady_clock::now();
        const TransactResult result = m_protocol.Transact(request.data(), length, reply.data(),
                                                          CDriveProtocol::kReadReplyCapacity, 1);
        *elapsedMs = MillisecondsSince(start);
        return result;
    }

    // What the user is told when the link cannot reach `address`.
    std::string OpenFailure(const std::string &address)
    {
        // Earlier boxes are dropped so that the count below belongs to this attempt. If there is
        // not exactly one box, the count is returned as text, such as "boxes: 0", and the caller's
        // comparison fails with that number in view.
        m_prompts.Clear();
        CLinkSequence link(m_protocol, m_prompts, m_state);
        EXPECT_FALSE(link.OpenPort(address));
        EXPECT_FALSE(m_protocol.IsOpen());
        const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
        return boxes.size() == 1 ? boxes[0].text : "boxes: " + std::to_string(boxes.size());
    }
};

TEST_F(NetworkPortTest, TheReadRuleHoldsOnTheSocket)
{
    Link(1);
    EXPECT_EQ(m_protocol.DevicePath(), m_line->SlavePath());
    long elapsed = 0;
    // The fastest of three reads is judged, so a single delay by a busy machine does not fail the
    // test: 60, 12 and 15 ms give 12.
    long quickest = 1000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(Transact(1, &elapsed), ReplyOk);
        quickest = std::min(quickest, elapsed);
    }
    EXPECT_LT(quickest, 45) << "a good reply ends the read at its LF";
    // Same station and same reply, so the longer time can only come from the changed end rule. The
    // upper limit of 350 ms keeps it apart from the time-out of a silent station.
    m_protocol.SetFastFrameEnd(false);
    ASSERT_EQ(Transact(1, &elapsed), ReplyOk);
    EXPECT_GE(elapsed, 45) << "the plain rule waits out the 50 ms gap";
    EXPECT_LT(elapsed, 350);
    EXPECT_EQ(Transact(2, &elapsed), NoReply);
    EXPECT_GE(elapsed, 350) << "a silent station is given up after 400 ms";
    EXPECT_LE(elapsed, 900);
}

TEST_F(NetworkPortTest, AConnectThatFailsSaysWhichAddressAndWhy)
{
    // Nothing listens on a free port, so the loopback connect is refused at once.
    const std::string refused = "tcp://127.0.0.1:" + std::to_string(Ser2netServer::FreePort());
    // The top-level domain "invalid" is reserved and does not resolve, whatever network the test
    // runs on.
    const std::string unknown = "rfc2217://qx725-no-such-server.invalid:4001";
    const std::string malformed = "tcp://127.0.0.1";
    const std::pair<std::string, int> cases[] = {{refused, ECONNREFUSED},
                                                 {unknown, CommResult::NameNotFound},
                                                 {malformed, CommResult::BadAddress}};
    // System errno values and CommResult codes share one int here, and CommResultText has a text
    // for both.
    for (const auto &[address, reason] : cases) {
        EXPECT_EQ(OpenFailure(address),
                  "通讯错误!!\n不能打开通讯端口!\n" + address + ": " + CommResultText(reason));
    }
    // The next connect to a server that is there works.
    EXPECT_TRUE(CLinkSequence(m_protocol, m_prompts, m_state).OpenPort(m_line->SlavePath()));
}

TEST_F(NetworkPortTest, TheServerIsReachedByItsAddressAndByItsName)
{
    // An address is read without the resolver, a name is looked up: both reach the server.
    const int port = std::stoi(m_line->SlavePath().substr(m_line->SlavePath().rfind(':') + 1));
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const std::string address = NetAddress::Compose(NetAddress::Kind::Raw, host, port);
        ASSERT_TRUE(CLinkSequence(m_protocol, m_prompts, m_state).OpenPort(address));
        long elapsed = 0;
        EXPECT_EQ(Transact(1, &elapsed), ReplyOk);
        // Closed at the end of the pass, so the next host needs a connect of its own.
        m_protocol.Close();
    }
}

TEST_F(NetworkPortTest, AServerWithoutRfc2217IsGivenUpWithinTheConnectLimit)
{
    // The simulator's socket is a raw line: it never answers the Telnet opening.
    const std::string address = "rfc2217://" + m_line->SlavePath().substr(6);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OpenFailure(address), "通讯错误!!\n不能打开通讯端口!\n" + address + ": "
                                        + CommResultText(CommResult::NoComPortOption));
    const long elapsed = MillisecondsSince(start);
    // The lower limit proves that the negotiation was waited for; a refused connect would have
    // come back much sooner.
    EXPECT_GE(elapsed, 2500);
    EXPECT_LT(elapsed, 6000);
}

TEST_F(NetworkPortTest, TheConnectCommandOpensTheChosenServerAndTheStatusBarNamesIt)
{
    const int port = std::stoi(m_line->SlavePath().substr(m_line->SlavePath().rfind(':') + 1));
    CLinkSequence link(m_protocol, m_prompts, m_state);
    // Plays the user in the connect dialog. StationText has to be set before Parse, which works
    // from it, and the returned Connect makes OnConnect go on to open the port.
    link.OnConnect([port](LinkChoice &choice) {
        choice.Network = {true, "127.0.0.1", port, NetworkLine::Raw};
        choice.Stations.StationText = "1";
        choice.Stations.Parse();
        return LinkDialogResult::Connect;
    });
    EXPECT_TRUE(m_state.Connected);
    EXPECT_EQ(m_protocol.DevicePath(), m_line->SlavePath());
    EXPECT_EQ(m_state.Settings.Network.Port, port) << "kept for the settings file";
    EXPECT_EQ(StatusPaneText(StatusPane::Station, m_state, false),
              "连接 001 " + m_line->SlavePath());
    link.Disconnect();
    EXPECT_EQ(StatusPaneText(StatusPane::Station, m_state, false), "未连接");
}

} // namespace
