#include "comm/job/LinkSequence.h"
#include "comm/log/CommLog.h"

#include "comm/SimLineFixture.h"

#include <functional>

// An RS-485 adapter that hears its own transmission, played by the simulator's echo fault:
// with the local echo setting on automatic every request gets its reply; with it off the line
// fails as it always did.

namespace {

constexpr int kF07 = 7;
constexpr int kC12 = 112;

struct RequestKind
{
    const char *name;
    // Sends the request; checks what a good reply carried.
    std::function<TransactResult(CDriveProtocol &, SimulatedLine &)> send;
    // What it does through an echoing adapter without echo removal: the genuine reply of a
    // loopback or a single-register write repeats the request, so the echo passes for it (and
    // the drive's own reply to a loopback is never seen; a write's confirmation may be heard
    // after it). A read fails, with a bad frame or, when the
    // echo's tail meets the next attempt, no reply. A parameter write's echo is refused as not
    // its confirmation; whether a retry then meets the drive's own confirmation depends on when
    // the bytes arrive, and either outcome is right as long as a pass wrote the value.
    enum class WithoutRemoval { Passes, Fails, Either } withoutRemoval;
};

using enum RequestKind::WithoutRemoval;

const RequestKind kRequests[] = {
    {"loopback",
     [](CDriveProtocol &protocol, SimulatedLine &) {
         CDriveProtocol::FrameBuffer request{};
         CDriveProtocol::FrameBuffer reply{};
         const int length = CDriveProtocol::BuildLoopback(request, 1);
         return protocol.TransactWithRetry(request.data(), length, reply.data(),
                                           CDriveProtocol::kShortReplyCapacity);
     },
     Passes},
    {"read parameter",
     [](CDriveProtocol &protocol, SimulatedLine &) {
         std::uint16_t value = 0;
         const TransactResult result = protocol.ReadParameter(1, kF07, &value);
         if (result == ReplyOk) {
             EXPECT_EQ(value, 5000);
         }
         return result;
     },
     Fails},
    {"read outputs block",
     [](CDriveProtocol &protocol, SimulatedLine &line) {
         std::uint16_t values[9] = {};
         const TransactResult result
             = protocol.ReadRegisters(1, DriveRegister::StatusBlock2, 9, values);
         if (result == ReplyOk) {
             EXPECT_EQ(values[0], line.Register(1, DriveRegister::StatusBlock2));
         }
         return result;
     },
     Fails},
    {"write register",
     [](CDriveProtocol &protocol, SimulatedLine &line) {
         const TransactResult result
             = protocol.WriteRegister(1, DriveRegister::FrequencyCommand, 3000);
         if (result == ReplyOk) {
             EXPECT_EQ(line.Register(1, DriveRegister::FrequencyCommand), 3000);
         }
         return result;
     },
     // The echo passes for the confirmation, but the drive's own confirmation after it in
     // the quiet time makes it doubtful, unless it comes later than that.
     Either},
    {"write parameter",
     [](CDriveProtocol &protocol, SimulatedLine &line) {
         const TransactResult result = protocol.WriteParameterValue(1, kC12, 60);
         if (result == ReplyOk) {
             EXPECT_EQ(line.Register(1, RegisterOf(kC12)), 60);
         }
         return result;
     },
     Either},
};

class LocalEchoTest : public SimLineFixture
{
protected:
    void StartDrive(std::vector<Fault> faults, bool removal)
    {
        StartLine({Drive(1, 0, std::move(faults))});
        Link(1);
        m_protocol.SetEchoRemoval(removal);
    }

    std::size_t Sends() const { return m_line->Requests().size(); }
};

TEST_F(LocalEchoTest, RemovalGivesEveryRequestItsReplyThroughAnEchoingAdapter)
{
    StartDrive({{FaultKind::Echo}}, true);
    for (const RequestKind &kind : kRequests) {
        m_line->ClearRequests();
        EXPECT_EQ(kind.send(m_protocol, *m_line), ReplyOk) << kind.name;
        EXPECT_EQ(Sends(), 1u) << kind.name << ": no retry needed";
    }
}

TEST_F(LocalEchoTest, WithRemovalOffAnEchoingAdapterFailsAsBefore)
{
    StartDrive({{FaultKind::Echo}}, false);
    for (const RequestKind &kind : kRequests) {
        const bool passed = kind.send(m_protocol, *m_line) == ReplyOk;
        if (kind.withoutRemoval != Either) {
            EXPECT_EQ(passed, kind.withoutRemoval == Passes) << kind.name;
        }
    }
}

TEST_F(LocalEchoTest, RemovalChangesNothingOnALineWithoutEcho)
{
    StartDrive({}, true);
    for (const RequestKind &kind : kRequests) {
        m_line->ClearRequests();
        EXPECT_EQ(kind.send(m_protocol, *m_line), ReplyOk) << kind.name;
        EXPECT_EQ(Sends(), 1u) << kind.name;
    }
}

TEST_F(LocalEchoTest, OnceTheAdapterEchoedItsEchoAloneIsNoReply)
{
    // Answers the first request, then only the adapter's echo comes back.
    StartDrive({{FaultKind::Echo}, {FaultKind::SilentAfter, 1}}, true);
    ASSERT_EQ(kRequests[0].send(m_protocol, *m_line), ReplyOk);
    for (const RequestKind &kind : kRequests)
        EXPECT_EQ(kind.send(m_protocol, *m_line), NoReply) << kind.name;
}

TEST_F(LocalEchoTest, TheLogShowsTheEchoTakenOff)
{
    StartDrive({{FaultKind::Echo}}, true);
    CCommLog log;
    m_protocol.SetRecorder(&log);
    std::uint16_t value = 0;
    ASSERT_EQ(m_protocol.ReadParameter(1, kF07, &value), ReplyOk);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[1].kind, CommEventKind::EchoRemoved);
    EXPECT_EQ(log.Entries()[1].frame, ":010300080001F3");
    EXPECT_EQ(log.Entries()[2].meaning, "读 F07 频率上限 (Hz) = 50.00");
}

TEST_F(LocalEchoTest, ConnectFollowsTheSetting)
{
    StartLine({Drive(1, 3, {{FaultKind::Echo}})});
    CLinkSequence link(m_protocol, m_prompts, m_state);

    m_state.Settings.LocalEcho = LocalEchoMode::Off;
    EXPECT_FALSE(link.Connect("COM1", {1}));
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::CheckError});
    EXPECT_FALSE(m_protocol.IsOpen());

    m_prompts.Clear();
    m_state.Settings.LocalEcho = LocalEchoMode::Automatic;
    EXPECT_TRUE(link.Connect("COM1", {1}));
    EXPECT_TRUE(m_state.Connected);
    EXPECT_EQ(m_state.CurrentModel, 3);
    EXPECT_TRUE(m_prompts.Entries().empty());
}

} // namespace
