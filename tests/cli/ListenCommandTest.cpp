/*
 * Checks what qx725ctl listen reports about traffic between others. In one test the simulator's
 * second master talks to two drives and the listener's CSV rows are compared with the registers;
 * in the other a shell script runs the listener on the tap while a get is master on the line.
 * Values placed with SetRegister before listening starts are the ones the output must show, and
 * Lines and Cells take that output apart for the comparison.
 */
#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include "cli/SimCtlFixture.h"

#include <set>

// qx725ctl listen on a line where another master talks: the simulator's second master on the
// line's own pseudo-terminal, and the tap that hears a qx725ctl of ours that is master.

namespace {

constexpr int kF01 = 1;
constexpr int kF07 = 7;

// Text that ends with the separator gives no empty last entry: "a\r\nb\r\n" gives a and b, and
// empty text gives no lines at all.
std::vector<std::string> Lines(const std::string &text, const std::string &end)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    if (from < text.size())
        lines.push_back(text.substr(from)); // a line cut short
    return lines;
}

// The cells of a CSV line as a spreadsheet reads them: quoted cells may hold commas, and a
// doubled quote stands for one.
std::vector<std::string> Cells(const std::string &line)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

class ListenCommandTest : public SimCtlFixture
{
protected:
    void StartLine(SimLineConfig config)
    {
        m_line = std::make_unique<SimulatedLine>(std::move(config));
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
    }

    // Gives the start of a shell command, not a result, and hides the fixture's Ctl of the same
    // name. A test here that wants to run a command through the fixture has to write
    // SimCtlFixture::Ctl.
    std::string Ctl() const { return "QX725_CONFIG_DIR='" + m_folder + "' " QX_CTL_PROGRAM; }
};

TEST_F(ListenCommandTest, SaysTheOtherMastersReadsAndWritesWithTheDrivesValues)
{
    SimLineConfig config;
    config.drives = {Drive(1), Drive(2)};
    config.secondMasterStations = {1, 2};
    config.secondMasterPeriodMs = 20;
    StartLine(config);
    m_line->SetRegister(1, RegisterOf(kF07), 4500);
    m_line->SetRegister(2, RegisterOf(kF01), 123);

    const CtlResult result = SimCtlFixture::Ctl(
        "listen --count 120", "--csv '" + File("heard.csv") + "' -q", "timeout --foreground 60");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(m_line->BytesHeard(), 0u) << "the listener sent nothing";
    // The line stops before the rows are checked, because each value heard is compared with what
    // the register holds now, not with what it held when the row was written.
    m_line->Stop();

    const std::string csv = Read(File("heard.csv"));
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF时间,站号,方向,寄存器,代码,名称,值\r\n", 0), 0u) << csv;
    ASSERT_TRUE(csv.ends_with("\r\n")) << csv;
    const std::vector<std::string> rows = Lines(csv, "\r\n");
    ASSERT_EQ(rows.size(), 1u + 120) << csv;
    std::set<std::string> seen;
    bool paired = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> cells = Cells(rows[i]);
        ASSERT_EQ(cells.size(), 7u) << rows[i];
        const std::string &direction = cells[2];
        const bool exchange = direction == "读" || direction == "写";
        // Listening may begin in the middle of an exchange, never after the first whole one.
        EXPECT_TRUE(exchange || !paired) << rows[i];
        paired = paired || exchange;
        const int id = IdOfCodeText(cells[4]);
        if (!exchange || id < 0)
            continue;
        const int station = std::stoi(cells[1]);
        EXPECT_EQ(cells[6], FormatValue(Flags(id), m_line->Register(station, RegisterOf(id))))
            << rows[i];
        EXPECT_EQ(cells[5], NameText(id)) << rows[i];
        seen.insert(cells[1] + " " + direction + " " + cells[4] + " " + cells[6]);
    }
    for (const char *line :
         {"001 读 F07 45.00", "002 读 F01 12.3", "002 写 F01 12.3", "001 写 F02 5.0"})
        EXPECT_EQ(seen.count(line), 1u) << line;
    EXPECT_NE(csv.find(",读,00EFH,,运行状态,停止 正转>>\r\n"), std::string::npos) << csv;
}

TEST_F(ListenCommandTest, OnTheTapHearsAGetThatIsMasterOnTheLine)
{
    SimLineConfig config;
    config.drives = {Drive(1)};
    config.tapPath = File("tap");
    StartLine(config);
    m_line->SetRegister(1, RegisterOf(kF07), 4500);

    // The listener runs beside get and is stopped as a user stops it, once it heard the value.
    const std::string heard = File("heard.txt");
    // The first loop waits until the listener has written something, so get does not start before
    // anyone listens; the second waits until 45.00 has been heard, so the kill does not come too
    // early. Each gives up after 300 rounds of 0.05 s, about 15 s.
    const std::string script
        = Ctl() + " listen --port '" + File("tap") + "' -q >'" + heard + "' 2>'" + File("l.err")
          + "' & L=$!\n" + "for i in $(seq 300); do [ -s '" + heard
          + "' ] && break; sleep 0.05; done\n" + Ctl() + " get --station 1 F07 --port "
          + m_line->SlavePath() + " 2>'" + File("g.err") + "'; echo \"get=$?\"\n"
          + "for i in $(seq 300); do grep -q '45[.]00' '" + heard + "' && break; sleep 0.05; done\n"
          + "kill -TERM $L; wait $L; echo \"listen=$?\"\n";
    const ProgramResult run = RunProgram(script);
    EXPECT_NE(run.output.find("F07=45.00\nget=0\n"), std::string::npos)
        << run.output << Read(File("g.err"));
    // 130 is the listener's own exit code after it has handled the signal; a process simply killed
    // by TERM would show in the shell as 128 + 15 = 143.
    EXPECT_NE(run.output.find("listen=130"), std::string::npos)
        << run.output << Read(File("l.err"));

    const std::vector<std::string> lines = Lines(Read(heard), "\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("时间", 0), 0u) << lines.front();
    bool readHeard = false;
    for (const std::string &line : lines) {
        readHeard = readHeard
                    || (line.find("001     读      0008H   F07     频率上限 (Hz)  45.00")
                        != std::string::npos);
        EXPECT_EQ(line.find("坏帧"), std::string::npos) << line;
        EXPECT_EQ(line.find("无应答"), std::string::npos) << line;
    }
    EXPECT_TRUE(readHeard) << Read(heard);
}

} // namespace
