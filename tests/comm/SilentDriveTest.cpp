#include "comm/job/DriveReader.h"
#include "comm/protocol/CommEvent.h"
#include "comm/protocol/CommRecorder.h"
#include "support/FaultProxy.h"

#include "comm/SimLineFixture.h"

// A drive that falls silent in the middle of a read is reported soon after its last answer,
// with a message that names the port and the station; and a drive that gives back only the
// scan's loopback word is still brought back in step.

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;
using Clock = std::chrono::steady_clock;

constexpr int kStation = 3;

class Traffic : public CommRecorder
{
public:
    void Record(const CommEvent &event) override
    {
        if (event.kind == CommEventKind::Reply)
            lastAnswer = event.time;
        events.push_back(event);
    }

    Clock::time_point lastAnswer;
    std::vector<CommEvent> events;
};

class SilentDriveTest : public SimLineFixture
{};

TEST_F(SilentDriveTest, IsReportedWithinTwoSecondsOfItsLastAnswerInBlocksAndOneByOne)
{
    struct Case
    {
        const char *name;
        bool blocks;
        int answers; // before it falls silent
    };
    for (const Case &c : {Case{"after its first block", true, 3}, Case{"in blocks", true, 6},
                          Case{"one by one", false, 9}}) {
        SCOPED_TRACE(c.name);
        StartLine({Drive(kStation, 0, {{FaultKind::SilentAfter, c.answers}})});
        Link(kStation);
        m_prompts.Clear();
        Traffic traffic;
        m_protocol.SetRecorder(&traffic);
        m_state.Settings.BlockReads = c.blocks;
        ValueArray values{};
        CDriveReader reader(m_protocol, m_prompts, m_state);
        EXPECT_FALSE(reader.ReadDriveParameters(kStation, true, true, values));
        const auto silentFor = Clock::now() - traffic.lastAnswer;
        m_protocol.SetRecorder(nullptr);
        EXPECT_LE(silentFor, 2000ms);
        const std::vector<ScriptedPrompts::Entry> dialogs = m_prompts.EntriesOf(Kind::FixedDialog);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].id, FixedDialogId::Timeout);
        EXPECT_NE(dialogs[0].text.find(m_line->SlavePath()), std::string::npos) << dialogs[0].text;
        EXPECT_NE(dialogs[0].text.find("站号 3"), std::string::npos) << dialogs[0].text;
        m_protocol.Close();
        m_line.reset();
    }
}

TEST_F(SilentDriveTest, ADriveThatGivesBackOnlyTheScanWordIsStillBroughtInStep)
{
    m_lineOverTcp = true;
    StartLine({Drive(kStation)});
    m_line->SetRegister(kStation, RegisterOf(1), 123);
    m_line->SetRegister(kStation, RegisterOf(2), 456);
    const std::string served = m_line->SlavePath();
    // The first reply comes after its time-out: the line is out of step after it.
    FaultProxy proxy(std::stoi(served.substr(served.rfind(':') + 1)),
                     {FaultProxy::Fault::Delay, 1, 450, 1, true});
    std::string error;
    ASSERT_TRUE(proxy.Start(&error)) << error;
    ASSERT_EQ(m_protocol.Open(proxy.Address(), 2048, 2048), 0);
    Traffic traffic;
    m_protocol.SetRecorder(&traffic);
    std::uint16_t value = 0;
    ASSERT_EQ(m_protocol.ReadParameter(kStation, 1, &value), ReplyOk);
    EXPECT_EQ(value, 123);
    ASSERT_EQ(m_protocol.ReadParameter(kStation, 2, &value), ReplyOk);
    EXPECT_EQ(value, 456);
    m_protocol.SetRecorder(nullptr);
    int fixedEchoes = 0;
    for (const CommEvent &event : traffic.events) {
        if (event.kind == CommEventKind::Reply && event.request.find("0000A537") == 5)
            ++fixedEchoes;
    }
    EXPECT_GE(fixedEchoes, 1);
}

} // namespace
