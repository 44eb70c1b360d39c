#include "comm/PtyPair.h"

#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>

// The transaction against a drive played by the test on the master side of a pseudo-terminal,
// byte for byte: where a read ends and what stale or echoed input does to the result.

namespace {

using namespace std::chrono_literals;
using Chunks = std::vector<ScriptedPeer::Chunk>;

// F16 read of station 1 and its reply with the value 00AB (01+03+02+00+AB = B1, LRC 4F).
const std::string kReadF16 = ":01030092000169\r\n";
const std::string kReplyAB = ":01030200AB4F\r\n";

class DriveProtocolPtyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Ok());
        ASSERT_EQ(m_protocol.Open(m_pty.Path(), 2048, 2048), 0);
    }

    TransactResult TransactOnce(const std::string &request)
    {
        return m_protocol.Transact(request.data(), static_cast<int>(request.size()), m_reply,
                                   CDriveProtocol::kReadReplyCapacity, 1);
    }

    PtyPair m_pty;
    ScriptedPrompts m_prompts;
    AppState m_state;
    CDriveProtocol m_protocol{m_prompts};
    char m_reply[CDriveProtocol::kBufferSize] = {};
};

TEST_F(DriveProtocolPtyTest, ReadEndsAtTheLineFeedOfAGoodReply)
{
    ScriptedPeer drive(m_pty, [](const std::string &) { return Chunks{{0, kReplyAB}}; });
    // The quickest of three, so a busy machine's scheduling delay is not taken for a wait.
    long fast = 1000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(TransactOnce(kReadF16), ReplyOk);
        fast = std::min(fast, MsSince(drive.LastSent()));
    }
    EXPECT_LT(fast, 40) << "the reply was complete at its LF";

    m_protocol.SetFastFrameEnd(false);
    ASSERT_EQ(TransactOnce(kReadF16), ReplyOk);
    const long plain = MsSince(drive.LastSent());
    EXPECT_GE(plain, 45) << "the plain rule waits out the 50 ms gap";
    EXPECT_LT(plain, 300);
    EXPECT_EQ(drive.Requests(), std::vector<std::string>(4, kReadF16));
}

TEST_F(DriveProtocolPtyTest, ADamagedReplyEndsByTheGapAsBefore)
{
    // A wrong LRC: the early end never applies, the result is the plain rule's.
    ScriptedPeer drive(m_pty, [](const std::string &) { return Chunks{{0, ":01030200AB50\r\n"}}; });
    EXPECT_EQ(TransactOnce(kReadF16), BadFrame);
    EXPECT_GE(MsSince(drive.LastSent()), 45);
}

TEST_F(DriveProtocolPtyTest, BytesTrailingAGoodReplyInTheSameChunkAreDropped)
{
    // As a USB adapter delivers them: the reply and two bytes of noise in one packet.
    ScriptedPeer drive(m_pty, [](const std::string &) { return Chunks{{0, kReplyAB + "\x7F~"}}; });
    ASSERT_EQ(TransactOnce(kReadF16), ReplyOk);
    EXPECT_EQ(m_protocol.LastReplyLength(), 15);
    m_protocol.SetFastFrameEnd(false);
    EXPECT_EQ(TransactOnce(kReadF16), BadFrame);
    EXPECT_EQ(m_protocol.LastReplyLength(), 17);
}

TEST_F(DriveProtocolPtyTest, StaleInputIsDiscardedBeforeEachRequest)
{
    ScriptedPeer drive(m_pty, [](const std::string &) { return Chunks{{0, kReplyAB}}; });
    // A late reply to an earlier request, already waiting in the input.
    m_pty.Send(":0203020005F4\r\n");
    std::this_thread::sleep_for(20ms);
    // F17 (0..200) can hold the value; the reply names no register.
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, 17, &value), ReplyOk);
    EXPECT_EQ(value, 0x00AB);

    // The plain rule keeps the stale bytes, which spoil the reply.
    m_protocol.SetFastFrameEnd(false);
    m_pty.Send(":0203020005F4\r\n");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(TransactOnce(kReadF16), BadFrame);
}

TEST_F(DriveProtocolPtyTest, AnEchoOfTheRequestIsNeverTakenForTheReply)
{
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast frame end" : "plain rule");
        m_protocol.SetFastFrameEnd(fast);
        {
            // An adapter that hears itself, then the drive's reply: one frame of garbage.
            ScriptedPeer drive(m_pty, [](const std::string &request) {
                return Chunks{{0, request}, {5, kReplyAB}};
            });
            EXPECT_EQ(TransactOnce(kReadF16), BadFrame);
        }
        {
            // The echo alone passes the frame check, but it is no reply to a read.
            ScriptedPeer silentDrive(m_pty, [](const std::string &request) {
                return Chunks{{0, request}};
            });
            std::uint16_t value = 0;
            EXPECT_EQ(m_protocol.ReadParameter(1, 16, &value), BadFrame);
            // Three reads, and the probe the first mismatch calls for before the next.
            EXPECT_EQ(silentDrive.Requests().size(), 4u);
        }
    }
}

TEST_F(DriveProtocolPtyTest, ALoopbackReplyEqualToTheRequestEndsByTheGap)
{
    ScriptedPeer drive(m_pty, [](const std::string &request) { return Chunks{{0, request}}; });
    CDriveProtocol::FrameBuffer request{};
    const int length = CDriveProtocol::BuildLoopback(request, 1);
    ASSERT_EQ(m_protocol.Transact(request.data(), length, m_reply,
                                  CDriveProtocol::kShortReplyCapacity + 10, 1),
              ReplyOk);
    // A capacity above the frame's length, so that only the gap can end the read; the real
    // loopback reads 17 characters and ends there in either case.
    EXPECT_GE(MsSince(drive.LastSent()), 45) << "it could be the adapter's echo";
}

struct MisshapedReply
{
    const char *name;
    std::string reply;
};

class MisshapedReadReplyTest : public DriveProtocolPtyTest,
                               public testing::WithParamInterface<MisshapedReply>
{};

// Replies whose LRC is right but whose frame cannot carry the register asked for.
TEST_P(MisshapedReadReplyTest, IsACheckErrorNotAValue)
{
    const std::string reply = GetParam().reply;
    ScriptedPeer drive(m_pty, [reply](const std::string &) { return Chunks{{0, reply}}; });
    ASSERT_EQ(TransactOnce(kReadF16), ReplyOk) << "the frame check alone accepts it";
    std::uint16_t value = 0x1234;
    EXPECT_EQ(m_protocol.ReadParameter(1, 16, &value), BadFrame);
    EXPECT_EQ(value, 0x1234);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MisshapedReadReplyTest,
    testing::Values(MisshapedReply{"NoRegisters", ":010300FC\r\n"},
                    // Says four bytes, holds two: 01+03+04+00+AB = B3, LRC 4D.
                    MisshapedReply{"WrongByteCount", ":01030400AB4D\r\n"},
                    // Two registers where one was asked: 01+03+04+00+AB+00+01 = B4, LRC 4C.
                    MisshapedReply{"TooManyRegisters", ":01030400AB00014C\r\n"}),
    [](const testing::TestParamInfo<MisshapedReply> &info) { return info.param.name; });

TEST_F(DriveProtocolPtyTest, AnExceptionReplyIsReportedWithItsText)
{
    ScriptedPeer drive(m_pty, [](const std::string &) { return Chunks{{0, ":0183522A\r\n"}}; });
    std::uint16_t value = 0;
    const TransactResult result = m_protocol.ReadParameter(1, 16, &value);
    ASSERT_EQ(result, ReplyException);
    EXPECT_EQ(drive.Requests().size(), 1u) << "an exception is an answer: no retry";
    m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::View);
    ASSERT_EQ(m_prompts.Entries().size(), 1u);
    const ScriptedPrompts::Entry &box = m_prompts.Entries()[0];
    EXPECT_EQ(box.kind, ScriptedPrompts::Kind::MessageBox);
    EXPECT_EQ(box.text, "地址错误!");
    EXPECT_EQ(box.caption, "错误消息");
    EXPECT_EQ(box.icon, PromptIcon::Information);
    EXPECT_EQ(box.owner, PromptOwner::View);
}

// Confirmations of another write: good frames, but no proof that this write was done.
TEST_F(DriveProtocolPtyTest, AConfirmationOfAnotherWriteIsACheckError)
{
    // C01 = 300 at station 5, confirmed for C02 (register 0066), then for station 6.
    m_state.Connected = true;
    for (const std::string &confirmation :
         {std::string(":05100066000184\r\n"), std::string(":06100065000184\r\n")}) {
        m_prompts.Clear();
        ScriptedPeer drive(m_pty, [confirmation](const std::string &) {
            return Chunks{{0, confirmation}};
        });
        EXPECT_EQ(m_protocol.WriteParameterValue(5, 101, 300), BadFrame) << confirmation;
        EXPECT_EQ(drive.Requests().size(), 3u);
    }
}

TEST_F(DriveProtocolPtyTest, UnpluggedAdapterFailsEveryAttemptWithoutHanging)
{
    m_pty.CloseMaster();
    const auto start = SteadyClock::now();
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, 16, &value), NoReply);
    EXPECT_LT(MsSince(start), 500) << "three failed writes, no time-outs waited for";
    EXPECT_EQ(m_protocol.LastError(), EIO);
}

} // namespace
