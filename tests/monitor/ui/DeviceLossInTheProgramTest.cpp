// A USB adapter pulled out while the single monitor polls, in the program as it is wired: the
// monitor window closes, the link is down, the user is told once which device went, and after
// the adapter is back the link and the monitor come up again without a restart.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MonitorCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include <QAction>
#include <QCoreApplication>

#include <thread>

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;

class DeviceLossInTheProgramTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(line.Start());
        UseLine();
        StartApp();
        monitor = app->MainFrame()->findChild<CMonitorCommands *>();
        ASSERT_NE(monitor, nullptr);
        monitor->ShowStationDialog = [](MonitorChoice &choice) {
            choice.Station = 1;
            choice.Finish();
            return true;
        };
    }

    void UseLine() { qputenv("QX725_COM1", QByteArray::fromStdString(line.SlavePath())); }

    void ConnectAndMonitor()
    {
        ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1}));
        app->StateChanged();
        app->MainFrame()->Action(CommandId::Monitor)->trigger();
        ASSERT_NE(monitor->SingleMonitor(), nullptr);
        Tick();
        ASSERT_TRUE(prompts.Entries().empty());
    }

    void Tick()
    {
        app->MainFrame()->PollHook();
        app->Drive().Jobs().WaitIdle();
    }

    std::vector<ScriptedPrompts::Entry> Told() const
    {
        std::vector<ScriptedPrompts::Entry> told;
        for (const auto &entry : prompts.Entries()) {
            if (entry.kind == Kind::MessageBox || entry.kind == Kind::FixedDialog)
                told.push_back(entry);
        }
        return told;
    }

    SimulatedLine line{SimLineConfig{{SimDriveConfig{1, 0, true, {}}}, {}, true, 0}};
    CMonitorCommands *monitor = nullptr;
};

TEST_F(DeviceLossInTheProgramTest, UnplugClosesTheMonitorAndReplugNeedsNoRestart)
{
    ConnectAndMonitor();
    const std::string device = line.SlavePath();
    line.SetFaults(1, {{FaultKind::Latency, 300}});
    std::thread unplug([this] {
        std::this_thread::sleep_for(100ms);
        line.Stop();
    });
    Tick(); // the poll's first read meets the hang-up
    unplug.join();

    EXPECT_EQ(monitor->SingleMonitor(), nullptr);
    EXPECT_FALSE(app->State().MonitorOpen);
    EXPECT_FALSE(app->State().Connected);
    EXPECT_FALSE(PortOpen());
    const auto told = Told();
    ASSERT_EQ(told.size(), 1u) << "no time-out box, no monitor error dialog after it";
    EXPECT_EQ(told[0].kind, Kind::MessageBox);
    EXPECT_NE(told[0].text.find(device), std::string::npos) << told[0].text;
    app->MainFrame()->UpdateCommandUI();
    EXPECT_FALSE(app->MainFrame()->Action(CommandId::Monitor)->isEnabled());
    EXPECT_TRUE(app->MainFrame()->Action(CommandId::Connect)->isEnabled());

    // The adapter is back.
    std::string error;
    ASSERT_TRUE(line.Start(&error)) << error;
    line.SetFaults(1, {});
    UseLine();
    prompts.Clear();
    ConnectAndMonitor();
    EXPECT_TRUE(app->State().Connected);
    EXPECT_TRUE(Told().empty());
}

} // namespace
