// The window goes on answering while the line works: the longest time its event loop was held
// during a command that waits on silent drives or on a server that never answers. Before the
// line had a thread of its own, each of these held the window for a second or more.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MonitorCommands.h"
#include "comm/job/LinkSequence.h"
#include "line/ui/LineWindow.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"
#include "sim/SimulatedLine.h"
#include "support/EventLoopHold.h"
#include "support/LoopbackListener.h"
#include "ui/LineJobs.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QAction>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

class LineResponsivenessTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
    }

    static void Report(const char *what, const EventLoopHold &held)
    {
        std::printf("window held at most %lld ms during %s (%lld ms)\n",
                    static_cast<long long>(held.longestMs), what,
                    static_cast<long long>(held.tookMs));
    }

    // Station 1 answers the link (its loopback, version and model), then falls silent.
    SimulatedLine line{
        SimLineConfig{{SimDriveConfig{1, 0, true, {{FaultKind::SilentAfter, 3}}}}, {}, true, 0}};
    // Generous: a loaded machine under the sanitizers; the wait it replaces is seconds.
    static constexpr qint64 kHeldLimitMs = 250;
};

TEST_F(LineResponsivenessTest, TheWindowAnswersWhileACommandWaitsOnTheLine)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    ASSERT_TRUE(app.State().Connected);
    shell.driveDialog = [](QDialog &dialog) {
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    };

    // A read of the drive that went silent: three attempts of 400 ms for its first request.
    const EventLoopHold read = EventLoopHold::While([&] { app.Drive().OnRead(); });
    Report("a read of a silent drive", read);
    EXPECT_GE(read.tookMs, 1000);
    EXPECT_LT(read.longestMs, kHeldLimitMs);

    // A connect that finds nothing among silent stations.
    const auto disconnect = [&] {
        app.Drive().Jobs().RunCommand([&] { app.Drive().Link().Disconnect(); });
    };
    disconnect();
    const EventLoopHold scan = EventLoopHold::While([&] {
        app.Drive().ConnectTo("COM1", {1, 2, 3});
    });
    Report("a connect to silent stations", scan);
    EXPECT_FALSE(app.State().Connected);
    EXPECT_GE(scan.tookMs, 500);
    EXPECT_LT(scan.longestMs, kHeldLimitMs);

    // A serial server that takes the connection and never answers.
    int port = 0;
    const int server = ListenOnLoopback(4, &port);
    ASSERT_GE(server, 0);
    const std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    disconnect();
    const EventLoopHold network
        = EventLoopHold::While([&] { app.Drive().ConnectTo(address, {1}); });
    ::close(server);
    Report("a connect to a server that never answers", network);
    EXPECT_FALSE(app.State().Connected);
    EXPECT_GE(network.tookMs, 300);
    EXPECT_LT(network.longestMs, kHeldLimitMs);
}

// The line window's backup of a whole line: the search of the stations, each drive read and
// the folder written, with progress on the window's bars all the way.
TEST_F(LineResponsivenessTest, TheWindowAnswersDuringALineBackupOf30Drives)
{
    std::vector<SimDriveConfig> drives;
    for (int station = 1; station <= 30; ++station)
        drives.push_back({station, station % 6, true, {}});
    SimulatedLine thirty{SimLineConfig{drives, {}, true, 0}};
    StartAsCom1(thirty);
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    app.MainFrame()->Action(CommandId::LineWork)->trigger();
    auto *window = app.MainFrame()->findChild<CLineWindow *>();
    ASSERT_NE(window, nullptr);
    window->SetStations(QStringLiteral("1-32"));
    window->SetFolder(Path(QStringLiteral("line")));

    const EventLoopHold backup = EventLoopHold::While([&] { window->Backup(); });
    Report("a line backup of 30 drives", backup);
    EXPECT_TRUE(window->Result().Finished()) << FinishText(window->Result());
    ASSERT_EQ(window->Result().stations.size(), 30u);
    for (const StationOutcome &station : window->Result().stations)
        EXPECT_EQ(station.state, StationState::Saved) << station.station;
    EXPECT_LT(backup.longestMs, kHeldLimitMs);
}

// A setting typed into the grid with online editing on, for a drive that has gone silent: the
// commit returns at once, the grid takes no other edit while the write waits, and the time-out
// puts the edit back.
TEST_F(LineResponsivenessTest, TheWindowAnswersWhileAnOnlineEditWaitsOnASilentDrive)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    app.State().Settings.OnLineEdit = true;
    app.NewDocument();
    CKestrinView *view = app.DocumentWindow()->View();
    view->activateWindow();
    view->Grid()->setFocus();
    const int before = app.Document()->Values[7];
    bool editableDuringTheWrite = true;
    const EventLoopHold edit = EventLoopHold::While([&] {
        TypeSetting(*view->Grid(), 8, "55"); // F07 at 55.00 Hz
        editableDuringTheWrite = view->Grid()->IsEditable();
        app.Drive().Jobs().WaitIdle();
    });
    Report("an online edit on a silent drive", edit);
    EXPECT_GE(edit.tookMs, 1000);
    EXPECT_LT(edit.longestMs, kHeldLimitMs);
    EXPECT_FALSE(editableDuringTheWrite);
    EXPECT_TRUE(view->Grid()->IsEditable());
    EXPECT_EQ(prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_EQ(app.Document()->Values[7], before);
    EXPECT_EQ(view->Grid()->CellText(8, 4), FormatValue(Flags(7), before));
}

// The multi monitor on five drives, the third of which answers the probe and then falls
// silent: every poll cycle waits on it for its time-outs, on the line's thread.
TEST_F(LineResponsivenessTest, TheWindowAnswersWhileTheMonitorPollsASilentDrive)
{
    std::vector<SimDriveConfig> drives;
    for (int station = 1; station <= 5; ++station)
        drives.push_back(SimDriveConfig{station, 0, true, {}});
    drives[2].faults = {{FaultKind::SilentAfter, 1}};
    SimulatedLine five{SimLineConfig{drives, {}, true, 0}};
    StartAsCom1(five);
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    auto *monitor = app.MainFrame()->findChild<CMonitorCommands *>();
    ASSERT_NE(monitor, nullptr);
    monitor->ShowStationDialog = [](MonitorChoice &choice) {
        choice.AllDrives = true;
        choice.ListText = "1-5";
        choice.Finish();
        return true;
    };
    monitor->StartMonitor();
    ASSERT_NE(monitor->MultiMonitor(), nullptr);
    ASSERT_TRUE(monitor->Table()[3].Online);
    five.ClearRequests();

    // The main frame's own poll timer drives the cycles.
    const EventLoopHold polled = EventLoopHold::While([] {
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    });
    Report("the multi monitor's poll of a silent drive", polled);
    const auto asked = [&five](int station) {
        int count = 0;
        for (const SimRequest &request : five.Requests())
            count += request.station == station ? 1 : 0;
        return count;
    };
    EXPECT_GE(asked(3), 3) << "the silent drive was waited on";
    EXPECT_GE(asked(1), 1);
    EXPECT_LT(polled.longestMs, kHeldLimitMs);
    EXPECT_NE(monitor->MultiMonitor(), nullptr);
}

} // namespace
