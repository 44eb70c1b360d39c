/*
 * Runs the same polls and the same backup twice on a simulated line, once with the line's own
 * protocol and once with a client of a Modbus TCP server in front of it. ServedLine holds both
 * ways in, and its Open must succeed before Time is called. Time hangs its WireFloor on the line's
 * protocol in either case, so a served figure stands beside the serial traffic behind the server,
 * not the TCP traffic. Work on the line's protocol goes through the owner's Run, while the client
 * works on the calling thread.
 */
#include "ShareBench.h"

#include "WireFloor.h"

#include "cli/ConsolePrompts.h"
#include "comm/job/LineOwner.h"
#include "comm/job/StationList.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppSettings.h"
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineSession.h"
#include "share/OwnerGate.h"
#include "share/ShareServer.h"
#include "sim/SimulatedLine.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaud = 38400;
constexpr int kBackupDrives = 30;
constexpr int kPollRegisters = 10;

// The line behind its owner and the server in front of it, and a client of the server.
struct ServedLine
{
    explicit ServedLine(const std::vector<int> &stations)
    {
        SimLineConfig config;
        for (const int station : stations) {
            SimDriveConfig drive;
            drive.station = station;
            config.drives.push_back(drive);
        }
        line = std::make_unique<SimulatedLine>(config);
    }
    // The server goes before its client and before the port, so it is no longer there to take
    // requests when the protocol closes. The close runs through the owner like the other work on
    // that protocol.
    ~ServedLine()
    {
        server.reset();
        client.Close();
        owner.Run([this] { protocol.Close(); });
    }

    bool Open()
    {
        std::string error;
        // Stays -1 when the line does not start, which skips the server and falls through to the
        // message. The lambda writes this local by reference, so the code relies on Run returning
        // after the work is done.
        int opened = -1;
        if (line->Start(&error)) {
            owner.Run([this, &opened] {
                opened = protocol.Open(line->SlavePath(), 2048, 2048);
                if (opened == 0)
                    opened = protocol.SetState(kBaud, 8, 0, 0);
            });
        }
        if (opened == 0) {
            // Port 0 lets the system pick a free port, which the client then asks the server for.
            server = std::make_unique<ShareServer>(gate, ServeRules{}, ShareLimits{}, nullptr);
            if (server->Start("127.0.0.1", 0, error)
                && client.Open("modbus-tcp://127.0.0.1:" + std::to_string(server->Port()), 2048,
                               2048)
                       == 0)
                return true;
        }
        std::cerr << "qx725-bench: the served line could not be set up"
                  << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }

    // `work` on `on` (the line's protocol on its owner thread, or the client's here), timed,
    // the floor the line's wire time.
    BenchFigure Time(const char *figureName, const char *rule, bool served,
                     const std::function<int(CDriveProtocol &)> &work)
    {
        BenchFigure figure;
        figure.figure = figureName;
        figure.rule = rule;
        figure.baud = kBaud;
        // Declared out here but built and dropped inside the owner's Run, because its constructor
        // and destructor exchange the protocol's recorder.
        std::unique_ptr<WireFloor> floor;
        owner.Run([&] { floor = std::make_unique<WireFloor>(protocol, kBaud); });
        const Clock::time_point start = Clock::now();
        if (served)
            figure.failures = work(client);
        else
            owner.Run([&] { figure.failures = work(protocol); });
        // The time of the whole work, not a mean, hence the floor of one run below. The floor has
        // to be read before reset() destroys it.
        figure.measuredSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        owner.Run([&] {
            figure.TakeFloor(*floor, 1);
            floor.reset();
        });
        return figure;
    }

    // Members die in reverse order: the gate before the owner and the protocol it refers to, and
    // the simulated line last, after both protocols.
    std::unique_ptr<SimulatedLine> line;
    ConsolePrompts prompts{std::cerr, ConsolePrompts::Options{}};
    CDriveProtocol protocol{prompts};
    CDriveProtocol client{prompts};
    LineOwner owner{"qx-bench-line"};
    OwnerGate gate{owner, protocol};
    std::unique_ptr<ShareServer> server;
};

// A failed read counts one and the polling goes on, so the result lies between 0 and `cycles`.
int Poll(CDriveProtocol &protocol, int cycles)
{
    int failures = 0;
    std::uint16_t values[kPollRegisters] = {};
    for (int n = 0; n < cycles; ++n)
        failures += protocol.ReadRegisters(1, 0, kPollRegisters, values) == ReplyOk ? 0 : 1;
    return failures;
}

// The whole backup counts as one try: 1 if it reported an error or any failure, else 0. Making and
// removing the scratch folder fall within the measured time.
int Backup(CDriveProtocol &protocol, const std::vector<int> &stations)
{
    // An array and not a literal, since mkdtemp writes the chosen name over the X's.
    char folder[] = "/tmp/qx725-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return 1;
    AppSettings settings;
    LineEvents events;
    BackupRequest request;
    request.folder = std::string(folder) + "/line";
    request.stations = stations;
    CLineSession session(protocol, settings, events);
    const LineOutcome outcome = CLineBackup(session).Run(request);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return !outcome.error.empty() || outcome.AnyFailure() ? 1 : 0;
}

} // namespace

std::vector<BenchFigure> ShareBench::Run(int pollCycles)
{
    std::vector<BenchFigure> figures;
    {
        ServedLine poll({1});
        if (!poll.Open())
            return {};
        for (const bool served : {false, true})
            figures.push_back(poll.Time("share-poll", served ? "served" : "direct", served,
                                        [&](CDriveProtocol &on) { return Poll(on, pollCycles); }));
    }
    std::vector<int> stations;
    stations.reserve(kBackupDrives);
    // Spreads the stations evenly: k = 0 gives the first and k = 29 exactly the last. Multiplying
    // before dividing keeps the rounding from adding up; the stations are distinct as long as the
    // range spans at least 29.
    for (int k = 0; k < kBackupDrives; ++k)
        stations.push_back(kFirstStation
                           + k * (kLastStation - kFirstStation) / (kBackupDrives - 1));
    ServedLine backup(stations);
    // A failure here drops the poll's figures too, so the caller gets all four or none.
    if (!backup.Open())
        return {};
    // Direct has to come before served: main divides each second figure of a pair by the one
    // before it.
    for (const bool served : {false, true})
        figures.push_back(backup.Time("share-backup", served ? "served" : "direct", served,
                                      [&](CDriveProtocol &on) { return Backup(on, stations); }));
    return figures;
}
