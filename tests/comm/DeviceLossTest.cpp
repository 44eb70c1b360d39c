#include "comm/job/DriveReader.h"
#include "comm/job/LinkSequence.h"
#include "comm/job/WriteSequence.h"
#include "comm/log/CommLog.h"
#include "document/KestrinDoc.h"

#include "comm/SimLineFixture.h"

#include <thread>

// A USB adapter pulled out in the middle of an exchange, played by closing the simulator's
// side of the pseudo-terminal while the port waits for a reply: the link ends at once with one
// message that names the device, and connecting again needs no restart. A serial server whose
// connection drops is the same loss, played by the simulator closing its TCP side.

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;

constexpr int kF07 = 7;

class DeviceLossTest : public SimLineFixture, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        m_lineOverTcp = GetParam();
        StartLine({Drive(1, 2)});
        m_link.CancelMonitors = [this] {
            ++m_monitorsCancelled;
        };
        ASSERT_TRUE(m_link.Connect("COM1", {1}));
        m_protocol.SetRecorder(&m_log);
        m_linePath = m_line->SlavePath(); // a stopped line no longer has one
    }

    void TearDown() override
    {
        if (m_unplug.joinable())
            m_unplug.join();
    }

    // Pulls the adapter out once `ready` holds, from another thread.
    void UnplugWhen(std::function<bool()> ready)
    {
        m_unplug = std::thread([this, ready = std::move(ready)] {
            while (!ready())
                std::this_thread::sleep_for(1ms);
            m_line->Stop();
        });
    }

    // Every box and fixed dialog the user saw.
    std::vector<ScriptedPrompts::Entry> Told() const
    {
        std::vector<ScriptedPrompts::Entry> told;
        for (const auto &entry : m_prompts.Entries()) {
            if (entry.kind == Kind::MessageBox || entry.kind == Kind::FixedDialog)
                told.push_back(entry);
        }
        return told;
    }

    void ExpectLinkEndedWithOneMessage()
    {
        // The link saw the unplug, so its thread has done its work; joining it orders that work
        // before the checks below look at the line.
        if (m_unplug.joinable())
            m_unplug.join();
        EXPECT_FALSE(m_state.Connected);
        EXPECT_FALSE(m_protocol.IsOpen());
        EXPECT_TRUE(m_protocol.DeviceLost());
        EXPECT_EQ(m_monitorsCancelled, 1);
        const auto told = Told();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, Kind::MessageBox);
        EXPECT_EQ(told[0].caption, "通讯消息");
        EXPECT_EQ(told[0].icon, PromptIcon::Error);
        EXPECT_NE(told[0].text.find(m_linePath), std::string::npos) << told[0].text;
        ASSERT_FALSE(m_log.Entries().empty());
        EXPECT_EQ(m_log.Entries().back().kind, CommEventKind::PortError);
    }

    CLinkSequence m_link{m_protocol, m_prompts, m_state};
    int m_monitorsCancelled = 0;
    CCommLog m_log;
    std::thread m_unplug;
    std::string m_linePath;
};

TEST_P(DeviceLossTest, UnplugDuringAReadEndsTheLinkAtOnce)
{
    // A slow reply, so the unplug comes while the port waits for it.
    m_line->SetFaults(1, {{FaultKind::Latency, 300}});
    const auto start = std::chrono::steady_clock::now();
    UnplugWhen([start] { return std::chrono::steady_clock::now() - start > 100ms; });
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, kF07, &value), NoReply);
    EXPECT_LT(MillisecondsSince(start), 350) << "the hang-up ends the read, not a time-out";
    ExpectLinkEndedWithOneMessage();
    EXPECT_EQ(m_line->Requests().size(), 4u) << "connect's three, then no retry after the loss";

    // The callers' own report of the failed request adds nothing.
    m_protocol.ShowTransactError(NoReply, m_protocol.LastReply(), PromptOwner::MainWindow);
    EXPECT_EQ(Told().size(), 1u);
}

TEST_P(DeviceLossTest, UnplugDuringAWriteToSeveralStationsAsksNothingMore)
{
    m_state.CurrentModel = 2; // the drive's model, so the model check passes
    CKestrinDoc doc(m_state);
    doc.OnNewDocument();
    UnplugWhen([this] { return m_line->Requests().size() >= 10; });
    CWriteSequence write(m_protocol, m_prompts, m_state);
    const WriteOutcome outcome = write.WriteStations(doc.Values, {1, 2, 3}, ParamGroups{});
    EXPECT_TRUE(outcome.Failed);
    // No offer of the next station after the loss: the loss message is all the user sees.
    ExpectLinkEndedWithOneMessage();
}

TEST_P(DeviceLossTest, UnplugInTheMiddleOfAWholeDriveReadGivesOneMessage)
{
    m_state.Settings.BlockReads = false; // 113 requests, the 30th the last one heard
    UnplugWhen([this] { return m_line->Requests().size() >= 30; });
    ValueArray values{};
    CDriveReader reader(m_protocol, m_prompts, m_state);
    EXPECT_FALSE(reader.ReadDriveParameters(1, true, true, values));
    ExpectLinkEndedWithOneMessage();
}

TEST_P(DeviceLossTest, ConnectingAgainAfterTheDeviceCameBackWorks)
{
    UnplugWhen([] { return true; });
    m_unplug.join();
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, kF07, &value), NoReply);
    ASSERT_FALSE(m_state.Connected);

    // The adapter comes back (a new pseudo-terminal); the same program connects to it.
    std::string error;
    ASSERT_TRUE(m_line->Start(&error)) << error;
    m_state.Settings.PortDevices[1] = m_line->SlavePath();
    m_prompts.Clear();
    EXPECT_TRUE(m_link.Connect("COM1", {1}));
    EXPECT_TRUE(m_state.Connected);
    EXPECT_FALSE(m_protocol.DeviceLost());
    EXPECT_EQ(m_protocol.ReadParameter(1, kF07, &value), ReplyOk);
    EXPECT_EQ(value, 5000);
    EXPECT_TRUE(Told().empty());
}

TEST_P(DeviceLossTest, TheProtocolTellsTheOwnerAndLeavesTheLinkStateToIt)
{
    struct Owner : DeviceLossListener
    {
        explicit Owner(const AppState &state)
            : state(state)
        {}
        void OnDeviceLost() override
        {
            ++told;
            connectedWhenTold = state.Connected;
        }
        const AppState &state;
        int told = 0;
        bool connectedWhenTold = false;
    } owner(m_state);
    DeviceLossListener *const link = m_protocol.SetDeviceLossListener(&owner);
    UnplugWhen([] { return true; });
    m_unplug.join();
    std::uint16_t value = 0;
    EXPECT_EQ(m_protocol.ReadParameter(1, kF07, &value), NoReply);
    m_protocol.SetDeviceLossListener(link);
    EXPECT_EQ(owner.told, 1);
    EXPECT_TRUE(owner.connectedWhenTold);
    EXPECT_TRUE(m_state.Connected) << "the owner, not the protocol, takes the link down";
    EXPECT_FALSE(m_protocol.IsOpen());
    EXPECT_EQ(m_monitorsCancelled, 0);
}

TEST_P(DeviceLossTest, ALinkThatGoesGivesTheProtocolBackItsListener)
{
    {
        CLinkSequence forOneCommand(m_protocol, m_prompts, m_state);
        EXPECT_EQ(m_protocol.LossListener(), &forOneCommand);
    }
    EXPECT_EQ(m_protocol.LossListener(), &m_link);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeviceLossTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "Tcp" : "Pty";
                         });

} // namespace
