/*
 * Checks the way from a panel button or entry to the register written on the drive. The panel
 * notes a command in the station's record and posts a request kind; the control then reads the
 * command word, changes the bits asked for, writes it back and clears the notes. Frequency and
 * setting entries are checked against limits before they are sent. The panels made by Panel() hand
 * requests over synchronously, so a test can look at the line right after the call.
 */
#include "monitor/MonitorFixture.h"

#include "params/TextIds.h"
#include "params/TextTable.h"

namespace {

using Kind = ScriptedPrompts::Kind;
using Outcome = CMonitorPanel::Outcome;

// The S2 bit of the command word; the toggle test depends on it matching TerminalS2.
constexpr std::uint16_t kS2 = 0x0040;

class MonitorRequestsTest : public MonitorFixture
{
protected:
    void SetUp() override
    {
        StartLinked({Drive(5)}, 5);
        OpenSingle(5);
    }

    std::vector<std::uint16_t> CommandWords() const
    {
        return WritesTo(5, DriveRegister::CommandWord);
    }
};

TEST_F(MonitorRequestsTest, RunReverseStopChangeTheirBitsOfTheWordRead)
{
    CMonitorPanel panel = Panel(5);
    for (PanelCommand command : {PanelCommand::Run, PanelCommand::Reverse, PanelCommand::Stop})
        EXPECT_TRUE(panel.Command(command));
    // From 0, run sets 0x0001, reverse adds 0x0002 to give 0x0003, and stop takes 0x0001 off,
    // leaving the direction at 0x0002.
    EXPECT_EQ(CommandWords(), (std::vector<std::uint16_t>{0x0001, 0x0003, 0x0002}));
    EXPECT_EQ(ReadsOf(5), (std::vector<HeardRead>(3, {DriveRegister::CommandWord, 1})))
        << "each request reads the word first";
    EXPECT_FALSE(Record(5).RunRequest || Record(5).StopRequest || Record(5).ReverseRequest);
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(MonitorRequestsTest, TerminalSwitchFlipsAgainstThePolledState)
{
    CMonitorPanel panel = Panel(5);
    struct Case
    {
        std::uint16_t drive; // the command word on the drive, which the poll reads back
        std::uint16_t written;
    };
    for (const Case &c : {Case{kS2 | 0x0001, 0x0001}, Case{0x0001, kS2 | 0x0001}}) {
        m_line->SetRegister(5, DriveRegister::CommandWord, c.drive);
        // The toggle goes by the record, so the poll has to bring the new word in first. The clear
        // after it drops the previous case's write, which CommandWords would otherwise return as
        // well.
        Tick();
        m_line->ClearRequests();
        EXPECT_TRUE(panel.ToggleTerminal(TerminalS2));
        EXPECT_EQ(CommandWords(), std::vector<std::uint16_t>{c.written}) << c.drive;
    }
}

TEST_F(MonitorRequestsTest, FaultResetSetsItsBitAlone)
{
    m_line->SetRegister(5, DriveRegister::CommandWord, kS2 | 0x0001);
    Panel(5).Command(PanelCommand::FaultReset);
    // 0x0041 becomes 0x0049: run and S2 stay as they were.
    EXPECT_EQ(CommandWords(), std::vector<std::uint16_t>{kS2 | 0x0008 | 0x0001});
}

TEST_F(MonitorRequestsTest, RequestsWaitInTheRecordUntilTheWordHasBeenRead)
{
    m_line->SetFaults(5, {{FaultKind::ExceptionOn, DriveRegister::CommandWord}});
    Panel(5).Command(PanelCommand::Run);
    EXPECT_TRUE(CommandWords().empty());
    EXPECT_EQ(m_prompts.MessageTexts(),
              std::vector<std::string>{Text(TextId::FirstDriveException + 1)});
    EXPECT_TRUE(Record(5).RunRequest);

    m_line->SetFaults(5, {});
    Panel(5).Command(PanelCommand::Reverse);
    // One write carries both: the run left over from the failed request gives 0x0001 and the
    // reverse 0x0002.
    EXPECT_EQ(CommandWords(), std::vector<std::uint16_t>{0x0003});
}

TEST_F(MonitorRequestsTest, FrequencyCommandWithinTheDrivesLimits)
{
    CMonitorPanel panel = Panel(5);
    // Before the first poll the limits are the table's own: 0.00..5.00 Hz.
    EXPECT_EQ(panel.SetFrequency("5.01").outcome, Outcome::Refused);
    // The upper limit itself is accepted: 5 becomes 500, equal to the limit.
    EXPECT_EQ(panel.SetFrequency("5").outcome, Outcome::Sent);

    // The panel checks against the limits in the record, so the new F07 counts after a poll has
    // read it. 6000 means 60.00 Hz, which admits 50 as 5000 and refuses 70.
    m_line->SetRegister(5, RegisterOf(7), 6000);
    Tick();
    m_line->ClearRequests();
    m_prompts.Clear();

    const CMonitorPanel::EntryOutcome sent = panel.SetFrequency("50");
    EXPECT_EQ(sent.outcome, Outcome::Sent);
    EXPECT_EQ(sent.text, "050.00");
    EXPECT_EQ(WritesTo(5, DriveRegister::FrequencyCommand), std::vector<std::uint16_t>{5000});

    m_line->ClearRequests();
    EXPECT_EQ(panel.SetFrequency("70").outcome, Outcome::Refused);
    EXPECT_TRUE(m_line->Requests().empty());
    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "超出范围 !!\n\n范围值:\nF08: 0.00 Hz ~ \nF07: 60.00 Hz");
    EXPECT_EQ(boxes[0].caption, Text(TextId::ErrorCaption));
    EXPECT_EQ(boxes[0].icon, PromptIcon::Information);
}

TEST_F(MonitorRequestsTest, SettingDataIsCheckedAgainstTheParameter)
{
    struct Case
    {
        const char *code;
        const char *text;
        const char *refusal; // empty: sent
    };
    // F52 takes listed values, so 5 is refused though it lies between 0 and 20; C16 takes a range
    // whose lower end, 198.0, is allowed.
    const Case cases[] = {
        {"F52", "5", "超出范围 !!\n\n代码:F52\n\n范围值:0, 10, 20"},
        {"F52", "10", ""},
        {"F53", "99", ""},
        {"F54", "0", ""},
        {"C16", "100.0", "超出范围 !!\n\n代码:C16\n\n范围值:198.0~530.0"},
        {"C16", "198.0", ""},
        {"F07", "250", "超出范围 !!\n\n代码:F07\n\n范围值:1.00~200.00"},
    };
    // Nothing is posted: only the panel's own decision is looked at here.
    CMonitorPanel panel({m_control.Table(), m_state, m_prompts, {}, {}});
    panel.SetStation(5);
    for (const Case &c : cases) {
        const int id = IdOfCodeText(c.code);
        panel.SelectPosition(IndexOfId(id));
        // Drops the previous refusal, so the comparison sees this case's message alone.
        m_prompts.Clear();
        const CMonitorPanel::Outcome outcome = panel.SetSetting(c.text).outcome;
        if (*c.refusal) {
            EXPECT_EQ(outcome, Outcome::Refused) << c.code << " " << c.text;
            EXPECT_EQ(m_prompts.MessageTexts(), std::vector<std::string>{c.refusal});
        } else {
            EXPECT_EQ(outcome, Outcome::Sent) << c.code << " " << c.text;
        }
    }
}

TEST_F(MonitorRequestsTest, SettingDataIsWrittenToTheParameter)
{
    CMonitorPanel panel = Panel(5);
    const int c16 = IdOfCodeText("C16");
    panel.SelectPosition(IndexOfId(c16));
    const CMonitorPanel::EntryOutcome sent = panel.SetSetting("380");
    EXPECT_EQ(sent.text, "380.0");
    // C16 is held in tenths: 380 is shown as 380.0 and written as 3800.
    EXPECT_EQ(m_line->Register(5, RegisterOf(c16)), 3800);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{}) << "no completion message";
}

TEST_F(MonitorRequestsTest, ButtonsDoNothingWhileAnOperationIsUnderWay)
{
    CMonitorPanel panel = Panel(5);
    m_state.OperationActive = true;
    EXPECT_FALSE(panel.Command(PanelCommand::Run));
    EXPECT_FALSE(panel.ToggleTerminal(TerminalS1));
    EXPECT_EQ(panel.SetFrequency("1").outcome, Outcome::Ignored);
    EXPECT_EQ(panel.SetSetting("1").outcome, Outcome::Ignored);
    // A flag set here would wait in the record and go out with the next request.
    EXPECT_FALSE(Record(5).RunRequest);
    EXPECT_TRUE(m_line->Requests().empty());
}

TEST_F(MonitorRequestsTest, RequestArrivingDuringAnExchangeIsCarriedOutAfterIt)
{
    // The flag is set directly, since the panel's own button does nothing while OperationActive is
    // set.
    Record(5).RunRequest = true;
    m_state.OperationActive = true;
    m_control.OnMonitorRequest(static_cast<int>(MonitorRequestKind::CommandRequest), 5);
    // The same request a second time: the six frames counted below leave room for one read and one
    // write of the command word.
    m_control.OnMonitorRequest(static_cast<int>(MonitorRequestKind::CommandRequest), 5);
    EXPECT_TRUE(m_line->Requests().empty());
    m_state.OperationActive = false;

    Tick();

    const std::vector<SimRequest> heard = RequestsTo(5);
    ASSERT_EQ(heard.size(), 6u) << "the four reads of the poll, then one request";
    EXPECT_EQ(heard[4].reg, DriveRegister::CommandWord);
    EXPECT_EQ(heard[5].function, kWriteRegisterFunction);
    EXPECT_EQ(heard[5].value, 0x0001);
    EXPECT_FALSE(m_control.Requests().HasHeld());
}

TEST_F(MonitorRequestsTest, RequestsNeedTheLinkAndAKnownKind)
{
    m_state.Connected = false;
    for (MonitorRequestKind kind :
         {MonitorRequestKind::CommandRequest, MonitorRequestKind::FrequencyRequest,
          MonitorRequestKind::ParameterRequest})
        m_control.OnMonitorRequest(static_cast<int>(kind), 5);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>(3, FixedDialogId::NotConnected));

    m_state.Connected = true;
    m_prompts.Clear();
    // 4 and 0 are not request kinds, so they are dropped without a prompt even with the link up.
    m_control.OnMonitorRequest(4, 5);
    m_control.OnMonitorRequest(0, 5);
    EXPECT_TRUE(m_prompts.Entries().empty());
    EXPECT_TRUE(m_line->Requests().empty());
}

} // namespace
