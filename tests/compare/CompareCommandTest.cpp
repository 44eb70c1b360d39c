// qx725ctl compare: the rows that differ on stdout, the exit code saying whether any did, and
// the compare file with -o.
#include "compare/CompareFiles.h"

#include "comm/protocol/RegisterMap.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "params/DriveModels.h"
#include "sim/SimulatedLine.h"
#include "support/JournalWrites.h"

#include "RunProgram.h"

#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The id of row F53, turned into a register number by RegisterOf() below.
constexpr int kF53 = 53;

// The first word of each line: the header's, then the codes of the rows listed.
std::vector<std::string> FirstWords(const std::string &output)
{
    // Empty output gives an empty list, which is what the cases ending in exit code 2 expect, as
    // the error text goes to stderr. A line without a blank is taken whole.
    std::vector<std::string> words;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        words.push_back(line.substr(0, line.find(' ')));
    return words;
}

// The expected words when rows differ: the header's first word, then the row codes in the order
// they are printed.
std::vector<std::string> HeaderAnd(const std::vector<std::string> &codes)
{
    std::vector<std::string> words = {"代码"};
    words.insert(words.end(), codes.begin(), codes.end());
    return words;
}

// What an equal compare prints: one line, "no row differs".
const std::vector<std::string> kSame = {"no"};

// Owns the folder with the test's files and runs the real program on them, so these tests see only
// what a shell user would see: stdout and the exit code.
class CompareCommandTest : public ::testing::Test
{
protected:
    ProgramResult Ctl(const std::string &arguments) const
    {
        // The configuration folder is redirected into the test's own files, so settings of the
        // user running the tests cannot change the result. Stderr is dropped to keep messages out
        // of the compared output.
        return RunProgram("QX725_CONFIG_DIR='" + files.Path("config") + "' " + QX_CTL_PROGRAM
                          + " compare " + arguments + " 2>/dev/null");
    }

    // The single quotes carry blanks through the shell; a name that itself contains a single quote
    // would break the command.
    std::string Quoted(const std::string &name) const { return "'" + files.Path(name) + "'"; }

    CompareFiles files;
};

// The exit codes checked are 0 for no differing row, 1 for at least one, and 2 for files that
// cannot be compared or wrong usage.
TEST_F(CompareCommandTest, ListsTheDifferingRowsAndSaysByItsExitCode)
{
    // a.qx7 and copy.qx7 have equal contents, and b.qx7 differs from them in C05 only. The last
    // argument but one, or the last where no changes are given, chooses 50 Hz (true) or 60 Hz
    // (false) factory values as the base.
    files.WriteParameters("a.qx7", 3, true, {{CompareFiles::kC05, 3}});
    files.WriteParameters("copy.qx7", 3, true, {{CompareFiles::kC05, 3}});
    files.WriteParameters("b.qx7", 3, true, {{CompareFiles::kC05, 8}});
    files.WriteParameters("at60.qx7", 3, false);
    files.WriteParameters("at50.qx7", 3, true);
    files.WriteCompare("result.mqx");
    const struct
    {
        std::string arguments;
        int exitCode;
        std::vector<std::string> words;
    } cases[] = {
        {Quoted("a.qx7") + " " + Quoted("copy.qx7"), 0, kSame},
        {Quoted("a.qx7") + " " + Quoted("b.qx7"), 1, HeaderAnd({"C05"})},
        {"--defaults --model 3 --freq 60 " + Quoted("at60.qx7"), 0, kSame},
        {"--defaults --model 3 --freq 50 " + Quoted("at60.qx7"), 1,
         HeaderAnd(CompareFiles::FrequencyRows(3))},
        {"--defaults --model 3 --freq 60 " + Quoted("at60.qx7") + " " + Quoted("at50.qx7"), 1,
         HeaderAnd(CompareFiles::FrequencyRows(3))},
        // Files that cannot be compared.
        {Quoted("a.qx7") + " " + Quoted("result.mqx"), 2, {}},
        {Quoted("a.qx7") + " " + Quoted("missing.qx7"), 2, {}},
        // Usage.
        {Quoted("a.qx7"), 2, {}},
        {Quoted("a.qx7") + " " + Quoted("b.qx7") + " " + Quoted("copy.qx7"), 2, {}},
        {"--defaults --freq 50 " + Quoted("a.qx7"), 2, {}},
        {"--defaults --model 11 --freq 50 " + Quoted("a.qx7"), 2, {}},
        {"--defaults --model 3 --freq 55 " + Quoted("a.qx7"), 2, {}},
        {"--defaults --model 3 --freq 50 --drive " + Quoted("a.qx7"), 2, {}},
        {"--drive --station 1 --freq 50 " + Quoted("a.qx7"), 2, {}},
        {"--drive --station 0 --freq 50", 2, {}},
        {"--drive --station 1 --freq 50 --stations 1-3", 2, {}},
        {Quoted("a.qx7") + " " + Quoted("b.qx7") + " --port COM2", 2, {}},
    };
    // Each case starts the program once. The trace puts its arguments into the failure message, as
    // the table has no other label.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramResult result = Ctl(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(FirstWords(result.output), c.words) << result.output;
    }
}

TEST_F(CompareCommandTest, ListsBothValuesOfARow)
{
    files.WriteParameters("a.qx7", 0, true, {{CompareFiles::kC05, 3}});
    files.WriteParameters("b.qx7", 0, true, {{CompareFiles::kC05, 8}});
    const ProgramResult result = Ctl(Quoted("a.qx7") + " " + Quoted("b.qx7"));
    // Reading starts at the line that begins with C05, not at a mention elsewhere. C05 is the only
    // row that differs, so that row is also the end of the output.
    std::istringstream words(result.output.substr(result.output.find("\nC05")));
    std::vector<std::string> cells{std::istream_iterator<std::string>(words), {}};
    ASSERT_GE(cells.size(), 3u) << result.output;
    // The row's name may contain blanks and so split into several words; counting from the end
    // finds the two values regardless, first file first.
    EXPECT_EQ(std::vector<std::string>(cells.end() - 2, cells.end()),
              (std::vector<std::string>{"3", "8"}));
    EXPECT_NE(result.output.find("a.qx7"), std::string::npos);
    EXPECT_NE(result.output.find("b.qx7"), std::string::npos);
}

TEST_F(CompareCommandTest, WritesTheCompareFile)
{
    files.WriteParameters("a.qx7", 2, true, {{CompareFiles::kF07, 4000}});
    files.WriteParameters("b.qx7", 2, true);
    // Writing the file does not change the exit code: the files differ in F07, so it is still 1.
    ASSERT_EQ(Ctl(Quoted("a.qx7") + " " + Quoted("b.qx7") + " -o " + Quoted("out.mqx")).exitCode,
              1);
    const DocumentFileRead read = ReadDocumentFile(files.Path("out.mqx"));
    ASSERT_TRUE(read.Message.Ok());
    EXPECT_EQ(read.Data.CompareMode, 2);
    EXPECT_EQ(read.Data.ColumnTitle, (std::array<std::string, 3>{"a.qx7", "b.qx7", ""}));
    RowFlagArray expected{};
    // Flags mark the differing rows only: F07 was changed to 4000 in a.qx7 and has its 50 Hz
    // factory value 5000 in b.qx7.
    expected[IndexOfId(CompareFiles::kF07)] = 1;
    EXPECT_EQ(read.Data.RowFlags, expected);
    EXPECT_EQ(read.Data.Values[IndexOfId(CompareFiles::kF07)], 4000);
    EXPECT_EQ(read.Data.Values2[IndexOfId(CompareFiles::kF07)], 5000);

    // Nowhere to write it: an error, whatever the comparison found.
    EXPECT_EQ(
        Ctl(Quoted("a.qx7") + " " + Quoted("a.qx7") + " -o " + Quoted("no/such/x.mqx")).exitCode,
        2);
}

// Adds a simulated serial line with two drives, so that the program reads its values over a port
// as it would from hardware.
class CompareDriveCommandTest : public CompareCommandTest
{
protected:
    static constexpr int kModel = 3;

    void SetUp() override
    {
        SimLineConfig config;
        // Two stations are needed: test cases adjust station 1 to match the factory table, while
        // station 12 stays as it comes.
        for (int station : {1, 12})
            config.drives.push_back(SimDriveConfig{station, kModel, false, {}});
        line = std::make_unique<SimulatedLine>(config);
        std::string error;
        // The command needs the simulator's port, so a line that does not start ends the test here
        // with its error.
        ASSERT_TRUE(line->Start(&error)) << error;
    }

    ProgramResult Drive(const std::string &arguments) const
    {
        // SlavePath() exists only once SetUp() has started the line.
        return Ctl("--drive " + arguments + " --port " + line->SlavePath() + " -q");
    }

    // Has to stay alive while the program runs, since it answers the program's requests.
    std::unique_ptr<SimulatedLine> line;
};

TEST_F(CompareDriveCommandTest, ComparesADriveWithTheDefaultsOfItsModel)
{
    // F53 is where a drive reports its software version, which no factory table holds; a drive
    // that holds the factory value in every row reads 0.0 there.
    line->SetRegister(1, RegisterOf(kF53), 0);
    // Station 1 holds the 60 Hz factory values, so asking for 50 Hz lists exactly the rows that
    // depend on the frequency. Station 12 differs in its address, and station 5 is not on the
    // line, which is an error and not a difference.
    const struct
    {
        std::string arguments;
        int exitCode;
        std::vector<std::string> words;
    } cases[] = {
        {"--station 1 --freq 60", 0, kSame},
        {"--station 1 --freq 50", 1, HeaderAnd(CompareFiles::FrequencyRows(kModel))},
        // A drive as it comes: its version and its station address are not factory values.
        {"--station 12 --freq 60", 1, HeaderAnd({"F53", "C49"})},
        {"--station 5 --freq 60", 2, {}}, // nobody there
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramResult result = Drive(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(FirstWords(result.output), c.words) << result.output;
    }
    // The default as the grid shows it: F53 has none in the factory tables.
    const std::string listed = Drive("--station 12 --freq 60").output;
    // The text starts with the newline that was searched for, so the search for the end of the row
    // begins at position 1; from 0 it would stop at once and give an empty row.
    const std::string f53 = listed.substr(listed.find("\nF53"));
    EXPECT_NE(f53.substr(0, f53.find('\n', 1)).find(" x.x "), std::string::npos) << listed;
}

// Each differing row ends with the last write of its parameter on record, from the journal of
// the test program's own data folder, on the port as --port named it.
TEST_F(CompareDriveCommandTest, EachRowNamesTheLastWriteOnRecord)
{
    // The row is kept because its time is needed again for the expected text. The port must be the
    // same path that Drive() passes with --port, or the write would not be found.
    const JournalRow row = WriteRow(line->SlavePath(), 12, "C49", JournalTimeNow(), "张三");
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");
    const std::string listed = Drive("--station 12 --freq 60").output;
    std::istringstream lines(listed);
    std::map<std::string, std::string> ends;
    // Three bytes are enough for a key: a code such as C49, or the header's first character, which
    // takes three bytes in UTF-8. The last column is what follows the last double blank; the
    // single blanks inside it do not split it.
    for (std::string text; std::getline(lines, text);)
        ends[text.substr(0, 3)] = text.substr(text.rfind("  ") + 2);
    EXPECT_EQ(ends["代"], "修改记录") << listed; // the header's last column
    EXPECT_EQ(ends["C49"], "最近写入: " + ChangeNotes::LocalTime(row.time) + " 张三 (qx725ctl)")
        << listed;
    // F53 differs too but has no journal entry, so it must show the placeholder and not the write
    // recorded for C49.
    EXPECT_EQ(ends["F53"], kNoWriteOnRecord) << listed;
}

TEST_F(CompareDriveCommandTest, WritesTheDriveCompareFile)
{
    ASSERT_EQ(Drive("--station 12 --freq 50 -o " + Quoted("drive.mqx")).exitCode, 1);
    const DocumentFileRead read = ReadDocumentFile(files.Path("drive.mqx"));
    ASSERT_TRUE(read.Message.Ok());
    EXPECT_EQ(read.Data.CompareMode, 1);
    EXPECT_EQ(read.Data.Model, kModel);
    EXPECT_TRUE(read.Data.Freq50Hz);
    // A drive compare shows one column, the drive's; the two other titles stay empty.
    EXPECT_EQ(read.Data.ColumnShown, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(read.Data.ColumnTitle, (std::array<std::string, 3>{"站号_012", "", ""}));
    // The file holds what the drive reported: 6000 from its 60 Hz values, although the compare was
    // made against the 50 Hz defaults.
    EXPECT_EQ(read.Data.Values[IndexOfId(CompareFiles::kF07)], 6000);
}

} // namespace
