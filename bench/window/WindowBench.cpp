/*
 * Times how long the window's event loop is held while commands work against a simulated line.
 * Each case function builds a Case, which starts the simulator and then the application on it,
 * brings the program to its starting point and hands the command to Measure. Failures collect in
 * the Case's figure: the first one is kept, and later Connect and Measure calls then do nothing.
 * The figure is copied out at the end, just before the Case takes the application and then the
 * line down.
 */
#include "WindowBench.h"

#include "BenchApp.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "app/ui/MonitorCommands.h"
#include "comm/job/LinkSequence.h"
#include "line/ui/LineWindow.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include "../../tests/support/EventLoopHold.h"
#include "../../tests/support/LoopbackListener.h"

#include <QAction>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kMonitorMs = 2000;
constexpr int kBackupDrives = 30;
constexpr int kMonitorDrives = 5;

SimDriveConfig Drive(int station, std::vector<Fault> faults = {})
{
    SimDriveConfig drive;
    drive.station = station;
    drive.freq50 = true;
    drive.faults = std::move(faults);
    return drive;
}

// Stations are numbered from 1 without gaps, so LineOf(5) gives stations 1 to 5 and the list "1-5"
// names the whole line.
SimLineConfig LineOf(int drives)
{
    SimLineConfig config;
    for (int station = 1; station <= drives; ++station)
        config.drives.push_back(Drive(station));
    return config;
}

// The program on `line`, linked to station 1 through its own connect command; a case that
// cannot get so far fails with the reason.
class Case
{
public:
    Case(const char *name, const SimLineConfig &config)
        : m_line(config)
    {
        m_figure.name = name;
        // The line has to run first, because its slave path is what the application gets as COM1.
        // When it fails, m_app stays empty, so Ready must hold before App or Path is used.
        if (!m_line.Start(&m_figure.failure))
            return;
        m_app.emplace(m_line.SlavePath());
        if (!m_app->Start())
            m_figure.failure = "the program did not start";
    }

    bool Ready() const { return m_figure.failure.empty(); }
    CKestrinApp &App() { return m_app->App(); }
    SimulatedLine &Line() { return m_line; }

    // Links to station 1 only and returns whether the outcome was the expected one, which is not
    // the same as being connected: with expected false, finding no drive returns true.
    bool Connect(const std::string &port, bool expected)
    {
        if (!Ready())
            return false;
        const bool connected = App().Drive().ConnectTo(port, {1});
        if (connected != expected)
            Fail(expected ? "the connect failed" : "the connect found a drive");
        return connected == expected;
    }

    // Holds `work` to the end of the line work it starts.
    void Measure(const std::function<void()> &work)
    {
        if (!Ready())
            return;
        // Waiting for idle inside the timed block makes both figures cover work the command only
        // queued before returning.
        const EventLoopHold hold = EventLoopHold::While([&] {
            work();
            if (!m_app->WaitIdle())
                Fail("the line work did not end");
        });
        m_figure.heldMs = hold.longestMs;
        m_figure.tookMs = hold.tookMs;
    }

    void Fail(const std::string &why)
    {
        // The first reason is kept, since later failures usually follow from it: a backup that ran
        // out of time is not renamed by the check of its result.
        if (m_figure.failure.empty())
            m_figure.failure = why;
    }

    std::string Path(const char *name) const { return m_app->Path(name); }
    HoldFigure Figure() const { return m_figure; }

private:
    // Declared before m_app so that it is destroyed after it: the application can still finish its
    // line work against a running simulator.
    SimulatedLine m_line;
    std::optional<BenchApp> m_app;
    HoldFigure m_figure;
};

} // namespace

std::string HoldFigure::Line() const
{
    char text[160];
    // A text longer than the buffer is cut to 159 characters. The failure is left out and has to
    // be reported separately.
    std::snprintf(text, sizeof text, "window-hold %s held_ms=%lld took_ms=%lld", name.c_str(),
                  heldMs, tookMs);
    return text;
}

std::vector<HoldFigure> WindowBench::Run()
{
    // A braced list is evaluated from left to right, so the cases run one after another. They must
    // not overlap, because each BenchApp sets the same process-wide environment variables and
    // clears them when it goes.
    return {ReadSilentDrive(),   ConnectSilentStations(),
            ConnectMuteServer(), SlowServer(),
            LineBackup(),        Monitor()};
}

HoldFigure WindowBench::ReadSilentDrive()
{
    // Station 1 answers the link (its loopback, version and model), then falls silent.
    SimLineConfig config;
    config.drives = {Drive(1, {{FaultKind::SilentAfter, 3}})};
    Case c("read-silent", config);
    // The connect stays outside Measure, so the figures cover the read alone.
    if (c.Connect("COM1", true))
        c.Measure([&] { c.App().Drive().OnRead(); });
    return c.Figure();
}

HoldFigure WindowBench::ConnectSilentStations()
{
    // The only drive on the line is not among the stations asked for.
    SimLineConfig config;
    config.drives = {Drive(9)};
    Case c("connect-silent", config);
    c.Measure([&] {
        if (c.App().Drive().ConnectTo("COM1", {1, 2, 3}))
            c.Fail("the connect found a drive");
    });
    return c.Figure();
}

HoldFigure WindowBench::ConnectMuteServer()
{
    Case c("connect-mute", LineOf(1));
    int port = 0;
    const int server = ListenOnLoopback(4, &port);
    // Recording the failure here also makes Measure skip its work, so no connect is tried on port
    // 0.
    if (server < 0)
        c.Fail("no listening socket");
    const std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    c.Measure([&] {
        if (c.App().Drive().ConnectTo(address, {1}))
            c.Fail("the connect found a drive");
    });
    // The socket is kept open until the attempt has ended. Nothing here accepts or answers on it;
    // the system completes the TCP connection by itself.
    if (server >= 0)
        ::close(server);
    return c.Figure();
}

HoldFigure WindowBench::SlowServer()
{
    // The simulator serves its line on the loopback interface, each reply kSlowReplyMs late.
    SimLineConfig config = LineOf(1);
    config.responseLatencyMs = kSlowReplyMs;
    config.tcpPort = 0;
    Case c("slow-server", config);
    c.Measure([&] {
        // Connecting inside the measured work, unlike in the read-silent case, counts the late
        // replies to the link as well as those to the read.
        if (!c.Connect(c.Line().SlavePath(), true))
            return;
        c.App().Drive().OnRead();
    });
    return c.Figure();
}

HoldFigure WindowBench::LineBackup()
{
    Case c("line-backup-30", LineOf(kBackupDrives));
    if (!c.Connect("COM1", true))
        return c.Figure();
    c.App().MainFrame()->Action(CommandId::LineWork)->trigger();
    auto *window = c.App().MainFrame()->findChild<CLineWindow *>();
    if (!window || !window->isVisible()) {
        c.Fail("the line window did not open");
        return c.Figure();
    }
    window->SetStations(QStringLiteral("1-%1").arg(kBackupDrives));
    window->SetFolder(QString::fromStdString(c.Path("line")));
    c.Measure([&] {
        window->Backup();
        // The window is polled for up to 300 seconds while events keep running; Measure then still
        // waits for the line to be idle.
        if (!BenchApp::RunUntil([window] { return !window->Working(); }, 300000))
            c.Fail("the backup did not end");
    });
    const LineOutcome &result = window->Result();
    // All three conditions are needed: 29 stations without a failure would still be an incomplete
    // backup of 30.
    if (result.stations.size() != kBackupDrives || !result.Finished() || result.AnyFailure())
        c.Fail("the backup did not take every drive");
    return c.Figure();
}

HoldFigure WindowBench::Monitor()
{
    Case c("monitor-5", LineOf(kMonitorDrives));
    if (!c.Connect("COM1", true))
        return c.Figure();
    auto *monitor = c.App().MainFrame()->findChild<CMonitorCommands *>();
    if (!monitor) {
        c.Fail("the program has no monitor");
        return c.Figure();
    }
    // Answers the station choice by script and has to be set before the command is triggered. For
    // five drives the list becomes "1-5".
    monitor->ShowStationDialog = [](MonitorChoice &choice) {
        choice.AllDrives = true;
        choice.ListText = "1-" + std::to_string(kMonitorDrives);
        choice.Finish();
        return true;
    };
    c.Measure([&] {
        c.App().MainFrame()->Action(CommandId::Monitor)->trigger();
        // The polls get a fixed 2000 ms, so took_ms comes to about two seconds or more even when
        // the window is hardly held.
        BenchApp::RunFor(kMonitorMs);
    });
    if (!monitor->MultiMonitor())
        c.Fail("the monitor window did not open");
    return c.Figure();
}
