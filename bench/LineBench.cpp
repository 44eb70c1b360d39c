/*
 * Times two jobs on a whole simulated line, each with a line, protocol and state of its own in a
 * BenchLine: a search that then identifies what it found, and a backup of thirty drives into a
 * temporary folder. Both set the drives' speed register first, start the clock, run the job once
 * and compare the stations found with those put on the line. The search's listening pause is added
 * to the floor, so it is not taken for overhead.
 */
#include "LineBench.h"

#include "WireFloor.h"

#include "cli/ConsolePrompts.h"
#include "comm/job/LineSearch.h"
#include "comm/job/StationList.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineSession.h"
#include "sim/SimulatedLine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

constexpr int kBaud = 38400;
constexpr std::uint16_t kRegisterC50 = 0x0086;
// Has to go with kBaud: this is the register value for 38400, so a change of speed means changing
// both.
constexpr int kSpeedCode38400 = 3;
constexpr int kBackupDrives = 30;

// Nobody watches the progress; the messages of a failure still reach stderr.
class QuietPrompts : public ConsolePrompts
{
public:
    QuietPrompts()
        : ConsolePrompts(std::cerr)
    {}
    void PumpMessage() override {}
};

// A simulated line with everything needed to talk to it. The member order matters: the protocol is
// built on the prompts, so it stands after them and is destroyed first, before the line it has
// open.
struct BenchLine
{
    explicit BenchLine(const std::vector<int> &stations)
    {
        SimLineConfig config;
        for (std::size_t k = 0; k < stations.size(); ++k) {
            SimDriveConfig drive;
            drive.station = stations[k];
            // Models run from 0 to 10 and start over, so the twelfth drive (k = 11) is model 0
            // again.
            drive.model = static_cast<int>(k % 11);
            config.drives.push_back(drive);
        }
        line = std::make_unique<SimulatedLine>(config);
    }

    // Stops at the first step that fails. The protocol's calls return 0 for success, and the line
    // must be started before its path is opened.
    bool Open()
    {
        std::string error;
        if (!line->Start(&error)) {
            std::cerr << "qx725-bench: " << error << "\n";
            return false;
        }
        return protocol.Open(line->SlavePath(), 2048, 2048) == 0 && protocol.SetHandshaking(0) == 0
               && protocol.SetState(kBaud, 8, 0, 0) == 0;
    }

    std::unique_ptr<SimulatedLine> line;
    QuietPrompts prompts;
    AppState state;
    CDriveProtocol protocol{prompts};
};

BenchFigure DiscoverFast()
{
    const std::vector<int> drives = {7, 100, 200};
    BenchLine bench(drives);
    BenchFigure figure;
    figure.figure = "discover";
    figure.rule = "fast";
    figure.baud = kBaud;
    if (!bench.Open()) {
        figure.failures = 1;
        return figure;
    }
    for (int station : drives)
        bench.line->SetRegister(station, kRegisterC50, kSpeedCode38400);
    const std::vector<int> all = ParseStationList("", true);
    WireFloor floor(bench.protocol, kBaud);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    CLineSearch search(bench.protocol, bench.prompts, bench.state);
    const SearchReport report = search.Run(all, SearchSettings{});
    // Milliseconds from the report, seconds for the floor: 500 ms adds 0.5 s.
    floor.AddPause(report.hearOutMs / 1000.0);
    for (int station : report.found) {
        if (ReadDriveIdentity(bench.protocol, station).result != ReplyOk)
            ++figure.failures;
    }
    figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    figure.TakeFloor(floor, 1);
    // Compares order as well as content, so `drives` has to be listed in the order the search
    // reports. A missing or surplus station counts as one failure however many there are.
    if (report.found != drives)
        ++figure.failures;
    return figure;
}

// Thirty drives spread over the whole line: 1, 9, 18, ... 254.
std::vector<int> SpreadStations(int count)
{
    std::vector<int> stations;
    stations.reserve(static_cast<std::size_t>(count));
    // Multiplying before dividing keeps the spread even in whole numbers: with 30 drives over
    // 1..254, k = 2 gives 1 + 506 / 29 = 18 and k = 29 gives exactly 254. The count must be at
    // least 2, as count - 1 divides.
    for (int k = 0; k < count; ++k)
        stations.push_back(kFirstStation + k * (kLastStation - kFirstStation) / (count - 1));
    return stations;
}

BenchFigure LineBackup()
{
    const std::vector<int> drives = SpreadStations(kBackupDrives);
    BenchLine bench(drives);
    BenchFigure figure;
    figure.figure = "line-backup";
    figure.rule = "blocks";
    figure.baud = kBaud;
    char folder[] = "/tmp/qx725-bench-XXXXXX";
    // The folder is made only once the line is open, so a line that fails to open leaves nothing
    // behind.
    if (!bench.Open() || ::mkdtemp(folder) == nullptr) {
        figure.failures = 1;
        return figure;
    }
    for (int station : drives)
        bench.line->SetRegister(station, kRegisterC50, kSpeedCode38400);
    LineEvents events;
    BackupRequest request;
    request.folder = std::string(folder) + "/line";
    request.searchStations = ParseStationList("", true);
    WireFloor floor(bench.protocol, kBaud);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    {
        CLineSession session(bench.protocol, bench.state.Settings, events);
        const LineOutcome outcome = CLineBackup(session).Run(request);
        // The clock is read before the checks and before the folder is removed, so neither is part
        // of the backup's time.
        figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        floor.AddPause(outcome.search.hearOutMs / 1000.0);
        figure.TakeFloor(floor, 1);
        if (!outcome.error.empty() || outcome.AnyFailure() || outcome.search.found != drives)
            ++figure.failures;
    }
    std::error_code ec;
    // The overload with an error code does not throw when removal fails, so the figure is still
    // returned.
    std::filesystem::remove_all(folder, ec);
    return figure;
}

} // namespace

std::vector<BenchFigure> LineBench::Run()
{
    return {DiscoverFast(), LineBackup()};
}
