/*
 * Drives the poll timer by hand against simulated drives and checks what went over the line, what
 * landed in the station records and what the windows were told. A tick reads four register blocks
 * from a station in a fixed order; when a read fails, the kind of failure and the scripted answer
 * decide whether the station, the monitor and the link stay. Opening a monitor through the fixture
 * also clears the requests, prompts and refresh count it caused, so later counts belong to the
 * ticks. Faults and answers have to be set before the tick that meets them.
 */
#include "monitor/MonitorFixture.h"

#include "comm/port/PortInterrupt.h"
#include "comm/port/StopSignal.h"
#include "monitor/FaultText.h"
#include "monitor/MonitorFormat.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

namespace {

using Kind = ScriptedPrompts::Kind;

constexpr int kC16 = 116;

class MonitorPollTest : public MonitorFixture
{};

// Four reads give three refreshes because the limits, read first, cause none; a station that fails
// right after them adds no refresh in the multi test further down.
TEST_F(MonitorPollTest, SingleTickReadsFourBlocksInOrderAndRefreshesThreeTimes)
{
    StartLinked({Drive(5, 3)}, 5);
    OpenSingle(5);
    Record(5).SelectedParam = kC16;

    Tick();

    EXPECT_EQ(ReadsOf(5), (std::vector<HeardRead>{
                              {0x0008, 2}, {0x00F2, 9}, {0x00EF, 3}, {RegisterOf(kC16), 1}}));
    EXPECT_EQ(m_line->Requests().size(), 4u) << "nothing else is sent, to no other station";
    EXPECT_EQ(m_windows.refreshes, 3);
    const StationMonitor &record = Record(5);
    EXPECT_EQ(record.FreqUpperLimit, m_line->Register(5, RegisterOf(7)));
    EXPECT_EQ(record.FreqLowerLimit, m_line->Register(5, RegisterOf(8)));
    EXPECT_EQ(record.BusVoltage, m_line->Register(5, 0x00F5));
    EXPECT_EQ(record.ParamValue[kC16], m_line->Register(5, RegisterOf(kC16)));
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(MonitorPollTest, TickSendsNothingUnlessLinkedIdleAndOpen)
{
    StartLinked({Drive(5)}, 5);
    OpenSingle(5);
    struct Case
    {
        const char *what;
        bool connected, operationActive, monitorOpen;
    };
    // Each case breaks one of the three conditions and leaves the other two met. The middle one
    // also shows that a skipped tick must not clear an OperationActive it did not set.
    for (const Case &c :
         {Case{"not connected", false, false, true}, Case{"operation under way", true, true, true},
          Case{"no monitor open", true, false, false}}) {
        m_state.Connected = c.connected;
        m_state.OperationActive = c.operationActive;
        m_state.MonitorOpen = c.monitorOpen;
        Tick();
        EXPECT_TRUE(m_line->Requests().empty()) << c.what;
        EXPECT_EQ(m_state.OperationActive, c.operationActive) << c.what;
    }
}

// A cycle whose job was cancelled (its window closed) fails its read: nothing is told, and the
// abort a box would answer for it does not take the link down.
TEST_F(MonitorPollTest, CancelledCycleTellsNothingAndKeepsTheLink)
{
    StartLinked({Drive(5)}, 5);
    OpenSingle(5);
    StopSignal stop;
    ASSERT_TRUE(stop.Prepare());
    PortInterrupt::WatchOnThisThread(&stop);
    stop.Raise();
    // This answer would close the link if a dialog asked for it, as it does for the silent drive
    // below; here it has to stay unused.
    m_prompts.Answer(PromptButton::Abort);

    Tick();
    // The watch refers to the local stop, so it has to be taken off before the test returns and
    // later work runs on this thread.
    PortInterrupt::WatchOnThisThread(nullptr);

    EXPECT_TRUE(m_prompts.Entries().empty());
    EXPECT_TRUE(m_state.Connected);
    EXPECT_TRUE(m_protocol.IsOpen());
    EXPECT_TRUE(m_windows.single);
    EXPECT_EQ(m_windows.refreshes, 0);
}

TEST_F(MonitorPollTest, StatusAndTerminalWordsAreDecoded)
{
    StartLinked({Drive(5)}, 5);
    OpenSingle(5);
    struct Case
    {
        std::uint16_t commandWord; // the drive's status and terminals follow it
        const char *status;
        const char *direction;
        // 0x0020 to 0x0100 are positions 0 to 3, and 0x0800 and 0x1000 are 4 and 5, so the command
        // word 0x1823 gives on, off, off, off, on, on.
        std::array<bool, kTerminalCount> terminals;
    };
    // Run and reverse give StatusWord 0x0003; S1, AIN and RY1 give TerminalWord 0x00C1.
    const Case cases[] = {
        {0x0040 | 0x0080 | 0x0100, "停止", "正转>>", {false, true, true, true, false, false}},
        {0x0003 | 0x0020 | 0x0800 | 0x1000,
         "运转",
         "<<反转",
         {true, false, false, false, true, true}},
    };
    for (const Case &c : cases) {
        m_line->SetRegister(5, DriveRegister::CommandWord, c.commandWord);
        Tick();
        const StationMonitor &record = Record(5);
        EXPECT_EQ(StatusText(record.Running), c.status) << c.commandWord;
        EXPECT_EQ(DirectionText(record.Reverse), c.direction) << c.commandWord;
        EXPECT_EQ(record.TerminalOn, c.terminals) << c.commandWord;
    }
    // Holds for the last case alone, whose command word is still on the drive when the loop ends.
    EXPECT_EQ(m_line->Register(5, 0x00F1), 0x00C1);
}

TEST_F(MonitorPollTest, FaultCodeIsRead)
{
    StartLinked({Drive(5)}, 5);
    OpenSingle(5);
    m_line->SetRegister(5, 0x00F0, 2);
    Tick();
    EXPECT_EQ(FaultText(Record(5).FaultCode), " OC");
}

TEST_F(MonitorPollTest, SilentDriveAbortedEndsSingleMonitorAndLink)
{
    StartLinked({Drive(5)}, 5);
    OpenSingle(5);
    m_line->SetFaults(5, {{FaultKind::Silent}});
    m_prompts.Answer(PromptButton::Abort);

    Tick();

    const auto dialogs = m_prompts.EntriesOf(Kind::FixedDialog);
    // The retries happen inside one tick and end in a single dialog, so the user is asked once and
    // not for each attempt.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].id, FixedDialogId::MonitorError);
    EXPECT_EQ(dialogs[0].text, Text(TextId::CommError) + "\n站号: 005");
    EXPECT_EQ(ReadsOf(5), (std::vector<HeardRead>(3, {0x0008, 2}))) << "three attempts";
    EXPECT_FALSE(m_windows.single);
    EXPECT_FALSE(m_state.MonitorOpen);
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_EQ(m_windows.refreshes, 0);
}

TEST_F(MonitorPollTest, ReplyFromAnotherStationIsACheckError)
{
    StartLinked({Drive(5, 0, {{FaultKind::OtherStation, 6}})}, 5);
    Record(6).FreqUpperLimit = 1234;
    // The monitor is marked open by hand: OpenSingle would reset the table, losing the 1234, and
    // would read the version over the faulty line.
    m_state.MonitorOpen = true;
    m_windows.single = true;

    Tick();

    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::CheckError});
    EXPECT_EQ(Record(6).FreqUpperLimit, 1234) << "no value lands in the other record";
    EXPECT_EQ(Record(5).FreqUpperLimit, 500);
    EXPECT_TRUE(m_state.Connected);
}

TEST_F(MonitorPollTest, MultiStationSilentAtItsFirstStepEndsTheTickAndAbortTakesItOffLine)
{
    StartLinked({Drive(1), Drive(2), Drive(3)}, 1);
    OpenMulti({1, 2, 3});
    // The fault comes after OpenMulti, because a station silent during the probe would be off line
    // and not polled.
    m_line->SetFaults(2, {{FaultKind::Silent}});
    m_prompts.Answer(PromptButton::Abort);

    Tick();

    EXPECT_EQ(ReadsOf(1).size(), 4u);
    EXPECT_EQ(ReadsOf(2).size(), 3u) << "three attempts at the limits";
    EXPECT_TRUE(ReadsOf(3).empty()) << "the panels after the silent station wait";
    EXPECT_EQ(m_windows.refreshes, 3);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::MonitorError});
    EXPECT_FALSE(Record(2).Online);
    EXPECT_EQ(m_windows.panelsClosed, std::vector<int>{2});
    EXPECT_TRUE(m_state.Connected) << "the multi monitor keeps the link";

    m_line->ClearRequests();
    Tick();
    EXPECT_EQ(ReadsOf(1).size(), 4u);
    EXPECT_TRUE(ReadsOf(2).empty());
    EXPECT_EQ(ReadsOf(3).size(), 4u);
}

TEST_F(MonitorPollTest, MultiContinueKeepsTheStationInThePoll)
{
    StartLinked({Drive(1), Drive(2)}, 1);
    OpenMulti({1, 2});
    m_line->SetFaults(1, {{FaultKind::Silent}});
    m_prompts.Answer(PromptButton::Continue);
    Tick();
    EXPECT_TRUE(Record(1).Online);
    EXPECT_TRUE(m_windows.panelsClosed.empty());
    EXPECT_TRUE(ReadsOf(2).empty());

    // Station 1 kept its place, so once it answers the tick reads it in full and goes on to
    // station 2.
    m_line->SetFaults(1, {});
    m_line->ClearRequests();
    Tick();
    EXPECT_EQ(ReadsOf(1).size(), 4u);
    EXPECT_EQ(ReadsOf(2).size(), 4u);
}

TEST_F(MonitorPollTest, MultiFailureAfterTheLimitsGoesOnWithTheNextStation)
{
    // The exception sits on the second block. The probe sends loopbacks and reads no registers, so
    // station 1 still comes on line before the tick meets it.
    StartLinked({Drive(1, 0, {{FaultKind::ExceptionOn, 0x00F2}}), Drive(2)}, 1);
    OpenMulti({1, 2});

    Tick();

    EXPECT_EQ(ReadsOf(1), (std::vector<HeardRead>{{0x0008, 2}, {0x00F2, 9}}));
    EXPECT_EQ(ReadsOf(2).size(), 4u);
    EXPECT_EQ(m_prompts.MessageTexts(),
              std::vector<std::string>{Text(TextId::FirstDriveException + 1)});
    EXPECT_EQ(m_windows.refreshes, 3) << "station 2's three steps";
    EXPECT_TRUE(Record(1).Online);
}

TEST_F(MonitorPollTest, MultiPollsOnlyTheOnLineStationsOfTheRowShown)
{
    StartLinked({Drive(4), Drive(6)}, 4);
    OpenMulti({4, 6});
    ASSERT_EQ(m_windows.topRow, 0);

    Tick();
    EXPECT_EQ(ReadsOf(4).size(), 4u);
    EXPECT_TRUE(ReadsOf(6).empty()) << "station 6 is on the next row";

    m_line->ClearRequests();
    // Rows hold five stations, so row 1 stands for 6 to 10. Moving the row is enough to change the
    // polled stations; both remain on line.
    m_windows.topRow = 1;
    Tick();
    EXPECT_TRUE(ReadsOf(4).empty());
    EXPECT_EQ(ReadsOf(6).size(), 4u);
}

} // namespace
