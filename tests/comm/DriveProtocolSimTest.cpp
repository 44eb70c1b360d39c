/*
 * Runs CDriveProtocol and CParameterWrite against simulated drives and judges them by the result
 * returned, the requests the line heard and the dialogs shown. A test first calls StartOneDrive
 * with the faults its drive is to play; that starts the line, opens the port on it and marks the
 * state connected. The one AppState is shared: the write checks the connection and holds the
 * operation flag in it, and the prompts sample that flag while a dialog is up. Expected register
 * values are set or read on the line directly, not through the protocol.
 */
#include "comm/job/ParameterWrite.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "sim/SimulatedLine.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

// Requests end to end: the real serial port on the slave side of a pseudo-terminal, the
// simulated line of drives on the master side, paced at the line speed.

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Records whether the operation flag was held while each dialog was up.
class FlagWatchingPrompts : public ScriptedPrompts
{
public:
    explicit FlagWatchingPrompts(const AppState &state)
        : m_state(state)
    {}
    // One entry for each fixed dialog, in the order shown, so comparing with {true} also proves
    // that there was just one.
    std::vector<bool> flagDuringDialogs;

protected:
    void Watch(Kind kind) override
    {
        // Message boxes are left out: a test that expects one finds nothing here.
        if (kind == Kind::FixedDialog)
            flagDuringDialogs.push_back(m_state.OperationActive);
    }

private:
    // Read at the moment of each dialog, so it must be a reference to the live state and not a
    // copy.
    const AppState &m_state;
};

class DriveProtocolSimTest : public testing::Test
{
protected:
    // Returns void because the ASSERT macros leave by a plain return.
    void StartLine(std::vector<SimDriveConfig> drives)
    {
        SimLineConfig config;
        config.drives = std::move(drives);
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
        // The slave path belongs to a running line, so the port can be opened only after Start.
        ASSERT_EQ(m_protocol.Open(m_line->SlavePath(), 2048, 2048), 0);
        ASSERT_EQ(m_protocol.SetState(38400, 8, 0, 0), 0);
        // Set by hand, as no link sequence runs here; without it CParameterWrite refuses to send.
        m_state.Connected = true;
    }

    void StartOneDrive(std::vector<Fault> faults = {})
    {
        SimDriveConfig drive;
        drive.station = 1;
        drive.faults = std::move(faults);
        StartLine({drive});
    }

    // Counts by the station addressed, whether or not a drive answers there: station 2 has no
    // drive in the silent-station test and still counts 3.
    std::size_t RequestsTo(int station) const
    {
        std::size_t count = 0;
        for (const SimRequest &request : m_line->Requests())
            count += request.station == station ? 1 : 0;
        return count;
    }

    // The order of these members matters: the prompts refer to the state, and the protocol and the
    // write to what stands above them. The line, declared last, is destroyed first.
    AppState m_state;
    FlagWatchingPrompts m_prompts{m_state};
    CDriveProtocol m_protocol{m_prompts};
    // The one-parameter write with its report (the online edit's), on this protocol.
    CParameterWrite m_write{m_protocol, m_prompts, m_state};
    std::unique_ptr<SimulatedLine> m_line;
};

TEST_F(DriveProtocolSimTest, SilentStationCostsThreeTransactions)
{
    StartOneDrive();
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    // Station 2 is not on the line, which holds only station 1, so nothing ever answers.
    const int length = CDriveProtocol::BuildLoopback(request, 2);
    const auto start = SteadyClock::now();
    const TransactResult result = m_protocol.TransactWithRetry(request.data(), length, reply.data(),
                                                               CDriveProtocol::kShortReplyCapacity);
    const auto elapsed = SteadyClock::now() - start;
    EXPECT_EQ(result, NoReply);
    // At least 1100 ms over three attempts is about 367 ms each: every attempt has to wait for its
    // reply before the next is sent.
    EXPECT_GE(elapsed, 1100ms);
    EXPECT_LE(elapsed, 2500ms);
    EXPECT_EQ(RequestsTo(2), 3u);
    m_protocol.ShowTransactError(result, reply.data(), PromptOwner::MainWindow);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
}

TEST_F(DriveProtocolSimTest, ReadsTheDrivesValue)
{
    StartOneDrive();
    m_line->SetRegister(1, RegisterOf(1), 1234);
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, 1, &value), ReplyOk);
    EXPECT_EQ(value, 1234);
    std::uint16_t limits[2] = {};
    int from = 0;
    // Two adjacent registers in one request: F07 and F08 come back in that order, and the two
    // reads of this test make two requests in all.
    EXPECT_EQ(m_protocol.ReadRegisters(1, DriveRegister::FrequencyLimits, 2, limits, &from),
              ReplyOk);
    EXPECT_EQ(limits[0], m_line->Register(1, RegisterOf(7)));
    EXPECT_EQ(limits[1], m_line->Register(1, RegisterOf(8)));
    EXPECT_EQ(from, 1);
    EXPECT_EQ(RequestsTo(1), 2u);
}

struct FaultCase
{
    const char *name;
    Fault fault;
    TransactResult expected;
    // Requests the station must hear in all, repeats included.
    std::size_t sends;
};

class DriveFaultTest : public DriveProtocolSimTest, public testing::WithParamInterface<FaultCase>
{};

// A damaged or foreign reply is asked for again until three requests are spent; a good reply or an
// exception settles the matter with the first.
TEST_P(DriveFaultTest, GivesItsResult)
{
    const FaultCase &c = GetParam();
    StartOneDrive({c.fault});
    std::uint16_t value = 0;
    int from = 0;
    EXPECT_EQ(m_protocol.ReadRegisters(1, RegisterOf(16), 1, &value, &from), c.expected);
    EXPECT_EQ(RequestsTo(1), c.sends);
    if (c.expected == ReplyOk) {
        EXPECT_EQ(value, m_line->Register(1, RegisterOf(16)));
    }
}

// The exception is set on register 0092, which is F16, the one the test reads. A reply that comes
// in pieces is still put together from a single request.
INSTANTIATE_TEST_SUITE_P(
    Faults, DriveFaultTest,
    testing::Values(FaultCase{"BadLrc", {FaultKind::BadLrc}, BadFrame, 3},
                    FaultCase{"LowerCaseHex", {FaultKind::LowerCaseHex}, BadFrame, 3},
                    FaultCase{"Echo", {FaultKind::Echo}, BadFrame, 3},
                    FaultCase{"OtherStation", {FaultKind::OtherStation, 7}, BadFrame, 3},
                    FaultCase{"ByteByByte", {FaultKind::ByteByByte, 20}, ReplyOk, 1},
                    FaultCase{"Exception", {FaultKind::ExceptionOn, 0x0092}, ReplyException, 1}),
    [](const testing::TestParamInfo<FaultCase> &info) { return info.param.name; });

TEST_F(DriveProtocolSimTest, ReplyFromAnotherStationPassesTransactButGivesNoValue)
{
    StartOneDrive({{FaultKind::OtherStation, 7}});
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    const int length = CDriveProtocol::BuildReadParameter(request, 1, 16);
    // Transact checks the frame but not who sent it, so a sound reply from station 7 is accepted;
    // comparing the station is left to ReadRegisters.
    EXPECT_EQ(m_protocol.Transact(request.data(), length, reply.data(),
                                  CDriveProtocol::kReadReplyCapacity, 1),
              ReplyOk);
    EXPECT_EQ(ReplyStation(reply.data()), 7);
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadRegisters(1, RegisterOf(16), 1, &value), BadFrame);
    // One request from Transact and three from ReadRegisters.
    EXPECT_EQ(RequestsTo(1), 4u);
}

TEST_F(DriveProtocolSimTest, TrailingBytesSpoilOnlyThePlainRule)
{
    StartOneDrive({{FaultKind::TrailingBytes, 2}});
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, 16, &value), ReplyOk);
    // The trailing bytes of that reply must not spoil the next one.
    EXPECT_EQ(m_protocol.ReadParameter(1, 17, &value), ReplyOk);
    EXPECT_EQ(value, m_line->Register(1, RegisterOf(17)));
    // Now the read goes on until the gap, so the two extra bytes become part of the frame and
    // spoil it.
    m_protocol.SetFastFrameEnd(false);
    EXPECT_EQ(m_protocol.ReadParameter(1, 16, &value), BadFrame);
}

TEST_F(DriveProtocolSimTest, ParameterWriteNeedsAConnection)
{
    StartOneDrive();
    m_state.Connected = false;
    EXPECT_FALSE(m_write.Write(PromptOwner::View, 1, 101, 300));
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NotConnected});
    EXPECT_FALSE(m_state.OperationActive);
    // Gives a request sent by mistake time to reach the line; an immediate look could find the
    // list empty too early.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(m_line->Requests().empty());
}

TEST_F(DriveProtocolSimTest, ParameterWriteToASilentStation)
{
    StartOneDrive({{FaultKind::Silent}});
    EXPECT_FALSE(m_write.Write(PromptOwner::View, 1, 101, 300));
    // Three requests are the attempts of one step, so the write gives up at the first step that
    // stays silent.
    EXPECT_EQ(RequestsTo(1), 3u);
    ASSERT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_EQ(m_prompts.Entries()[0].owner, PromptOwner::View);
    // The report comes up while the operation is still held; the flag falls only once the dialog
    // is closed.
    EXPECT_EQ(m_prompts.flagDuringDialogs, std::vector<bool>{true});
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(DriveProtocolSimTest, ParameterWriteWritesTheDrive)
{
    StartOneDrive();
    // F01, the acceleration time, to 30.0 s.
    EXPECT_TRUE(m_write.Write(PromptOwner::View, 1, 1, 300));
    EXPECT_EQ(m_line->Register(1, RegisterOf(1)), 300);
    // The value before (for the journal), the write, the value read back.
    ASSERT_EQ(m_line->Requests().size(), 3u);
    // Station 01, function 10, register 0001, one register, two bytes, 012C = 300. The bytes add
    // up to 42, so the LRC is 100 - 42 = BE.
    EXPECT_EQ(m_line->Requests()[1].frame, ":01100001000102012CBE\r\n");
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::WriteDone});
    EXPECT_EQ(m_prompts.flagDuringDialogs, std::vector<bool>{true});
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(DriveProtocolSimTest, ParameterWriteReportsTheDrivesRefusal)
{
    StartOneDrive();
    // F03 takes 0 or 1: the drive answers with exception 54.
    EXPECT_FALSE(m_write.Write(PromptOwner::View, 1, 3, 5));
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<std::string>{"数据超出范围!"});
    EXPECT_TRUE(m_prompts.FixedDialogs().empty());
    EXPECT_EQ(RequestsTo(1), 2u) << "the value before and the refused write";
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(DriveProtocolSimTest, WriteInsideAnOuterHoldLeavesTheFlagSet)
{
    StartOneDrive();
    // F01 is written, F03 is refused by the drive: neither may end the dialog's hold.
    for (const auto &[paramId, value] : {std::pair{1, 300}, std::pair{3, 5}}) {
        {
            // Write takes its own hold inside this one and must put back what it found, not simply
            // clear the flag.
            const OperationScope dialog(m_state);
            m_write.Write(PromptOwner::View, 1, paramId, static_cast<std::uint16_t>(value));
            EXPECT_TRUE(m_state.OperationActive) << "F" << paramId;
        }
        EXPECT_FALSE(m_state.OperationActive) << "F" << paramId;
    }
    EXPECT_EQ(RequestsTo(1), 5u) << "F01 read, written, read back; F03 read, refused";
}

} // namespace
