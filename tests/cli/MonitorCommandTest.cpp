/*
 * Runs the monitor command as a separate program against a simulated line and judges it by exit
 * code, standard output, standard error, the CSV file and the requests that reached the simulator.
 * Lines and Cells cut the text output into rows and fields, so that the tests can compare single
 * columns. The first test runs a fixed number of cycles; two others end an endless run from
 * outside, by a signal or by stopping the line, and the last gives bad arguments.
 */
#include "comm/protocol/RegisterMap.h"

#include "cli/SimCtlFixture.h"

#include <sstream>
#include <thread>

// qx725ctl monitor against a simulated line: the monitor's four reads per station and cycle,
// one line each on stdout and in the CSV file, and Ctrl+C ending it cleanly.

namespace {

constexpr int kF07 = 7;
constexpr int kRead = 0x03;

// `from` moves on by one character after each match, so `end` must be a single character. Empty
// lines are kept, and text that closes with `end` gives no extra empty line: "a\nb\n" gives two
// lines.
std::vector<std::string> Lines(const std::string &text, const char *end = "\n")
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    if (from < text.size())
        lines.push_back(text.substr(from)); // a line cut short
    return lines;
}

// Cuts at the '\r' that Lines leaves on CSV rows, so the last cell compares without it. Quotes get
// no special treatment, and an empty cell after a final comma is dropped.
std::vector<std::string> Cells(const std::string &csvLine)
{
    std::vector<std::string> cells;
    std::istringstream in(csvLine.substr(0, csvLine.find('\r')));
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    return cells;
}

class MonitorCommandTest : public SimCtlFixture
{};

TEST_F(MonitorCommandTest, PollsEachStationAsTheMonitorDoesAndWritesALineEach)
{
    StartLine({Drive(1), Drive(3)});
    // Only station 1 is changed: raw 5500 must show as 55.00 there, while station 3 still shows
    // 50.00. A value put in the wrong station's row would be seen.
    m_line->SetRegister(1, RegisterOf(kF07), 5500);
    const CtlResult result = Ctl("monitor --stations 1-3 --param F07 --count 2 --interval 50",
                                 "--csv '" + File("live.csv") + "' -q");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const auto out = Lines(result.out);
    // One heading and three rows for each of two cycles make 7 lines; the absent station 2 gets
    // its row too.
    ASSERT_EQ(out.size(), 1u + 2 * 3) << result.out;
    EXPECT_EQ(out[0].rfind("时间", 0), 0u) << out[0];
    const std::string csv = Read(File("live.csv"));
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF时间,站号,状态,方向,设置频率 (Hz)", 0), 0u) << csv;
    const auto rows = Lines(csv);
    ASSERT_EQ(rows.size(), 1u + 2 * 3) << csv;
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Row 0 is the heading, so cycle 0 uses rows 1 to 3 and cycle 1 uses rows 4 to 6.
        const auto first = Cells(rows[1 + 3 * cycle]);
        const auto silent = Cells(rows[2 + 3 * cycle]);
        const auto third = Cells(rows[3 + 3 * cycle]);
        ASSERT_EQ(first.size(), 16u) << rows[1 + 3 * cycle];
        EXPECT_EQ(first[1], "001");
        EXPECT_EQ(first[2], "停止");
        EXPECT_EQ(first[12], "55.00") << "the chosen parameter";
        EXPECT_EQ(first[13], "055.00") << "the upper limit is F07 too, as the window shows it";
        EXPECT_EQ(first[15], "正常");
        EXPECT_EQ(silent[1], "002");
        EXPECT_EQ(silent.back(), "超时");
        EXPECT_EQ(third[1], "003");
        EXPECT_EQ(third[12], "50.00");
    }

    // Each cycle, for each drive: limits, outputs, status, then the chosen parameter.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> reads;
    for (const SimRequest &request : m_line->Requests()) {
        if (request.station == 1 && request.function == kRead)
            reads.emplace_back(request.reg, request.value);
    }
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> cycle
        = {{0x0008, 2}, {0x00F2, 9}, {0x00EF, 3}, {RegisterOf(kF07), 1}};
    // Two cycles of four reads. The size is asserted first because the iterators below reach four
    // elements in.
    ASSERT_EQ(reads.size(), 8u);
    EXPECT_EQ(std::vector(reads.begin(), reads.begin() + 4), cycle);
    EXPECT_EQ(std::vector(reads.begin() + 4, reads.end()), cycle);
}

TEST_F(MonitorCommandTest, CtrlCEndsItCleanly)
{
    StartLine({Drive(1)});
    // Runs until interrupted; SIGINT arrives while it polls or waits.
    const CtlResult result = Ctl("monitor --stations 1 --interval 100",
                                 "--csv '" + File("live.csv") + "'", SignalAfterAWhile("INT"));
    // 128 plus 2, the number of SIGINT, by the shell's convention.
    EXPECT_EQ(result.exitCode, 130) << "interrupted, as every command\n" << result.err;
    EXPECT_NE(result.err.find("stopped after"), std::string::npos) << result.err;
    const std::string csv = Read(File("live.csv"));
    ASSERT_TRUE(csv.ends_with("正常\r\n")) << "no line cut short:\n" << csv;
    EXPECT_GE(Lines(csv).size(), 4u) << csv;
}

TEST_F(MonitorCommandTest, UnpluggedAdapterEndsItWithOneMessageNamingTheDevice)
{
    StartLine({Drive(1)});
    CtlResult result;
    // The path is taken here: the line's Stop below forgets it while the command still runs.
    const std::string device = m_line->SlavePath();
    std::thread monitor(
        [&] { result = Run("monitor --stations 1 --interval 50 --port " + device + " -q"); });
    // Waits until polling is under way, so that the line goes in the middle of the run and not
    // before the port is opened.
    while (m_line->Requests().size() < 8)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    m_line->Stop();
    // The thread writes `result` through a reference, so it may be read only after the join.
    monitor.join();
    EXPECT_EQ(result.exitCode, 1);
    const auto told = Lines(result.err);
    ASSERT_EQ(told.size(), 1u) << result.err;
    EXPECT_NE(result.err.find(device), std::string::npos) << result.err;
}

TEST_F(MonitorCommandTest, BadArgumentsGiveTwo)
{
    StartLine({Drive(1)});
    for (const char *arguments :
         {"monitor", "monitor --stations 1 --interval 0", "monitor --stations 1 --param X99",
          "monitor --stations 1 --count", "monitor --stations 1 --bogus 1"})
        EXPECT_EQ(Ctl(arguments).exitCode, 2) << arguments;
    // The arguments are checked before anything is sent to the drive.
    EXPECT_TRUE(m_line->Requests().empty());
}

} // namespace
