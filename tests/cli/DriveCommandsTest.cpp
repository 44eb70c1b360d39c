/*
 * Runs qx725ctl as a separate program while the simulated line it talks to lives in the test,
 * which can therefore set a drive's registers beforehand and look at the received requests
 * afterwards. A test first calls StartLine, then runs the tool, mostly through Ctl, and checks the
 * exit code, the output, the files and the registers. Parameter files are made and read back with
 * CKestrinDoc. Where one test runs several writes, ClearRequests between them keeps the counts of
 * WritesTo to a single run.
 */
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "sim/SimulatedLine.h"
#include "support/TempFolder.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

// qx725ctl scan, read and write against a simulated line in this process.

namespace {

constexpr int kF07 = 7;
// C codes have ids from 100 on, so this is an id and not a position: Values needs IndexOfId, and
// the line needs RegisterOf.
constexpr int kC12 = 112;
constexpr int kWriteParamFunction = 0x10;

class DriveCommandsTest : public testing::Test
{
protected:
    void SetUp() override { m_folder = m_temp.Path(); }

    // Takes pairs of station and model. It must come before Ctl and WritesTo, which use m_line
    // without a check.
    void StartLine(const std::vector<std::pair<int, int>> &stationsAndModels)
    {
        SimLineConfig config;
        for (auto [station, model] : stationsAndModels) {
            SimDriveConfig drive;
            drive.station = station;
            drive.model = model;
            config.drives.push_back(drive);
        }
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
    }

    // Runs qx725ctl with the line's port and a settings folder of its own; stderr is dropped
    // unless asked for.
    ProgramResult Ctl(const std::string &arguments, bool withStderr = false) const
    {
        // The arguments go through a shell, so callers put quotes around paths. -q is passed every
        // time, which is why the two tests of progress output build their command line themselves.
        return RunProgram("QX725_CONFIG_DIR='" + m_folder + "' " + QX_CTL_PROGRAM + " " + arguments
                          + " --port " + m_line->SlavePath() + " -q"
                          + (withStderr ? " 2>&1" : " 2>/dev/null"));
    }

    std::string File(const std::string &name) const { return m_folder + "/" + name; }

    // A parameter file of the model with F07 at 55.00.
    std::string ParameterFile(int model)
    {
        AppState app;
        // The model has to be set before OnNewDocument, which makes the new document for the
        // state's current model.
        app.CurrentModel = model;
        app.Settings.Freq50HzFlag = true;
        CKestrinDoc doc(app);
        doc.OnNewDocument();
        // Values are raw integers; with F07's two decimals, 5500 is 55.00.
        doc.Values[kF07] = 5500;
        // The name is fixed, so a second call in the same test overwrites the first file.
        std::string path = File("set.qx7");
        EXPECT_TRUE(doc.SaveTo(path).Ok);
        return path;
    }

    // The registers written to the station, in blocks or one by one: a function-10 request
    // names its count after its first register (":SSFFRRRRNNNN...").
    std::size_t WritesTo(int station) const
    {
        std::size_t count = 0;
        for (const SimRequest &request : m_line->Requests()) {
            // The count is four hex digits from offset 9, after the colon, station, function and
            // first register: "0011" adds 17. It tells what was asked for, not what the drive
            // accepted.
            if (request.station == station && request.function == kWriteParamFunction)
                count += std::stoul(request.frame.substr(9, 4), nullptr, 16);
        }
        return count;
    }

    // Declared before m_line and so destroyed after it: the folder outlives the simulated line.
    TempFolder m_temp{"qx725-cli"};
    std::string m_folder;
    std::unique_ptr<SimulatedLine> m_line;
};

TEST_F(DriveCommandsTest, ScanNamesTheFirstDriveThatAnswers)
{
    StartLine({{7, 8}, {9, 2}});
    // Station 6 is not there, 7 answers and ends the search; the exact output below shows that 9
    // is not listed.
    const ProgramResult found = Ctl("scan --stations 6-9");
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.output, "station 7 model 8 QX7-M09 version 1.2\n");

    const ProgramResult none = Ctl("scan --stations 1,2", true);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find("no drive answered"), std::string::npos) << none.output;
}

TEST_F(DriveCommandsTest, ReadMakesOneFilePerStation)
{
    StartLine({{1, 0}, {2, 3}});
    // Set on station 2 alone, so the value shows that drive2.qx7 came from the right drive.
    m_line->SetRegister(2, RegisterOf(kC12), 7);
    const ProgramResult result
        = Ctl("read --stations 1,2 --groups C -o '" + File("drive{station}.qx7") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    AppState app;
    CKestrinDoc second(app);
    ASSERT_TRUE(second.OnOpenDocument(File("drive2.qx7")).Ok());
    EXPECT_EQ(second.Model, 3);
    EXPECT_EQ(second.Values[IndexOfId(kC12)], 7);
    EXPECT_TRUE(std::filesystem::exists(File("drive1.qx7")));
}

TEST_F(DriveCommandsTest, ReadOfOneGroupKeepsTheOtherOfAFileThatIsThere)
{
    StartLine({{1, 0}, {2, 0}, {3, 0}});
    for (int station : {1, 2, 3})
        m_line->SetRegister(station, RegisterOf(kF07), 4000);
    // d1.qx7 exists beforehand with values of its own: the read of group F must replace F07 by the
    // drive's 4000 but leave C12 at 77 and the station title alone. d2.qx7 and d3.qx7 are new, so
    // their C12 is the default, raw 50.
    AppState app;
    app.CurrentModel = 0;
    CKestrinDoc there(app);
    there.OnNewDocument();
    there.Values[IndexOfId(kF07)] = 5500;
    there.Values[IndexOfId(kC12)] = 77;
    there.StationTitles[0] = "1号泵站";
    ASSERT_TRUE(there.SaveTo(File("d1.qx7")).Ok);

    const ProgramResult result
        = Ctl("read --stations 1-3 --groups F -o '" + File("d{station}.qx7") + "'", true);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (int station : {1, 2, 3}) {
        SCOPED_TRACE(station);
        CKestrinDoc read(app);
        ASSERT_TRUE(read.OnOpenDocument(File("d" + std::to_string(station) + ".qx7")).Ok());
        EXPECT_EQ(read.Values[IndexOfId(kF07)], 4000);
        EXPECT_EQ(read.Values[IndexOfId(kC12)], station == 1 ? 77 : 50) << "C12's default: 5.0";
        EXPECT_EQ(read.StationTitles[0], station == 1 ? "1号泵站" : "");
    }
    // Said once, for the new files only.
    const std::string note = "group C of a new file holds the model's factory defaults";
    const std::size_t at = result.output.find(note);
    EXPECT_NE(at, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(note, at + 1), std::string::npos) << result.output;
    // d1.qx7 is there already and supplies the group that is not read, so the note has no place
    // here.
    EXPECT_EQ(Ctl("read --groups C -o '" + File("d1.qx7") + "'", true).output.find(note),
              std::string::npos);

    // A file of another model cannot lend it its other group.
    app.CurrentModel = 3;
    CKestrinDoc other(app);
    other.OnNewDocument();
    ASSERT_TRUE(other.SaveTo(File("m3.qx7")).Ok);
    // The drives on this line are all model 0, so a file of model 3 is refused as unusable, with
    // 2.
    const ProgramResult refused = Ctl("read --groups F -o '" + File("m3.qx7") + "'", true);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("holds model 3"), std::string::npos) << refused.output;
}

TEST_F(DriveCommandsTest, ReadIntoAPipeSaysALineAStation)
{
    StartLine({{1, 0}, {2, 3}});
    // The order of the redirections matters: stderr is first sent to the pipe, then stdout is
    // dropped. The other way round both would be lost.
    const ProgramResult result = RunProgram(
        "QX725_CONFIG_DIR='" + m_folder + "' " + QX_CTL_PROGRAM + " read --stations 1,2 -o '"
        + File("d{station}.qx7") + "' --port " + m_line->SlavePath() + " 2>&1 >/dev/null");
    EXPECT_EQ(result.output, "station 1: reading F00..F54, C00..C55\n"
                             "station 2: reading F00..F54, C00..C55\n");
}

TEST_F(DriveCommandsTest, ReadOnATerminalMovesOneLine)
{
    StartLine({{1, 0}});
    // script(1) gives the program a terminal for its standard error.
    const ProgramResult result
        = RunProgram("QX725_CONFIG_DIR='" + m_folder + "' script -qec \"" + QX_CTL_PROGRAM
                     + " read --stations 1 --groups F -o '" + File("d1.qx7") + "' --port "
                     + m_line->SlavePath() + " >/dev/null\" /dev/null");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Group F is F00..F54, 55 steps. One step of 55 is less than one of the 20 cells, so the bar
    // is still empty.
    EXPECT_NE(
        result.output.find("\rstation 1  读变频器功能参数...F00  [....................] 1/55"),
        std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("[####################] 55/55"), std::string::npos);
    // The first and the last line break are the same one, so the bar's redraws add none.
    EXPECT_EQ(result.output.find('\n'), result.output.rfind('\n')) << "one line, the note's";
}

TEST_F(DriveCommandsTest, ReadOfSeveralStationsIntoOneFileIsRefused)
{
    // Without {station} in the name, both stations would go to the same file. The refusal comes
    // before anything is sent, hence the empty request list.
    StartLine({{1, 0}});
    EXPECT_EQ(Ctl("read --stations 1,2 -o '" + File("one.qx7") + "'").exitCode, 2);
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(File("one.qx7")));
}

TEST_F(DriveCommandsTest, WriteGoesOnOrStopsAsToldAfterAFailedStation)
{
    // Station 2 is missing. By default the write stops there, so 1 is complete and 3 untouched;
    // with --on-error continue 3 is written too, but the exit code stays 1 because one station
    // failed.
    StartLine({{1, 0}, {3, 0}});
    const std::string file = ParameterFile(0);
    const ProgramResult abort = Ctl("write '" + file + "' --stations 1-3");
    EXPECT_EQ(abort.exitCode, 1);
    // A full write sends 99 registers, fewer than the 111 values of F00..F54 and C00..C55 that a
    // read covers. Group F has 51 of them, as the last check shows, which leaves 48 for C.
    EXPECT_EQ(WritesTo(1), 99u);
    EXPECT_EQ(WritesTo(3), 0u);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 5500);

    m_line->ClearRequests();
    const ProgramResult next = Ctl("write '" + file + "' --stations 2,3 --on-error continue");
    EXPECT_EQ(next.exitCode, 1);
    EXPECT_EQ(WritesTo(3), 99u);
    EXPECT_EQ(next.output, "written in full to 1 of 2 station(s)\n");

    m_line->ClearRequests();
    EXPECT_EQ(Ctl("write '" + file + "' --stations 3 --groups F").exitCode, 0);
    EXPECT_EQ(WritesTo(3), 51u);
}

TEST_F(DriveCommandsTest, OnlyDifferencesWritesWhatTheDriveDoesNotHold)
{
    StartLine({{1, 0}});
    const std::string file = ParameterFile(0);
    const ProgramResult first = Ctl("write '" + file + "' --only-differences");
    EXPECT_EQ(first.exitCode, 0);
    // 1 and 98 add up to the 99 registers of a full write: apart from F07 the fresh simulated
    // drive already holds the file's values.
    EXPECT_EQ(first.output, "1 parameter(s) differed and were sent, 98 already held the file's "
                            "value\nwritten in full to 1 of 1 station(s)\n");
    EXPECT_EQ(WritesTo(1), 1u);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 5500);

    m_line->ClearRequests();
    const ProgramResult again = Ctl("write '" + file + "' --only-differences");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output.substr(0, 2), "0 ") << again.output;
    // WritesTo rather than an empty request list, since the drive must still be read for the
    // comparison.
    EXPECT_EQ(WritesTo(1), 0u);
}

TEST_F(DriveCommandsTest, ValueOutOfRangeStopsTheWriteUnlessSkipped)
{
    StartLine({{1, 0}, {2, 0}});
    AppState app;
    app.Settings.Freq50HzFlag = true;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    // The smallest raw value above the limit. Saving accepts it, so the range check under test is
    // the one made by the write command.
    doc.Values[kF07] = MaxRaw(kF07) + 1;
    const std::string file = File("wide.qx7");
    ASSERT_TRUE(doc.SaveTo(file).Ok);

    const ProgramResult refused = Ctl("write '" + file + "' --stations 1,2", true);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("F07 = "), std::string::npos) << refused.output;
    EXPECT_TRUE(m_line->Requests().empty()) << "nothing sent";

    const ProgramResult skipped
        = Ctl("write '" + file + "' --stations 1,2 --skip-out-of-range", true);
    EXPECT_EQ(skipped.exitCode, 0) << skipped.output;
    EXPECT_NE(skipped.output.find("F07 = "), std::string::npos) << skipped.output;
    // The full 99 less F07, for both stations; the skipped value is still named in the output.
    EXPECT_EQ(WritesTo(1), 98u);
    EXPECT_EQ(WritesTo(2), 98u);
}

TEST_F(DriveCommandsTest, BadArgumentsAndFilesGiveTwo)
{
    StartLine({{1, 0}});
    const std::string file = ParameterFile(0);
    const std::string missing = File("missing.qx7");
    for (const std::string &arguments : std::vector<std::string>{
             "scan --baud 1234", "scan --parity mark", "scan --stations -", "read",
             "read -o x.qx7 --groups X", "write", "write '" + missing + "'",
             "write '" + file + "' --on-error maybe", "write '" + file + "' extra"}) {
        // Ctl adds a port that works, so 2 together with the empty request list shows that the
        // refusal came before any drive was asked.
        EXPECT_EQ(Ctl(arguments).exitCode, 2) << arguments;
    }
    EXPECT_TRUE(m_line->Requests().empty());
}

TEST_F(DriveCommandsTest, PortThatCannotBeOpenedGivesOne)
{
    StartLine({{1, 0}});
    // Built by hand because Ctl would add the simulated line's port. The arguments are sound and
    // the device fails, so the code is 1 and not 2.
    const ProgramResult result = RunProgram("QX725_CONFIG_DIR='" + m_folder + "' " + QX_CTL_PROGRAM
                                            + " scan --port /dev/qx725-no-such-port 2>&1");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("/dev/qx725-no-such-port"), std::string::npos) << result.output;
}

} // namespace
