// qx725-bench: the drive protocol's transaction times, the times of a whole read (one register
// a request and in blocks) and a whole write of one drive (and of the read through network
// ports: the simulator's own and ser2net's), and of the monitor's poll cycle, against the
// simulated line, with our end-of-frame rule and with the plain 50 ms gap rule; first what the
// communication log costs a transaction, last the search and the backup of a whole line, and
// the backup of four lines at once; and what eight publishers of eight drives each cost and how
// soon their messages reach a broker's client. Every figure stands beside its floor, the least
// time its own traffic can take on the line (WireFloor), and its ratio to it.

#include "BenchJournal.h"
#include "BenchRatio.h"
#include "DriveBench.h"
#include "LineBench.h"
#include "LinesBench.h"
#include "LogBench.h"
#include "LogRecordBench.h"
#include "NetworkBench.h"
#include "PollBench.h"
#include "PublishBench.h"
#include "ShareBench.h"
#include "TransactionBench.h"

#include "cli/ConsolePrompts.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "sim/SimulatedLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int kFullCount = 200;
constexpr int kQuickCount = 20;
constexpr int kFullRuns = 3;
constexpr int kQuickRuns = 1;
constexpr int kPollCycles = 10; // poll cycles timed per run
constexpr double kDiscoverGoalSeconds = 10;
constexpr double kBackupGoalSeconds = 16;
constexpr int kFullPublishSeconds = 60;
constexpr int kQuickPublishSeconds = 10;

void Usage()
{
    std::fputs("usage: qx725-bench [--quick] [--count N] [--runs N]\n"
               "  --count N  single transactions timed per figure (default 200)\n"
               "  --runs N   whole reads and writes timed per figure (default 3),\n"
               "             ten times as many poll cycles\n",
               stderr);
}

// Prints the figure; false when something in it failed.
bool Report(const BenchFigure &figure, int tries)
{
    std::printf("%s\n", figure.Line().c_str());
    std::fflush(stdout);
    if (figure.rule == "ours" && !figure.MeetsGoal())
        std::fprintf(stderr, "  above the goal of 1.3 x the characters' time + the pauses\n");
    if (figure.failures == 0)
        return true;
    std::fprintf(stderr, "  %d of %d failed\n", figure.failures, tries);
    return false;
}

// The same read through the network beside the pseudo-terminal's, with its goal.
void ReportNetworkRatio(const std::string &name, const BenchFigure &tcp, const BenchFigure &pty,
                        double goal = NetworkBench::kGoalRatio)
{
    std::printf("%s\n", RatioLine(name, tcp, pty).c_str());
    if (TimeRatio(tcp, pty) > goal)
        std::fprintf(stderr, "  above the goal of %.1f x the pseudo-terminal's time\n", goal);
}

// A whole drive read in blocks: at most 0.30 s and three times faster than one register a
// request at 38400 bit/s, at most 1.0 s at 9600.
void ReportBlockGoals(const BenchFigure &blocks, double oursSeconds)
{
    const double limit = blocks.baud >= 38400 ? 0.30 : 1.0;
    if (blocks.measuredSeconds > limit)
        std::fprintf(stderr, "  above the goal of %.2f s\n", limit);
    if (blocks.baud >= 38400 && blocks.measuredSeconds * 3 > oursSeconds)
        std::fprintf(stderr, "  less than three times faster than drive-read ours (%.3f s)\n",
                     oursSeconds);
}

// A whole drive written through the block writer at 38400 bit/s: in blocks at most 0.35 s and
// three times faster than one by one, on record and read back as well at most 0.90 s; a write
// of only the differences that finds none at most 0.40 s.
void ReportWriteGoals(const BenchFigure &blocks, const BenchFigure &oneByOne,
                      const BenchFigure &verified, const BenchFigure &unchanged)
{
    std::printf("%s\n", RatioLine("drive-write one-by-one/blocks", oneByOne, blocks).c_str());
    if (blocks.baud < 38400)
        return;
    if (blocks.measuredSeconds > 0.35)
        std::fprintf(stderr, "  drive-write blocks above the goal of 0.35 s\n");
    if (blocks.measuredSeconds * 3 > oneByOne.measuredSeconds)
        std::fprintf(stderr, "  drive-write blocks less than three times faster than one by one\n");
    if (verified.measuredSeconds > 0.90)
        std::fprintf(stderr, "  drive-write verified above the goal of 0.90 s\n");
    if (unchanged.measuredSeconds > 0.40)
        std::fprintf(stderr, "  drive-write unchanged above the goal of 0.40 s\n");
}

} // namespace

int main(int argc, char **argv)
{
    int count = kFullCount;
    int runs = kFullRuns;
    int publishSeconds = kFullPublishSeconds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            count = kQuickCount;
            runs = kQuickRuns;
            publishSeconds = kQuickPublishSeconds;
        } else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            Usage();
            return 2;
        }
    }
    if (count < 1 || runs < 1) {
        Usage();
        return 2;
    }

    const BenchJournal journal;
    const double recordMicroseconds = LogRecordBench::MicrosecondsPerTransaction(count * 1000);
    std::printf("%s\n", LogRecordBench::Line(recordMicroseconds).c_str());
    if (recordMicroseconds > LogRecordBench::kGoalMicroseconds)
        std::fprintf(stderr, "  above the goal of %.1f us a transaction\n",
                     LogRecordBench::kGoalMicroseconds);

    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    SimulatedLine line(config);
    std::string error;
    if (!line.Start(&error)) {
        std::fprintf(stderr, "qx725-bench: %s\n", error.c_str());
        return 1;
    }
    ConsolePrompts prompts(std::cerr);
    AppState state;
    CDriveProtocol protocol(prompts);
    if (protocol.Open(line.SlavePath(), 2048, 2048) != 0 || protocol.SetHandshaking(0) != 0) {
        std::fprintf(stderr, "qx725-bench: cannot open %s\n", line.SlavePath().c_str());
        return 1;
    }

    TransactionBench bench(line, protocol);
    bool ok = true;
    for (int baud : {38400, 9600}) {
        if (!bench.SetSpeed(baud)) {
            std::fprintf(stderr, "qx725-bench: cannot set %d bit/s\n", baud);
            return 1;
        }
        for (bool ourRule : {true, false}) {
            for (const BenchFigure &figure :
                 {bench.ReadOne(ourRule, count), bench.WriteOne(ourRule, count)})
                ok = Report(figure, count) && ok;
        }
        DriveBench drive(protocol, prompts, state, baud);
        BenchFigure ptyRead;
        for (bool ourRule : {true, false}) {
            for (const BenchFigure &figure :
                 {drive.ReadAll(ourRule, runs), drive.WriteAll(ourRule, runs)}) {
                ok = Report(figure, runs) && ok;
                if (ourRule && figure.figure == "drive-read")
                    ptyRead = figure;
            }
        }
        if (baud == 38400) {
            const BenchFigure tcpRead = NetworkBench(prompts, baud).ReadAll(runs);
            ok = Report(tcpRead, runs) && ok;
            ReportNetworkRatio("drive-read tcp/pty", tcpRead, ptyRead);
        }
        const BenchFigure writeBlocks = drive.WriteInBlocks(true, false, runs);
        const BenchFigure writeOneByOne = drive.WriteInBlocks(false, false, runs);
        const BenchFigure writeVerified = drive.WriteInBlocks(true, true, runs);
        const BenchFigure writeUnchanged = drive.WriteUnchanged(runs);
        for (const BenchFigure &figure :
             {writeBlocks, writeOneByOne, writeVerified, writeUnchanged})
            ok = Report(figure, runs) && ok;
        ReportWriteGoals(writeBlocks, writeOneByOne, writeVerified, writeUnchanged);
        const BenchFigure blocks = drive.ReadInBlocks(runs);
        ok = Report(blocks, runs) && ok;
        ReportBlockGoals(blocks, ptyRead.measuredSeconds);
        if (baud == 38400) {
            NetworkBench network(prompts, baud);
            const BenchFigure tcpBlocks = network.ReadInBlocks(runs);
            ok = Report(tcpBlocks, runs) && ok;
            ReportNetworkRatio("drive-read blocks-tcp/pty", tcpBlocks, blocks);
            for (const BenchFigure &figure : network.ReadInBlocksThroughSer2net(runs)) {
                ok = Report(figure, runs) && ok;
                ReportNetworkRatio("drive-read " + figure.rule + "/pty", figure, blocks,
                                   NetworkBench::kSer2netGoalRatio);
            }
        }
        for (const auto &[figure, tries] : LogBench(protocol, bench, drive).Run(count, runs))
            ok = Report(figure, tries) && ok;
        for (const BenchFigure &figure : PollBench(baud).Run(kPollCycles * runs))
            ok = Report(figure, kPollCycles * runs) && ok;
    }
    // Each figure of the whole line is one long run of many transactions.
    for (const BenchFigure &figure : LineBench().Run()) {
        ok = Report(figure, 1) && ok;
        const double goal = figure.figure == "discover" ? kDiscoverGoalSeconds : kBackupGoalSeconds;
        if (figure.measuredSeconds > goal)
            std::fprintf(stderr, "  above the goal of %.0f s\n", goal);
    }
    // The line shared through our own server beside the same work on it directly.
    const std::vector<BenchFigure> shared = ShareBench().Run(kPollCycles * runs);
    for (const BenchFigure &figure : shared)
        ok = Report(figure, figure.figure == "share-poll" ? kPollCycles * runs : 1) && ok;
    ok = shared.size() == 4 && ok;
    for (std::size_t k = 0; k + 1 < shared.size(); k += 2) {
        const bool poll = shared[k].figure == "share-poll";
        const double goal = poll ? ShareBench::kPollGoalRatio : ShareBench::kBackupGoalRatio;
        std::printf(
            "%s\n",
            RatioLine(poll ? "share poll" : "share backup", shared[k + 1], shared[k]).c_str());
        if (TimeRatio(shared[k + 1], shared[k]) > goal)
            std::fprintf(stderr, "  above the goal of %.1f x the direct time\n", goal);
    }
    const std::vector<BenchFigure> lines = LinesBench().Run();
    for (const BenchFigure &figure : lines)
        ok = Report(figure, 1) && ok;
    if (lines.size() == 2) {
        std::printf("%s\n", RatioLine("lines-backup 4/1", lines[1], lines[0]).c_str());
        if (TimeRatio(lines[1], lines[0]) > LinesBench::kGoalRatio)
            std::fprintf(stderr, "  above the goal of %.1f x one line's time\n",
                         LinesBench::kGoalRatio);
    }
    // A plant's lines on the broker: processor time and the delay a dashboard sees.
    const std::string published = PublishBench().Run(publishSeconds);
    ok = !published.empty() && ok;
    if (!published.empty())
        std::printf("%s\n", published.c_str());
    protocol.Close();
    line.Stop();
    return ok ? 0 : 1;
}
