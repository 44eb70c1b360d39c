/*
 * Drives the monitor's poll handler directly, without a timer or real windows, and times its
 * cycles for one station and for five. Run sets up the line, the protocol and one monitor, then
 * calls Time for each pairing of station count and end-of-frame rule. BenchWindows links the two:
 * its flag selects the single or multi monitor, and its refresh counter tells Time whether a cycle
 * was complete.
 */
#include "PollBench.h"

#include "WireFloor.h"

#include "cli/ConsolePrompts.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "monitor/MonitorControl.h"
#include "monitor/MonitorWindows.h"
#include "sim/SimulatedLine.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int kStations = 5;
constexpr std::uint16_t kRegisterC50 = 0x0086;

// The value written to each drive's C50 register for a line speed; a speed not listed gives 0.
int SpeedCodeOf(int baud)
{
    switch (baud) {
    case 9600:
        return 1;
    case 19200:
        return 2;
    case 38400:
        return 3;
    default:
        return 0;
    }
}

// Windows that show nothing: the poll's own cost is what is timed.
class BenchWindows : public MonitorWindows
{
public:
    // Switched by Run between figures. HasSingle and HasMulti are opposites, so the monitor sees
    // exactly one kind of window open.
    bool single = false;
    int refreshes = 0;

    bool HasSingle() const override { return single; }
    bool HasMulti() const override { return !single; }
    bool OpenSingle(int) override { return true; }
    bool OpenMulti(int) override { return true; }
    void Activate() override {}
    void RefreshDisplay() override { ++refreshes; }
    void CancelSingle() override {}
    int TopRow() const override { return 0; }
    void ClosePanelStation(int) override {}
    void RefreshStatusPanes() override {}
};

} // namespace

PollBench::PollBench(int baud)
    : m_baud(baud)
{}

std::vector<BenchFigure> PollBench::Run(int cycles)
{
    SimLineConfig config;
    for (int station = 1; station <= kStations; ++station)
        config.drives.push_back(SimDriveConfig{station, 0, true, {}});
    SimulatedLine line(config);
    std::string error;
    if (!line.Start(&error)) {
        std::fprintf(stderr, "qx725-bench: %s\n", error.c_str());
        return {};
    }
    for (int station = 1; station <= kStations; ++station)
        line.SetRegister(station, kRegisterC50, static_cast<std::uint16_t>(SpeedCodeOf(m_baud)));
    ConsolePrompts prompts(std::cerr);
    AppState state;
    CDriveProtocol protocol(prompts);
    if (protocol.Open(line.SlavePath(), 2048, 2048) != 0 || protocol.SetHandshaking(0) != 0
        || protocol.SetState(m_baud, 8, 0, 0) != 0) {
        std::fprintf(stderr, "qx725-bench: cannot open %s\n", line.SlavePath().c_str());
        return {};
    }
    // The monitor is driven without the program around it, so the state that says a line is
    // connected and a monitor is open is set by hand before the first poll.
    state.Connected = true;
    state.MonitorOpen = true;
    state.CurrentStation = 1;
    BenchWindows windows;
    CMonitorControl monitor(protocol, prompts, state, windows);
    // Marked online here because no search runs before the poll.
    for (int station = 1; station <= kStations; ++station)
        monitor.Table()[station].Online = true;

    std::vector<BenchFigure> figures;
    // Gives poll1 with our rule and the plain one, then poll5 with both. The same monitor serves
    // all four, so a figure starts from the state the one before left.
    for (int stations : {1, kStations}) {
        windows.single = stations == 1;
        for (bool ourRule : {true, false})
            figures.push_back(
                Time(monitor, protocol, stations, ourRule, cycles, windows.refreshes));
    }
    protocol.Close();
    return figures;
}

// Returns the mean time of one poll cycle. `refreshes` is a reference to the windows' live
// counter: passed by value, it would stand still and every cycle would count as failed. `cycles`
// must be above zero, as it divides the total.
BenchFigure PollBench::Time(CMonitorControl &monitor, CDriveProtocol &protocol, int stations,
                            bool ourRule, int cycles, const int &refreshes)
{
    using Clock = std::chrono::steady_clock;
    protocol.SetFastFrameEnd(ourRule);
    WireFloor floor(protocol, m_baud);
    // Not timed: after a change of rule the first exchange may meet input left from before.
    monitor.OnPollTimer();
    BenchFigure figure;
    figure.figure = stations == 1 ? "poll1" : "poll5";
    figure.rule = BenchFigure::RuleName(ourRule);
    figure.baud = m_baud;
    // Every step of every station that answered refreshes the window once.
    const int refreshesPerCycle = 3 * stations;
    floor.Restart();
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < cycles; ++n) {
        const int before = refreshes;
        monitor.OnPollTimer();
        // A station that does not answer leaves the count short, say 12 instead of 15, and the
        // cycle counts as one failure. The test is for equality, so extra refreshes fail it too.
        if (refreshes - before != refreshesPerCycle)
            ++figure.failures;
    }
    figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count() / cycles;
    figure.TakeFloor(floor, cycles);
    return figure;
}
