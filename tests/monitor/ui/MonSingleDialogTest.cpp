/*
 * Drives the single-station monitor window inside the running program, with one simulated drive on
 * the line. Open starts the application, opens the window through the monitor command and empties
 * the line's request log. A test then works the controls with mouse and key events. RunPosted lets
 * posted requests reach the line, and Tick runs one poll cycle and waits for it to end. Results
 * are read from the controls, the shared application state, the drive's registers and the request
 * log.
 */
#include "monitor/ui/MonitorAppFixture.h"

#include "app/StatusPanes.h"
#include "monitor/ui/LampView.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace {

using namespace std::chrono_literals;

constexpr MonPanelIds kIds = CMonSingleDialog::kPanelIds;

class MonSingleDialogTest : public MonitorAppFixture
{
protected:
    // Hides the global Text(TextId) inside the fixture, which is why the abort test has to write
    // ::Text.
    QString Text(int id) const { return ControlOf<QLabel>(single, id)->text(); }

    void Open(int station = 5, int model = 3)
    {
        StartMonitorApp({Drive(station, model)}, station);
        single = OpenSingle(station);
        ASSERT_NE(single, nullptr);
        // The log starts empty here, so that counts and emptiness checks see only what a test
        // causes after the window is up.
        line->ClearRequests();
    }

    CMonSingleDialog *single = nullptr;
};

TEST_F(MonSingleDialogTest, OpensOnTheStationWithF00Chosen)
{
    Open(5, 3);
    EXPECT_TRUE(single->isVisible());
    EXPECT_TRUE(State().MonitorOpen);
    EXPECT_EQ(single->windowTitle(), "站号: 005");
    const auto *functions = ControlOf<QComboBox>(single, kIds.functionNumber);
    // 55 F entries at indexes 0 to 54, then 56 C entries from C00 at 55 to C55 at 110: 55 + 56 =
    // 111.
    ASSERT_EQ(functions->count(), 111);
    EXPECT_EQ(functions->itemText(0), "F00");
    EXPECT_EQ(functions->itemText(55), "C00");
    EXPECT_EQ(functions->itemText(110), "C55");
    EXPECT_EQ(functions->currentIndex(), 0);
    // F00 holds the model code, so the drive built with model 3 shows 3, padded to three digits.
    EXPECT_EQ(ControlOf<QLineEdit>(single, kIds.functionData)->text(), "003") << "the model code";
    EXPECT_EQ(Text(kIds.status), "停止");
    EXPECT_EQ(Text(kIds.direction), "正转>>");
    EXPECT_EQ(Text(kIds.setFrequency), "000.00");
    EXPECT_EQ(Text(kIds.fault), "");
    EXPECT_EQ(Frame().PaneText(StatusPane::Station), "连接 005");
}

TEST_F(MonSingleDialogTest, RunClickStartsTheDriveAndTheOutputRamps)
{
    Open();
    QTest::mouseClick(ControlOf<QPushButton>(single, kIds.run), Qt::LeftButton);
    // The click only posts the request. Nothing may go out on the line before RunPosted has
    // processed events.
    EXPECT_TRUE(line->Requests().empty()) << "the request waits for the event loop";
    RunPosted();
    EXPECT_EQ(WritesTo(5, DriveRegister::CommandWord), std::vector<std::uint16_t>{0x0001});

    // The status label is filled from polled values, so the drive's answer to the run command
    // needs a cycle before it shows.
    Tick();
    EXPECT_EQ(Text(kIds.status), "运转");
    const double first = Text(kIds.outputFrequency).toDouble();
    // TickFor sleeps 100 ms before each tick, so 600 ms gives up to six polls and the simulated
    // drive real time to ramp.
    TickFor(600ms);
    const double later = Text(kIds.outputFrequency).toDouble();
    EXPECT_GT(later, first) << "the drive accelerates towards its set frequency";
    EXPECT_EQ(Text(kIds.setFrequency), "005.00") << "F28, the drive's main speed setting";
    EXPECT_NE(Text(kIds.outputCurrent), "000.0");
}

TEST_F(MonSingleDialogTest, TerminalButtonsAndLampsShowThePolledTerminals)
{
    Open();
    QTest::mouseClick(ControlOf<QPushButton>(single, kIds.terminals[0]), Qt::LeftButton); // S1
    EXPECT_TRUE(ControlOf<QPushButton>(single, kIds.terminals[0])->isChecked()) << "flips at once";
    RunPosted();
    Tick();
    // After the tick the button shows what the poll read back, no longer just the flip of the
    // click.
    EXPECT_TRUE(ControlOf<QPushButton>(single, kIds.terminals[0])->isChecked());
    EXPECT_FALSE(ControlOf<QPushButton>(single, kIds.terminals[1])->isChecked());
    // Red is a terminal that is on, black one that is off. S2 was not touched and must stay dark.
    EXPECT_EQ(single->Lamp(TerminalS1)->Colour(), QColor(255, 0, 0));
    EXPECT_EQ(single->Lamp(TerminalS2)->Colour(), QColor(0, 0, 0));

    // A switch the drive does not take shows the drive's state again at the next refresh.
    State().OperationActive = true;
    // No tick or event processing stands between this click and the check, so the button must
    // already be back up when mouseClick returns.
    QTest::mouseClick(ControlOf<QPushButton>(single, kIds.terminals[1]), Qt::LeftButton);
    EXPECT_FALSE(ControlOf<QPushButton>(single, kIds.terminals[1])->isChecked());
    State().OperationActive = false;
}

TEST_F(MonSingleDialogTest, FrequencyEntryIsCheckedAgainstF08AndF07)
{
    Open();
    // Registers hold hundredths of a hertz: 6000 makes F07, the upper limit, 60.00 Hz. It is
    // changed behind the window's back, so the Tick below is needed before the entry is checked
    // against it.
    line->SetRegister(5, RegisterOf(7), 6000);
    Tick();
    auto *entry = ControlOf<QLineEdit>(single, kIds.frequencyEntry);
    auto *set = ControlOf<QPushButton>(single, kIds.frequencySet);

    QTest::keyClicks(entry, "50");
    QTest::mouseClick(set, Qt::LeftButton);
    // Setting the frequency also rewrites the entry in its full shape: 50 becomes 050.00 and goes
    // to the drive as 5000.
    EXPECT_EQ(entry->text(), "050.00");
    RunPosted();
    EXPECT_EQ(line->Register(5, DriveRegister::FrequencyCommand), 5000);

    entry->clear();
    QTest::keyClicks(entry, "70");
    line->ClearRequests();
    prompts.Clear();
    QTest::mouseClick(set, Qt::LeftButton);
    RunPosted();
    // 70 Hz lies above the 60.00 Hz limit, so a message box replaces the write.
    EXPECT_TRUE(line->Requests().empty());
    const std::vector<std::string> boxes = prompts.MessageTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("F08: 0.00 Hz ~ \nF07: 60.00 Hz"), std::string::npos);
    EXPECT_EQ(entry->text(), "70");
    // The refused text stays in the entry and is selected, so the next typing replaces it.
    EXPECT_EQ(entry->selectedText(), "70");
}

TEST_F(MonSingleDialogTest, EntriesKeepTheirShape)
{
    Open();
    auto *entry = ControlOf<QLineEdit>(single, kIds.frequencyEntry);
    // Three digits are the most before the decimal point, so the 4 is dropped. Of .456 below, two
    // decimals are kept and the 6 is dropped.
    QTest::keyClicks(entry, "1234");
    EXPECT_EQ(entry->text(), "123");
    EXPECT_EQ(entry->cursorPosition(), 3);
    QTest::keyClicks(entry, ".456");
    EXPECT_EQ(entry->text(), "123.45");

    auto *functions = ControlOf<QComboBox>(single, kIds.functionNumber);
    functions->setCurrentIndex(IndexOfId(116)); // C16: 198.0~530.0, width 5
    auto *setting = ControlOf<QLineEdit>(single, kIds.settingData);
    // The keys arrive one by one: 380 is taken, the second 0 would be a fourth whole digit and is
    // dropped, then .5 follows. The result 380.5 fills the width of 5 exactly.
    QTest::keyClicks(setting, "3800.5");
    EXPECT_EQ(setting->text(), "380.5");
    EXPECT_EQ(setting->maxLength(), 5);
}

TEST_F(MonSingleDialogTest, ChosenParameterIsShownAndPolled)
{
    Open();
    ControlOf<QComboBox>(single, kIds.functionNumber)->setCurrentIndex(55); // C00
    // The table is indexed by station number, and the choice is stored as a parameter id: list
    // index 55 becomes id 100. This happens at once, without a tick.
    EXPECT_EQ(monitor->Table()[5].SelectedParam, 100);
    // A value C00 (0~1) can hold: one it cannot is read as a reply not to be trusted.
    line->SetRegister(5, RegisterOf(100), 1);
    Tick();
    EXPECT_EQ(ControlOf<QLineEdit>(single, kIds.functionData)->text(), "1");
    // The refresh that shows the value must not move the user's choice in the list.
    EXPECT_EQ(single->SelectedIndex(), 55);
}

TEST_F(MonSingleDialogTest, CaptionShowsTheStationTitleAsPlainText)
{
    Open();
    shell.AnswerModel(ModelChoice{0, true});
    app->OnFileNew();
    ASSERT_NE(app->Document(), nullptr);
    // Titles count from 0 and stations from 1, so station 5 has its title at index 4.
    app->Document()->StationTitles[4] = "<b>泵</b> [*]";
    monitor->RefreshTitles();
    // Qt takes [*] in a window title as the place of its modified mark and removes it from what is
    // displayed. The native window's title is read because windowTitle() would return the string
    // before that replacement.
    EXPECT_EQ(single->windowHandle()->title(), "站号: 005-<b>泵</b> [*]");
}

TEST_F(MonSingleDialogTest, EscapeClosesAndEnterDoesNothing)
{
    Open();
    // In a QDialog, Return normally presses the default button. Here it must neither close the
    // window nor send a request.
    QTest::keyClick(single, Qt::Key_Return);
    RunPosted();
    EXPECT_NE(monitor->SingleMonitor(), nullptr);
    EXPECT_TRUE(line->Requests().empty());

    // A QPointer turns null when its object is destroyed, so it can be tested after the window is
    // gone, when the plain pointer in single no longer may be used.
    QPointer<CMonSingleDialog> window = single;
    QTest::keyClick(single, Qt::Key_Escape);
    EXPECT_FALSE(State().MonitorOpen);
    EXPECT_EQ(monitor->SingleMonitor(), nullptr);
    // The window is dropped by the monitor at once but deleted later. No event loop runs here to
    // do that, so the deferred deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    Tick();
    EXPECT_TRUE(line->Requests().empty()) << "no poll without a window";
    EXPECT_NE(OpenSingle(5), nullptr) << "the command opens a new one";
}

TEST_F(MonSingleDialogTest, AbortOfASilentDriveClosesWindowAndLink)
{
    Open();
    line->SetFaults(5, {{FaultKind::Silent}});
    // The answer is laid ready first, because the box comes up inside the Tick.
    prompts.Answer(PromptButton::Abort);
    Tick();
    EXPECT_EQ(monitor->SingleMonitor(), nullptr);
    EXPECT_FALSE(State().Connected);
    EXPECT_FALSE(PortOpen());
    EXPECT_EQ(Frame().PaneText(StatusPane::Station),
              QString::fromStdString(::Text(TextId::NotConnected)));
    // Abort gives up the whole link, so the command that opens a monitor goes grey along with the
    // closed port.
    EXPECT_FALSE(Frame().Action(CommandId::Monitor)->isEnabled());
}

TEST_F(MonSingleDialogTest, RunClickWhileAMonitorMessageIsUpSendsNothing)
{
    Open();
    line->SetFaults(5, {{FaultKind::ExceptionOn, 0x00F2}});
    bool clicked = false;
    // Runs while the message box is up, which puts the click in the middle of the poll's error
    // handling.
    prompts.duringBox = [&] {
        QTest::mouseClick(ControlOf<QPushButton>(single, kIds.run), Qt::LeftButton);
        clicked = true;
    };
    Tick();
    // Proves that a box did appear. Without this the checks below would also pass if the click had
    // never happened.
    ASSERT_TRUE(clicked);
    RunPosted();
    EXPECT_TRUE(WritesTo(5, DriveRegister::CommandWord).empty());
    // The request must not be left in the table either, or a later cycle could still send it.
    EXPECT_FALSE(monitor->Table()[5].RunRequest);
}

// The cycle works on the line's copy of the table while the user clicks in the window's: the
// request waits for the cycle, is written right after it, and the cycle's values come over.
TEST_F(MonSingleDialogTest, RunClickDuringACycleIsWrittenRightAfterIt)
{
    Open();
    line->SetFaults(5, {{FaultKind::Latency, 100}});
    // The hook is called directly because Tick would wait for the job to end, and the click has to
    // fall inside the cycle.
    pollHook();
    QTest::qWait(50);
    ASSERT_TRUE(app->Drive().Jobs().Busy()) << "the cycle still runs";
    QTest::mouseClick(ControlOf<QPushButton>(single, kIds.run), Qt::LeftButton);
    RunPosted();

    const auto words = WritesTo(5, DriveRegister::CommandWord);
    ASSERT_EQ(words.size(), 1u);
    // Only the run bit is compared, as the word is read from the drive first and its other bits
    // may be set.
    EXPECT_EQ(words[0] & 0x0001, 0x0001) << "the run bit";
    EXPECT_EQ(line->Requests().size(), 4u + 2u)
        << "the cycle's four reads, the word's read and write";
    EXPECT_FALSE(monitor->Table()[5].RunRequest);
    // The cycle's own results must still reach the window's table although the user changed that
    // table meanwhile.
    EXPECT_EQ(monitor->Table()[5].FreqUpperLimit, line->Register(5, RegisterOf(7)));
}

// Closed while its cycle waits on a silent drive: the cycle stops there, tells nothing, and the
// link stays up.
TEST_F(MonSingleDialogTest, ClosingTheWindowDuringACycleStopsIt)
{
    Open();
    line->SetFaults(5, {{FaultKind::Silent}});
    pollHook();
    QTest::qWait(50);
    ASSERT_TRUE(app->Drive().Jobs().Busy()) << "the cycle waits on the drive";
    QTest::keyClick(single, Qt::Key_Escape);
    // The job has to end before the checks, so that a late error message or a dropped link would
    // be seen.
    app->Drive().Jobs().WaitIdle();

    EXPECT_EQ(monitor->SingleMonitor(), nullptr);
    EXPECT_TRUE(prompts.FixedDialogs().empty()) << "no monitor error for the stopped read";
    EXPECT_TRUE(State().Connected);
    EXPECT_TRUE(PortOpen());
    // A stopped cycle must still release the operation flag, since clicks are refused while it is
    // set.
    EXPECT_FALSE(State().OperationActive);
}

TEST_F(MonSingleDialogTest, DisconnectClosesTheWindow)
{
    Open();
    monitor->CloseMonitors();
    EXPECT_EQ(monitor->SingleMonitor(), nullptr);
    EXPECT_FALSE(State().MonitorOpen);
}

TEST_F(MonSingleDialogTest, PollTimerOfTheMainFrameDrivesThePoll)
{
    Open();
    // StartMonitorApp took the hook away from the frame; it is given back so that the real timer
    // polls.
    Frame().PollHook = pollHook;
    QTest::qWait(1000);
    // One cycle makes four reads, so four requests prove at least one full cycle without tying the
    // test to the timer's exact pace.
    EXPECT_GE(line->Requests().size(), 4u);
}

} // namespace
