/*
 * Checks that a port speaking Modbus TCP can take the place of a serial one: ASCII frames are
 * written to it and read from it, while MBAP frames travel on the socket. The first tests use
 * ScriptedGateway, a loopback server on its own thread that records each request and sends
 * whatever bytes the case makes of it. They cover the matching of replies by transaction id,
 * gateway exceptions, broken frames and lost links. The last test goes through CDriveProtocol to
 * the simulator's gateway, to show that the layers above work unchanged.
 */
#include "comm/port/ModbusTcpPort.h"
#include "comm/port/CommResult.h"
#include "comm/port/MbapFrame.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/Framing.h"

#include "comm/GatewayLine.h"
#include "support/LoopbackListener.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <poll.h>
#include <thread>

// The port in front of a Modbus TCP gateway: against a gateway of the test's own that answers
// each request as a case says, and against the simulator's gateway in front of its line.

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Answers each Modbus TCP request with the bytes `answer` makes of it (none: silence); closes
// the connection when they are empty and `hangUp` is set. One client, on a thread of its own.
class ScriptedGateway
{
public:
    using Answer = std::function<Bytes(const MbapFrame &request)>;

    ScriptedGateway(Answer answer, bool hangUp = false)
        : m_answer(std::move(answer))
        , m_hangUp(hangUp)
    {
        // Listening starts before the thread does, so m_port is known and a client can connect as
        // soon as the constructor returns.
        m_listen = ListenOnLoopback(1, &m_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptedGateway()
    {
        // The order matters: the thread sees the flag within one 10 ms poll, and the listening
        // socket is closed only after the join, when nothing polls it any more.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    // The thread works on this very object through its pointer, so it can't be copied.
    ScriptedGateway(const ScriptedGateway &) = delete;
    ScriptedGateway &operator=(const ScriptedGateway &) = delete;

    std::string Address() const { return "modbus-tcp://127.0.0.1:" + std::to_string(m_port); }
    std::vector<MbapFrame> Heard() const
    {
        // The serving thread appends to the list, so the caller gets a copy made under the lock.
        const std::lock_guard lock(m_mutex);
        return m_heard;
    }

private:
    void Serve()
    {
        int client = -1;
        MbapDecoder decoder;
        while (!m_stop) {
            // Watches the listener until a client is there, then only that client.
            pollfd watch{client >= 0 ? client : m_listen, POLLIN, 0};
            // The short timeout brings the loop back to m_stop even when nothing arrives.
            if (::poll(&watch, 1, 10) <= 0)
                continue;
            if (client < 0) {
                client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                continue;
            }
            std::uint8_t bytes[512];
            const ssize_t n = ::recv(client, bytes, sizeof bytes, 0);
            // The port has closed its end or the link failed; serving ends here and no second
            // client is taken.
            if (n <= 0)
                break;
            decoder.Feed(bytes, static_cast<std::size_t>(n));
            MbapFrame request;
            while (decoder.Next(request) == MbapDecoder::Result::Frame) {
                {
                    // Recorded before the answer goes out, so a test that has read its reply finds
                    // the request in Heard. The lock is released before the answer is made.
                    const std::lock_guard lock(m_mutex);
                    m_heard.push_back(request);
                }
                // With hangUp unset an empty answer sends zero bytes, which the client sees as
                // silence. MSG_NOSIGNAL below keeps a client that has gone from ending the test
                // with SIGPIPE.
                const Bytes answer = m_answer(request);
                if (answer.empty() && m_hangUp) {
                    ::close(client);
                    client = -1;
                    continue;
                }
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
        if (client >= 0)
            ::close(client);
    }

    Answer m_answer;
    bool m_hangUp;
    int m_listen = -1;
    int m_port = 0;
    // Written by the destructor's thread and read by the serving one, hence atomic.
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<MbapFrame> m_heard;
    std::thread m_thread;
};

Bytes Concat(Bytes a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The reply of a drive holding 300 in the register asked for.
Bytes Holding300(const MbapFrame &request, int transactionId)
{
    // Function 03, two data bytes, then 01 2C, which is 1 * 256 + 44 = 300. The id is passed
    // separately so that a case can answer with one nobody asked for.
    return EncodeMbap(static_cast<std::uint16_t>(transactionId), request.unit, {0x03, 2, 1, 0x2C});
}

// The exception `code` to a read of one register.
ScriptedGateway::Answer Exception(std::uint8_t code)
{
    return [code](const MbapFrame &request) {
        // 83 is the read function 03 with its top bit set, the mark of a Modbus exception.
        return EncodeMbap(request.transactionId, request.unit, {0x83, code});
    };
}

// One way for a gateway to answer, and what a single read should make of it.
struct ReadCase
{
    const char *name;
    ScriptedGateway::Answer answer;
    bool hangUp;
    int result;       // of the read
    std::string read; // what it gave
    // Also decides the rounds: only a link that survives is asked a second time.
    bool stillOpen;
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ModbusTcpPortCaseTest : public testing::TestWithParam<ReadCase>
{
protected:
    ScriptedPrompts m_prompts;
    // Built from m_prompts, which therefore has to stay declared before it.
    ModbusTcpPort m_port{m_prompts};
};

// Writes one ASCII request, reads until the port is done, and then looks at what the gateway heard
// on the socket.
TEST_P(ModbusTcpPortCaseTest, ARequestReadsTheAnswerToItAlone)
{
    const ReadCase &c = GetParam();
    ScriptedGateway gateway(c.answer, c.hangUp);
    ASSERT_EQ(m_port.Open(gateway.Address(), 0, 0), 0);
    // Station 7, one register at 0x0092: its ASCII request, as the protocol builds it.
    const std::string request = ":07030092000163\r\n";
    // Twice where the link stays: the second request is told from the first by its id.
    for (int round = 1; round <= (c.stillOpen ? 2 : 1); ++round) {
        SCOPED_TRACE(round);
        int written = 0;
        ASSERT_EQ(m_port.Write(request.data(), int(request.size()), &written, -1), 0);
        // Counted in the caller's ASCII characters, 17 here, not in the 12 bytes of the MBAP frame
        // sent for them.
        EXPECT_EQ(written, int(request.size()));
        char reply[80];
        int count = -1;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(m_port.ReadUntil(reply, sizeof reply, &count, -1, {}, false), c.result);
        // A count still at -1 is taken as 0, so it can't become a huge string length.
        EXPECT_EQ(std::string(reply, std::size_t(std::max(count, 0))), c.read);
        EXPECT_LT(std::chrono::steady_clock::now() - start, ModbusTcpPort::kGatewayReplyLimit)
            << "an answer, a gateway's exception and a lost link end the read at once";
        // The connection is only checked where the port still says it is open.
        EXPECT_EQ(m_port.IsOpen() && m_port.CheckConnection() == 0, c.stillOpen);
    }
    const std::vector<MbapFrame> heard = gateway.Heard();
    ASSERT_FALSE(heard.empty());
    // Ids count up from 1 on a new port, so the frame at index 0 carries 1 and that at index 1
    // carries 2.
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].transactionId, i + 1) << "a new transaction id for each request";
        EXPECT_EQ(heard[i].unit, 7) << "the station is the unit id";
        EXPECT_EQ(heard[i].pdu, (Bytes{0x03, 0x00, 0x92, 0x00, 0x01}));
    }
}

// Exceptions 0A and 0B come from the gateway and read as silence: no error, no text, link kept.
// Exception 02 is the drive's own and is passed on as ASCII. A broken header and a hang-up both
// cost the link, each with its own error code.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModbusTcpPortCaseTest,
    testing::Values(
        ReadCase{"Reply", [](const MbapFrame &r) { return Holding300(r, r.transactionId); }, false,
                 0, ":070302012CC7\r\n", true},
        ReadCase{"LateReplyFirst",
                 [](const MbapFrame &r) {
                     // A reply with an id not in use comes first in the same send; the read has to
                     // pass over it and give only the one that matches.
                     return Concat(Holding300(r, r.transactionId + 100),
                                   Holding300(r, r.transactionId));
                 },
                 false, 0, ":070302012CC7\r\n", true},
        ReadCase{"TargetFailedToRespond", Exception(0x0B), false, 0, "", true},
        ReadCase{"PathUnavailable", Exception(0x0A), false, 0, "", true},
        ReadCase{"DriveException", Exception(0x02), false, 0, ":07830274\r\n", true},
        ReadCase{"ProtocolIdNotZero",
                 [](const MbapFrame &r) {
                     Bytes frame = Holding300(r, r.transactionId);
                     // The low byte of the protocol id, which has to be 0 in Modbus TCP.
                     frame[3] = 1;
                     return frame;
                 },
                 false, ECONNABORTED, "", false},
        ReadCase{"HangUp", [](const MbapFrame &) { return Bytes{}; }, true, ECONNRESET, "", false}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Silence is no error: the read returns 0 with no characters once its limit has passed, and the
// port stays open for the next request.
TEST(ModbusTcpPortTest, AGatewayThatSaysNothingIsGivenUpAfterItsLimit)
{
    ScriptedPrompts prompts;
    ModbusTcpPort port(prompts);
    ScriptedGateway gateway([](const MbapFrame &) { return Bytes{}; });
    ASSERT_EQ(port.Open(gateway.Address(), 0, 0), 0);
    const std::string request = ":07030092000163\r\n";
    int written = 0;
    ASSERT_EQ(port.Write(request.data(), int(request.size()), &written, -1), 0);
    char reply[80];
    int count = -1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadUntil(reply, sizeof reply, &count, -1, {}, false), 0);
    EXPECT_EQ(count, 0);
    // The 50 ms allow for a wait that ends slightly early by this clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, ModbusTcpPort::kGatewayReplyLimit - 50ms);
    EXPECT_TRUE(port.IsOpen());
    // What is not a frame is not sent.
    EXPECT_EQ(port.Write("hello\r\n", 7, &written, -1), EINVAL);
    EXPECT_EQ(gateway.Heard().size(), 1u);
}

// The simulator's gateway in front of its line, through the protocol as every command uses it.
class ModbusTcpGatewayTest : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests may use m_line and
    // m_gateway without checking them.
    void SetUp() override
    {
        SimDriveConfig drive;
        drive.station = 3;
        std::string error;
        ASSERT_TRUE(StartGatewayLine({drive}, m_line, m_gateway, &error)) << error;
        ASSERT_EQ(m_protocol.Open(m_gateway->Address(), 2048, 2048), 0);
    }

    ScriptedPrompts m_prompts;
    CDriveProtocol m_protocol{m_prompts};
    std::unique_ptr<SimulatedLine> m_line;
    // Declared last and so destroyed first, before the line it stands in front of.
    std::unique_ptr<SimGateway> m_gateway;
};

TEST_F(ModbusTcpGatewayTest, RegistersLoopbackAndASilentStationThroughTheGateway)
{
    std::uint16_t values[2] = {};
    // What comes through the gateway is compared with the registers the simulated drive really
    // holds.
    ASSERT_EQ(m_protocol.ReadRegisters(3, 0x0010, 2, values), ReplyOk);
    EXPECT_EQ(values[0], m_line->Register(3, 0x0010));
    EXPECT_EQ(values[1], m_line->Register(3, 0x0011));
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    const int loopback = CDriveProtocol::BuildLoopback(request, 3);
    ASSERT_EQ(m_protocol.Transact(request.data(), loopback, reply.data(),
                                  CDriveProtocol::kReadReplyCapacity, 1),
              ReplyOk);
    // A loopback's reply repeats its request, so after the way to MBAP and back it has to match
    // character for character, LRC included.
    EXPECT_EQ(std::string(reply.data(), std::size_t(m_protocol.LastReplyLength())),
              std::string(request.data(), std::size_t(loopback)));

    // The gateway's 0B for a station with no drive: silent, and the link stays.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_protocol.ReadRegisters(9, 0x0010, 1, values), NoReply);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_TRUE(m_protocol.IsOpen());
    EXPECT_TRUE(m_prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox).empty());
    // A read from the drive that is there proves the link still works after the silent station;
    // register 0x0011 replaces the 0x0010 value in values[0].
    ASSERT_EQ(m_protocol.ReadRegisters(3, 0x0011, 1, values), ReplyOk);
    EXPECT_EQ(values[0], m_line->Register(3, 0x0011));
}

} // namespace
