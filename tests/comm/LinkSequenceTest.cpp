/*
 * Checks the connect command from the dialog's answer to the state it leaves behind. A test starts
 * a simulated line with chosen drives, then has CLinkSequence call back for the choice, as the
 * real dialog would be asked. The sequence, the protocol, the scripted prompts and the state are
 * shared through the fixture, so each outcome can be read in four places: the connection state,
 * whether the port is open, the requests the line heard and the prompts that were shown. StartLine
 * has to come before the connect, because the port opened is the simulated line's.
 */
#include "comm/job/LinkSequence.h"

#include "comm/port/CommResult.h"
#include "params/TextTable.h"

#include "comm/SimLineFixture.h"

#include <cerrno>

namespace {

using Kind = ScriptedPrompts::Kind;

// Holds the sequence under test next to the line fixture's protocol, prompts and state. These
// belong to the base class, so they exist before m_link is built from them.
class LinkSequenceTest : public SimLineFixture
{
protected:
    // Runs the connect command with the dialog ending as `result` after `choose` changed the
    // choice the way a user would; the station text is parsed as OK parses it.
    void Connect(const std::string &stationText, bool allDrives = false,
                 int result = LinkDialogResult::Connect)
    {
        m_link.OnConnect([&](LinkChoice &choice) {
            ++m_dialogsShown;
            // Copied before the edits below, so it keeps what the sequence offered and not what
            // the user chose.
            m_offered = choice;
            choice.Stations.StationText = stationText;
            choice.Stations.AllDrives = allDrives;
            choice.Stations.Parse();
            return result;
        });
    }

    CLinkSequence m_link{m_protocol, m_prompts, m_state};
    int m_dialogsShown = 0;
    LinkChoice m_offered;
};

// A scan tries stations upwards from 1. A silent station costs two loopbacks, and the first that
// answers ends the scan and has its version and model read.
TEST_F(LinkSequenceTest, ScanOfAllDrivesStopsAtTheFirstThatAnswers)
{
    // Station 9 would answer as well, with model 2. Model 4 in the state and no request to 9 show
    // that the scan ended at 7.
    StartLine({Drive(7, 4), Drive(9, 2)});
    Connect("", true);

    EXPECT_TRUE(m_state.Connected);
    EXPECT_EQ(m_state.CurrentStation, 7);
    EXPECT_EQ(m_state.CurrentModel, 4);
    EXPECT_EQ(m_state.DriveVersion, 12);
    EXPECT_TRUE(m_protocol.IsOpen());
    for (int station = 1; station <= 6; ++station)
        EXPECT_EQ(RegistersOf(RequestsTo(station), kLoopbackFunction).size(), 2u) << station;
    EXPECT_EQ(RegistersOf(RequestsTo(7), kLoopbackFunction).size(), 1u);
    EXPECT_EQ(RegistersOf(RequestsTo(7), kReadFunction),
              (std::vector<std::uint16_t>{DriveRegister::Version, DriveRegister::Model}));
    EXPECT_TRUE(RequestsTo(8).empty());
    EXPECT_TRUE(RequestsTo(9).empty());

    // Three stop checks for each station dropped, two for the one found.
    EXPECT_EQ(m_prompts.PumpCount(), 6 * 3 + 2);
    // One progress window serves the whole scan. Its range reaches 254 although the scan ends
    // early, and its text changes once per station tried, so stations 1 to 7 give seven texts.
    const auto opened = m_prompts.EntriesOf(Kind::ProgressOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, ProgressId::Cancellable);
    const auto range = m_prompts.EntriesOf(Kind::ProgressRange);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].high, 254);
    const auto texts = m_prompts.ProgressTexts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts.back(), "站号_007 ... ... ...");
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressClose).size(), 1u);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty());
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::MessageBox).empty());

    // The operation flag was set at each moment the prompts recorded, and it is cleared once the
    // command returns.
    for (const auto &flags : m_prompts.seen)
        EXPECT_TRUE(flags.operationActive);
    EXPECT_FALSE(m_state.OperationActive);
}

// A cancel ends the scan between two attempts. Station 1 has had one of its two loopbacks, so the
// line hears a single request and station 3, which would answer, is not reached.
TEST_F(LinkSequenceTest, CancelDuringTheScanLeavesThePortClosed)
{
    StartLine({Drive(3)});
    m_prompts.CancelOnPump(2); // right after the first loopback
    Connect("1-3");

    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_FALSE(m_state.OperationActive);
    EXPECT_EQ(m_line->Requests().size(), 1u);
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressCancelled).size(), 1u);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::ProgressClose).empty()) << "it closed itself";
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::MessageBox).empty());

    // The next connect starts afresh.
    m_prompts.Clear();
    Connect("3");
    EXPECT_TRUE(m_state.Connected);
    EXPECT_EQ(m_state.CurrentStation, 3);
}

// The only drive is outside the range asked for. Two stations with two loopbacks each make the
// four requests, and a scan without a find shows no time-out dialog, unlike a single silent
// station.
TEST_F(LinkSequenceTest, ScanThatFindsNothingClosesSilently)
{
    StartLine({Drive(9)});
    Connect("1-2");
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_EQ(m_line->Requests().size(), 4u);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty());
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::MessageBox).empty());
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressClose).size(), 1u);
}

// A station text of "-" gives the sequence no station to try. Nothing is sent and not even a
// progress window appears, yet the baud rate chosen in the dialog is stored, so 9600 becomes
// 19200.
TEST_F(LinkSequenceTest, LoneHyphenOpensAndClosesWithoutAWord)
{
    StartLine({Drive(1)});
    m_state.Settings.BaudRate = 9600;
    m_link.OnConnect([&](LinkChoice &choice) {
        m_offered = choice;
        choice.BaudRate = 19200;
        choice.Stations.StationText = "-";
        choice.Stations.Parse();
        return LinkDialogResult::Connect;
    });
    EXPECT_EQ(m_offered.BaudRate, 9600);
    EXPECT_EQ(m_state.Settings.BaudRate, 19200) << "the dialog's settings are kept";
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_TRUE(m_prompts.Entries().empty());
}

// A single station gets three loopbacks where a scan gives two, and its silence is reported. The
// station stays the current one although the connect failed.
TEST_F(LinkSequenceTest, SingleSilentStationReportsTheTimeOut)
{
    StartLine({Drive(1)});
    const auto start = std::chrono::steady_clock::now();
    Connect("5");
    // Only a lower bound, so a slow machine can't fail it; it shows that the attempts were really
    // waited for.
    EXPECT_GE(MillisecondsSince(start), 1100);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_EQ(m_state.CurrentStation, 5);
    EXPECT_EQ(RequestsTo(5).size(), 3u);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::ProgressOpen).empty()) << "one station is no scan";
}

TEST_F(LinkSequenceTest, SingleStationReadsVersionAndModel)
{
    StartLine({Drive(4, 6)});
    // The current station is what the dialog starts from, seen below as InitialStation.
    m_state.CurrentStation = 4;
    Connect("4");
    EXPECT_EQ(m_offered.Stations.InitialStation, 4);
    EXPECT_TRUE(m_state.Connected);
    EXPECT_EQ(m_state.CurrentModel, 6);
    EXPECT_EQ(m_state.DriveVersion, 12);
    const auto requests = RequestsTo(4);
    // One loopback to find the drive, then the version and the model, in that order and without a
    // retry.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].function, kLoopbackFunction);
    EXPECT_EQ(RegistersOf(requests, kReadFunction),
              (std::vector<std::uint16_t>{DriveRegister::Version, DriveRegister::Model}));
    EXPECT_TRUE(m_prompts.Entries().empty());
    EXPECT_FALSE(m_state.OperationActive);
}

// The loopback succeeds and only the version read is answered with an exception. An answering
// drive is not enough: the port is closed again and the error shown.
TEST_F(LinkSequenceTest, FailedVersionReadTakesTheLinkDown)
{
    StartLine({Drive(1, 0, {Fault{FaultKind::ExceptionOn, DriveRegister::Version, 0x52}})});
    Connect("1");
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<std::string>{"地址错误!"});
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
}

TEST_F(LinkSequenceTest, PortThatIsOpenAlreadyIsReported)
{
    StartLine({Drive(1)});
    Link(1);
    // Link has opened the port already. Clearing the flag makes the state say unconnected while
    // the port is open, which is the case to be reported.
    m_state.Connected = false;
    Connect("1");
    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "端口已经打开!");
    EXPECT_EQ(boxes[0].caption, "通讯消息");
    EXPECT_EQ(boxes[0].icon, PromptIcon::Information);
    // The open port is left as it was, and no request goes out on it.
    EXPECT_TRUE(m_protocol.IsOpen());
    EXPECT_TRUE(m_line->Requests().empty());
}

TEST_F(LinkSequenceTest, PortThatCannotBeOpenedSaysWhichDeviceAndWhy)
{
    StartLine({Drive(1)});
    const std::string missing = "/dev/qx725-no-such-adapter";
    // The connect opens the device stored at index 1, so a path that doesn't exist makes the open
    // fail with ENOENT, whose text ends the message.
    m_state.Settings.PortDevices[1] = missing;
    Connect("1");
    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "通讯错误!!\n不能打开通讯端口!\n" + missing + ": " + CommResultText(ENOENT));
    EXPECT_EQ(boxes[0].caption, "通讯消息");
    EXPECT_EQ(boxes[0].icon, PromptIcon::Error);
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());

    // Nothing is left half open: the next connect reaches the drive.
    m_prompts.Clear();
    m_state.Settings.PortDevices[1] = m_line->SlavePath();
    Connect("1");
    EXPECT_TRUE(m_state.Connected);
    EXPECT_TRUE(m_prompts.Entries().empty());
}

TEST(PortOpenFailureDetail, NamesTheDialoutGroupWhenPermissionIsDenied)
{
    const std::string detail = PortOpenFailureDetail("/dev/ttyUSB0", EACCES);
    // rfind from position 0 finds the text only at the very start, so the detail has to begin with
    // the device.
    EXPECT_EQ(detail.rfind("/dev/ttyUSB0: ", 0), 0u) << detail;
    EXPECT_NE(detail.find("dialout"), std::string::npos) << detail;
}

TEST_F(LinkSequenceTest, DisconnectClosesThePortAndCancelsTheMonitors)
{
    StartLine({Drive(1)});
    Connect("1");
    ASSERT_TRUE(m_state.Connected);
    int monitorsCancelled = 0;
    // Set after the first connect, so the count covers the disconnect alone.
    m_link.CancelMonitors = [&] {
        ++monitorsCancelled;
    };
    Connect("1", false, LinkDialogResult::Disconnect);
    EXPECT_FALSE(m_state.Connected);
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_EQ(monitorsCancelled, 1);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::MessageBox).empty());

    // Close changes nothing at all.
    const AppSettings before = m_state.Settings;
    // The callback still changes the station to 5 in the choice, but a Close result drops it: the
    // settings compare equal to the copy.
    Connect("5", false, LinkDialogResult::Close);
    EXPECT_EQ(m_state.Settings, before);
    EXPECT_FALSE(m_protocol.IsOpen());
}

} // namespace
