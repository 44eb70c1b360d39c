/*
 * Checks how a monitor is opened, from the command's station dialog through the first exchange
 * with the drives to the window request. A single start reads version and model from one station
 * and opens nothing if that fails. A multi start sends loopbacks to the stations in MonitorList,
 * marks the ones that answer as on line and, unless cancelled, opens at a row even when none did.
 * MonitorList has to be filled before StartMultiMonitor; StartMonitor fills it from the
 * MonitorChoice. The last test checks that choice on its own, without a line.
 */
#include "monitor/MonitorFixture.h"

#include "comm/port/PortInterrupt.h"
#include "comm/port/StopSignal.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/CommRecorder.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

namespace {

using Kind = ScriptedPrompts::Kind;

class MonitorStartTest : public MonitorFixture
{};

// Starts linked to station 1, so that CurrentStation at 5 proves the start moved it; the model 3
// given to Drive(5, 3) comes back in CurrentModel and in F00.
TEST_F(MonitorStartTest, SingleStartReadsVersionAndModelAndOpensOnTheStation)
{
    StartLinked({Drive(1, 2), Drive(5, 3)}, 1);
    m_control.Table()[5].Online = true; // left from an earlier monitor

    m_control.Start().StartSingleMonitor(5);

    EXPECT_EQ(ReadsOf(5),
              (std::vector<HeardRead>{{DriveRegister::Version, 1}, {DriveRegister::Model, 1}}));
    EXPECT_EQ(m_state.DriveVersion, 12);
    EXPECT_EQ(m_state.CurrentModel, 3);
    EXPECT_EQ(m_state.CurrentStation, 5);
    EXPECT_EQ(m_windows.statusRefreshes, 2);
    EXPECT_EQ(m_windows.singleOpened, std::vector<int>{5});
    EXPECT_TRUE(m_state.MonitorOpen);
    EXPECT_EQ(m_windows.refreshes, 1);
    const StationMonitor &record = Record(5);
    EXPECT_EQ(record.ParamValue[0], 3) << "F00 shows the model until the first poll";
    EXPECT_FALSE(record.Online) << "the table was reset";
    // 500 is the table's own upper limit: the start reads version and model, and the drive's
    // limits arrive with the first poll.
    EXPECT_EQ(record.FreqUpperLimit, 500);
}

TEST_F(MonitorStartTest, SingleStartThatCannotReadTheDriveOpensNothing)
{
    StartLinked({Drive(5), Drive(6, 0, {{FaultKind::ExceptionOn, 0x0000}})}, 5);
    struct Case
    {
        int station;
        std::vector<int> dialogs;
        std::vector<std::string> boxes;
    };
    // Station 7 has no drive and ends in the timeout dialog; station 6 answers with an exception
    // and ends in a message box. Both leave CurrentStation at 5.
    for (const Case &c : {Case{7, {FixedDialogId::Timeout}, {}},
                          Case{6, {}, {Text(TextId::FirstDriveException + 1)}}}) {
        m_prompts.Clear();
        m_control.Start().StartSingleMonitor(c.station);
        EXPECT_EQ(m_prompts.FixedDialogs(), c.dialogs) << c.station;
        EXPECT_EQ(m_prompts.MessageTexts(), c.boxes) << c.station;
        EXPECT_TRUE(m_windows.singleOpened.empty()) << c.station;
        EXPECT_FALSE(m_state.MonitorOpen) << c.station;
        EXPECT_EQ(m_state.CurrentStation, 5) << c.station;
    }
}

TEST_F(MonitorStartTest, StartsNeedTheLink)
{
    // StartLine without Link leaves the drive answering but the state not connected, so a frame
    // sent in spite of that would be heard.
    StartLine({Drive(1)});
    m_control.Start().StartSingleMonitor(1);
    m_control.Start().MonitorList = {1};
    m_control.Start().StartMultiMonitor();
    EXPECT_EQ(m_prompts.FixedDialogs(),
              (std::vector<int>{FixedDialogId::NotConnected, FixedDialogId::NotConnected}));
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_FALSE(m_state.MonitorOpen);
}

TEST_F(MonitorStartTest, MultiStartProbesEveryStationAndOpensAtTheFirstOnLine)
{
    StartLinked({Drive(7), Drive(12)}, 7);
    m_control.Start().MonitorList = {6, 7, 12};

    m_control.Start().StartMultiMonitor();

    EXPECT_EQ(RequestsTo(6).size(), 2u) << "a silent station gets its loopback once more";
    EXPECT_EQ(RequestsTo(7).size(), 1u);
    EXPECT_EQ(RequestsTo(12).size(), 1u);
    for (int station : {6, 7, 12})
        EXPECT_EQ(RegistersOf(RequestsTo(station), kLoopbackFunction).size(),
                  RequestsTo(station).size());
    EXPECT_FALSE(Record(6).Online);
    EXPECT_TRUE(Record(7).Online);
    EXPECT_TRUE(Record(12).Online);
    EXPECT_EQ(m_state.CurrentStation, 12);
    EXPECT_EQ(m_windows.multiOpened, std::vector<int>{1}) << "stations 6..10 first";
    EXPECT_TRUE(m_state.MonitorOpen);
    EXPECT_FALSE(m_state.OperationActive);
    EXPECT_EQ(m_prompts.PumpCount(), 0) << "the probe runs on the line: no window events to serve";
    EXPECT_TRUE(m_prompts.FixedDialogs().empty()) << "silent stations are not reported";

    const auto opened = m_prompts.EntriesOf(Kind::ProgressOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, ProgressId::Cancellable);
    // The text is set once for each loopback, so the silent station 6 shows twice, while the bar
    // steps once for each station: four texts, three steps.
    EXPECT_EQ(m_prompts.ProgressTexts(),
              (std::vector<std::string>{"站号_006 ... ... ...", "站号_006 ... ... ...",
                                        "站号_007 ... ... ...", "站号_012 ... ... ..."}));
    const auto range = m_prompts.EntriesOf(Kind::ProgressRange);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].high, 3);
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressStep).size(), 3u);
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
}

TEST_F(MonitorStartTest, ProbeHoldsTheReadBackWhileItPumps)
{
    StartLinked({Drive(1)}, 1);
    m_control.Start().MonitorList = {1, 2};
    m_control.Start().StartMultiMonitor();
    // Without an entry the loop below would pass having checked nothing.
    ASSERT_FALSE(m_prompts.seen.empty());
    for (const StateWatchingPrompts::Flags &flags : m_prompts.seen)
        EXPECT_TRUE(flags.operationActive) << "no read may start between two loopbacks";
}

// What went over the wire, as the protocol saw it: "> " for a request, "< " for what came back.
class WireRecord : public CommRecorder
{
public:
    std::vector<std::string> lines;

    // An event without bytes leaves no line, which is how a silent station shows as requests
    // alone. Mismatch events are skipped even when they carry bytes.
    void Record(const CommEvent &event) override
    {
        if (event.kind == CommEventKind::Request)
            lines.push_back("> " + event.request);
        else if (!event.bytes.empty() && event.kind != CommEventKind::Mismatch)
            lines.push_back("< " + event.bytes);
    }
};

TEST_F(MonitorStartTest, ProbeOfACleanLineSendsOneLoopbackAStationAndASilentOneTwo)
{
    StartLinked({Drive(7), Drive(12)}, 7);
    WireRecord wire;
    m_protocol.SetRecorder(&wire);
    m_control.Start().MonitorList = {6, 7, 12};

    m_control.Start().StartMultiMonitor();

    // wire is a local, so the protocol must let go of it before the test ends.
    m_protocol.SetRecorder(nullptr);
    // A loopback is a Modbus ASCII frame: station, function 08, sub-function 0000, data A537 and
    // the LRC. For station 6 the bytes add up to 0xEA, and 0x100 - 0xEA gives the LRC 16, in hex.
    // An answering drive echoes the frame unchanged.
    EXPECT_EQ(wire.lines, (std::vector<std::string>{
                              "> :06080000A53716\r\n", // nobody there: once more
                              "> :06080000A53716\r\n",
                              "> :07080000A53715\r\n",
                              "< :07080000A53715\r\n",
                              "> :0C080000A53710\r\n",
                              "< :0C080000A53710\r\n",
                          }));
}

TEST_F(MonitorStartTest, ProbeSendsTheLoopbackOnceMoreAfterNoReplyOrABadFrame)
{
    struct Case
    {
        const char *name;
        std::vector<Fault> faults;
        std::size_t loopbacks;
        bool online;
    };
    // A second try is made after silence, a bad LRC or a reply from another station, and there is
    // no third. Success on the second counts as on line.
    const Case cases[] = {
        {"clean", {}, 1, true},
        {"silent", {{FaultKind::Silent}}, 2, false},
        {"answers the second", {{FaultKind::SilentFirst, 1}}, 2, true},
        {"bad LRC", {{FaultKind::BadLrc}}, 2, false},
        {"another station's reply", {{FaultKind::OtherStation, 4}}, 2, false},
    };
    StartLinked({Drive(3)}, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_line->SetFaults(3, c.faults);
        m_line->ClearRequests();
        m_control.Start().MonitorList = {3};
        m_control.Start().StartMultiMonitor();
        const std::vector<SimRequest> heard = RequestsTo(3);
        ASSERT_EQ(heard.size(), c.loopbacks);
        for (const SimRequest &request : heard)
            EXPECT_EQ(request.frame, ":03080000A53719\r\n");
        EXPECT_EQ(Record(3).Online, c.online);
        // Closes the monitor in the state and in the recorded windows, so that the next case
        // starts from none open.
        m_state.MonitorOpen = false;
        m_windows.multi = false;
    }
}

TEST_F(MonitorStartTest, NoStationAnsweringOpensAtTheFirstChosenRow)
{
    StartLinked({Drive(1)}, 1);
    m_control.Start().MonitorList = {23};
    m_control.Start().StartMultiMonitor();
    // Nobody answers, so the row comes from the first chosen station: rows hold five, and (23 - 1)
    // / 5 gives 4, stations 21 to 25.
    EXPECT_EQ(m_windows.multiOpened, std::vector<int>{4});
    EXPECT_FALSE(Record(23).Online);
}

// The probe's job was cancelled (its progress window's Cancel, the main window closing): the
// thread's stop ends the wait at once and the probe stops there.
TEST_F(MonitorStartTest, CancelledProbeOpensNoWindow)
{
    StartLinked({Drive(1), Drive(2)}, 1);
    m_control.Start().MonitorList = {1, 2};
    StopSignal stop;
    ASSERT_TRUE(stop.Prepare());
    PortInterrupt::WatchOnThisThread(&stop);
    // The stop is raised before the start, so the probe ends ahead of its first loopback and
    // neither station hears one.
    stop.Raise();

    m_control.Start().StartMultiMonitor();
    PortInterrupt::WatchOnThisThread(nullptr);

    EXPECT_TRUE(m_windows.multiOpened.empty());
    EXPECT_FALSE(m_state.MonitorOpen);
    // The cancelled path has to release OperationActive too, or the poll would send nothing from
    // then on.
    EXPECT_FALSE(m_state.OperationActive);
    EXPECT_TRUE(m_state.CancelRequested);
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
    EXPECT_TRUE(m_prompts.FixedDialogs().empty());
    EXPECT_TRUE(RequestsTo(1).empty());
    EXPECT_TRUE(RequestsTo(2).empty());
}

TEST_F(MonitorStartTest, MonitorCommandShowsTheStationDialogOnlyWhenNothingBlocksIt)
{
    StartLinked({Drive(4)}, 4);
    int dialogs = 0;
    const auto single = [&dialogs](MonitorChoice &choice) {
        ++dialogs;
        EXPECT_EQ(choice.Station, 4) << "the dialog starts at the current station";
        // Finish turns the chosen station into the list; a dialog returns true after it and false
        // for cancel.
        choice.Finish();
        return true;
    };
    m_state.MonitorOpen = true;
    m_control.Start().StartMonitor(single);
    m_state.MonitorOpen = false;
    EXPECT_EQ(dialogs, 0);

    m_control.Start().StartMonitor([](MonitorChoice &) { return false; });
    EXPECT_TRUE(m_line->Requests().empty()) << "cancelled";

    m_control.Start().StartMonitor(single);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(m_windows.singleOpened, std::vector<int>{4});
}

TEST_F(MonitorStartTest, MonitorCommandWithAllDrivesProbesTheList)
{
    StartLinked({Drive(4)}, 4);
    m_control.Start().StartMonitor([](MonitorChoice &choice) {
        choice.AllDrives = true;
        choice.ListText = "5-3";
        choice.Finish();
        return true;
    });
    EXPECT_EQ(m_control.Start().MonitorList, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(m_windows.multiOpened, std::vector<int>{0});
    EXPECT_TRUE(Record(4).Online);
}

TEST(MonitorChoiceTest, ListTextChoosesStations)
{
    const auto all = [] {
        std::vector<int> stations;
        for (int s = 1; s <= 254; ++s)
            stations.push_back(s);
        return stations;
    }();
    struct Case
    {
        std::string text;
        std::vector<int> stations;
    };
    // Text without a number selects all 254 stations, 300 is brought down to 254, and a backward
    // range is turned round before 7 is appended.
    const Case cases[] = {
        {"abc", all},   {"", all},
        {"-", all},     {"5-3,7", {3, 4, 5, 7}},
        {"300", {254}}, {"1,3,5-7", {1, 3, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        MonitorChoice choice;
        choice.AllDrives = true;
        choice.ListText = c.text;
        choice.Finish();
        EXPECT_EQ(choice.List, c.stations) << c.text;
    }
    // Without AllDrives the list is the one station.
    MonitorChoice single;
    single.Station = 9;
    single.Finish();
    EXPECT_EQ(single.List, std::vector<int>{9});
}

} // namespace
