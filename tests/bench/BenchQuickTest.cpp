#include "RunProgram.h"
#include "TempFolder.h"
#include "comm/Ser2netServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

// qx725-bench's quick run as a whole: every figure it prints stands beside a floor that its
// time cannot beat, the network figures come from the ser2net it starts itself, and nothing
// in it failed.

namespace {

struct Figure
{
    double measured = 0;
    double floor = 0;
    double ratio = 0;
};

// "NAME RULE BAUD key=value ..." into the values of its keys.
std::map<std::string, double> Values(const std::string &line)
{
    std::map<std::string, double> values;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        if (equals != std::string::npos)
            values[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
    }
    return values;
}

// The words before the first value: "discover fast 38400".
std::string NameOf(const std::string &line)
{
    return line.substr(0, line.find('=') == std::string::npos ? line.size()
                                                              : line.rfind(' ', line.find('=')));
}

// What one quick run printed.
struct BenchRun
{
    int exitCode = -1;
    std::string errors;
    std::map<std::string, Figure> figures;
    std::map<std::string, double> ratios;  // every line with a ratio
    std::map<std::string, double> times;   // a figure beside another
    std::map<std::string, double> publish; // the publishers on the broker
};

BenchRun RunQuickBench()
{
    BenchRun bench;
    const TempFolder folder("qx725-bench-test");
    const std::string errors = folder.File("stderr.txt");
    const ProgramResult run
        = RunProgram(std::string(QX_BENCH_PROGRAM) + " --quick 2>'" + errors + "'");
    bench.exitCode = run.exitCode;
    std::ostringstream text;
    text << std::ifstream(errors).rdbuf();
    bench.errors = text.str();
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const std::map<std::string, double> values = Values(line);
        if (values.count("ratio"))
            bench.ratios[NameOf(line)] = values.at("ratio");
        if (NameOf(line) == "publish 8-lines-8-drives-1s 38400")
            bench.publish = values;
        if (values.count("times"))
            bench.times[NameOf(line)] = values.at("times");
        if (values.count("wire_s"))
            bench.figures[NameOf(line)]
                = {values.at("measured_s"), values.at("wire_s"), values.at("ratio")};
    }
    return bench;
}

// The floor of a search counts every station asked: 254 loopbacks out, and for each station
// that is not there the reply it would have sent and the 30 ms it is given to start it.
double SearchFloor(int drives)
{
    constexpr double kCharacterSeconds = 10.0 / 38400;
    return 254 * 34 * kCharacterSeconds + (254 - drives) * 0.030;
}

// One run for everything: the bench takes minutes.
TEST(BenchQuickTest, EveryFigureIsPrintedBesideAFloorItDoesNotBeat)
{
    ASSERT_TRUE(Ser2netServer::Installed()) << "ser2net is missing: run scripts/install-deps";
    const BenchRun bench = RunQuickBench();
    EXPECT_EQ(bench.exitCode, 0) << bench.errors;
    for (const char *name :
         {"read1 ours 38400", "drive-read blocks 9600", "poll5 gap 9600",
          "drive-read-log ours 38400", "drive-read blocks-tcp 38400",
          "drive-read blocks-ser2net-tcp 38400", "drive-read blocks-ser2net-rfc2217 38400",
          "drive-write verified 38400", "drive-write unchanged 38400", "discover fast 38400",
          "line-backup blocks 38400", "lines-backup 4-lines 38400", "share-poll served 38400",
          "share-backup served 38400"})
        EXPECT_TRUE(bench.figures.count(name)) << name;
    for (const char *name :
         {"drive-read blocks-ser2net-tcp/pty 38400", "drive-read blocks-ser2net-rfc2217/pty 38400",
          "share poll 38400", "share backup 38400"})
        EXPECT_TRUE(bench.times.count(name)) << name;

    ASSERT_FALSE(bench.ratios.empty()) << bench.errors;
    for (const auto &[name, ratio] : bench.ratios)
        EXPECT_GE(ratio, 1.0) << name;
    for (const auto &[name, figure] : bench.figures) {
        EXPECT_GT(figure.floor, 0) << name;
        EXPECT_NEAR(figure.ratio, figure.measured / figure.floor, 0.001) << name;
    }

    // Eight lines of eight drives every second: nearly every poll reached the broker's client,
    // each within the second of its poll.
    ASSERT_TRUE(bench.publish.count("messages")) << bench.errors;
    EXPECT_GE(bench.publish.at("messages"), bench.publish.at("expected") * 0.8);
    EXPECT_GT(bench.publish.at("cpu_s_per_min"), 0);
    EXPECT_LT(bench.publish.at("delay_max_ms"), 1000);

    ASSERT_TRUE(bench.figures.count("discover fast 38400"));
    ASSERT_TRUE(bench.figures.count("line-backup blocks 38400"));
    EXPECT_GE(bench.figures.at("discover fast 38400").floor, SearchFloor(3));
    // And on top of the search, the thirty drives read in blocks: version and model, 111 values
    // in blocks of 17 at most.
    constexpr double kBlockReadFloor = (2 * 32 + 111 * 4 + 7 * 28) * 10.0 / 38400;
    EXPECT_GE(bench.figures.at("line-backup blocks 38400").floor,
              SearchFloor(30) + 30 * kBlockReadFloor);
}

// The window's bench: each case it names ran as it should and was timed, its hold within its
// run. The holds themselves are figures to read, not to pass: they depend on the machine.
TEST(BenchQuickTest, TheWindowBenchTimesEveryCase)
{
    const TempFolder folder("qx725-bench-window-test");
    const std::string errors = folder.File("stderr.txt");
    const ProgramResult run
        = RunProgram(std::string(QX_WINDOW_BENCH_PROGRAM) + " 2>'" + errors + "'");
    std::ostringstream errorText;
    errorText << std::ifstream(errors).rdbuf();
    EXPECT_EQ(run.exitCode, 0) << errorText.str();
    std::map<std::string, std::map<std::string, double>> cases;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        cases[NameOf(line)] = Values(line);
    for (const char *name :
         {"window-hold read-silent", "window-hold connect-silent", "window-hold connect-mute",
          "window-hold slow-server", "window-hold line-backup-30", "window-hold monitor-5"}) {
        ASSERT_TRUE(cases.count(name)) << name << "\n" << run.output;
        const std::map<std::string, double> &values = cases.at(name);
        ASSERT_TRUE(values.count("held_ms") && values.count("took_ms")) << name;
        EXPECT_GT(values.at("took_ms"), 0) << name;
        EXPECT_GT(values.at("held_ms"), 0) << name;
        EXPECT_LE(values.at("held_ms"), values.at("took_ms")) << name;
    }
}

} // namespace
