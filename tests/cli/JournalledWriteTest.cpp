// Every write of the command line on record: set, write and undo against a simulated line,
// with the journal each test program has of its own (QX725_DATA_DIR).
#include "SimCtlFixture.h"

#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"
#include "support/PipedProgram.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <thread>

using ::testing::HasSubstr;

namespace {

constexpr int kF07 = 7;
constexpr int kF08 = 8;

class JournalledWriteTest : public SimCtlFixture
{
protected:
    std::vector<JournalRow> Rows() const
    {
        CJournal journal;
        std::vector<JournalRow> rows;
        EXPECT_TRUE(journal.Open(JournalPath())) << journal.Error();
        EXPECT_TRUE(journal.Query({}, rows)) << journal.Error();
        return rows;
    }

    std::string Holds(int station, int id) const
    {
        return FormatValue(Flags(id), m_line->Register(station, RegisterOf(id)));
    }

    std::size_t WriteRequests() const
    {
        std::size_t count = 0;
        for (const SimRequest &request : m_line->Requests())
            count += request.function == 0x10;
        return count;
    }

    std::string DocumentFile()
    {
        AppState app;
        app.Settings.Freq50HzFlag = true;
        CKestrinDoc doc(app);
        doc.OnNewDocument();
        doc.Values[kF07] = 5500;
        std::string path = File("drive.qx7");
        EXPECT_TRUE(doc.SaveTo(path).Ok);
        return path;
    }
};

TEST_F(JournalledWriteTest, SetIsOnRecordAndUndoTakesItBackUnlessTheDriveMovedOn)
{
    StartLine({Drive(3)});
    const std::string before = Holds(3, kF07);
    const CtlResult set = Ctl("set --station 3 F07=45.50 F08=3.0");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    std::vector<JournalRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "F07");
    EXPECT_EQ(rows[0].before, before) << "read from the drive just before";
    EXPECT_EQ(rows[0].after, "45.50");
    EXPECT_EQ(rows[0].outcome, "confirmed");
    EXPECT_EQ(rows[0].program, "qx725ctl");
    EXPECT_EQ(rows[0].port, m_line->SlavePath());
    EXPECT_EQ(rows[0].station, 3);
    EXPECT_EQ(rows[1].code, "F08");

    // Someone else changed F08 since: its undo is refused and says what the drive holds.
    m_line->SetRegister(3, RegisterOf(kF08), 700);
    m_line->ClearRequests();
    const CtlResult moved = Ctl("history undo " + std::to_string(rows[1].id), "--yes");
    EXPECT_EQ(moved.exitCode, 1);
    EXPECT_THAT(moved.err, HasSubstr("变频器现为 7.00"));
    EXPECT_EQ(WriteRequests(), 0u);
    EXPECT_EQ(Rows().size(), 2u);

    const CtlResult undo = Ctl("history undo " + std::to_string(rows[0].id), "--yes");
    ASSERT_EQ(undo.exitCode, 0) << undo.err;
    EXPECT_EQ(Holds(3, kF07), before);
    rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "the undo is a write of its own";
    EXPECT_EQ(rows[2].before, "45.50");
    EXPECT_EQ(rows[2].after, before);
    EXPECT_EQ(rows[2].outcome, "confirmed");

    // --force writes the value before over whatever the drive holds; another line is refused.
    EXPECT_EQ(Ctl("history undo " + std::to_string(rows[1].id), "--yes --force").exitCode, 0);
    EXPECT_EQ(Holds(3, kF08), "0.00");
    m_port = "/dev/null";
    EXPECT_EQ(Ctl("history undo " + std::to_string(rows[1].id), "--yes").exitCode, 2);
}

TEST_F(JournalledWriteTest, NoJournalNoWrite)
{
    StartLine({Drive(1)});
    const std::string before = Holds(1, kF07);
    // A file stands where the journal's folder should be: the journal cannot be made.
    const std::string blocked = File("in-the-way");
    std::ofstream(blocked) << "x";
    const std::string env = "QX725_DATA_DIR='" + blocked + "/data' ";
    const CtlResult set = Ctl("set --station 1 F07=45.50", "", env);
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_THAT(set.err, HasSubstr("未写入变频器"));
    EXPECT_THAT(set.err, HasSubstr(blocked + "/data/journal.sqlite3"));
    const CtlResult write = Ctl("write '" + DocumentFile() + "' --stations 1", "", env);
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_THAT(write.err, HasSubstr(blocked + "/data/journal.sqlite3"));
    EXPECT_EQ(WriteRequests(), 0u) << "the drive is not touched";
    EXPECT_EQ(Holds(1, kF07), before);
}

// A whole-drive write killed half way leaves a journal that is whole and agrees with the
// drive.
TEST_F(JournalledWriteTest, KilledMidWriteLeavesAWholeJournalThatAgreesWithTheDrive)
{
    StartLine({Drive(2)});
    ::setenv("QX725_CONFIG_DIR", m_folder.c_str(), 1);
    PipedProgram write({QX_CTL_PROGRAM, "write", DocumentFile(), "--stations", "2", "--one-by-one",
                        "--port", m_line->SlavePath()});
    ASSERT_GT(write.Pid(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (WriteRequests() < 40 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    write.Stop(SIGKILL);
    ASSERT_GE(WriteRequests(), 40u);
    ASSERT_LT(WriteRequests(), 99u) << "killed before the end";

    const ProgramResult check
        = RunProgram("sqlite3 '" + JournalPath() + "' 'PRAGMA integrity_check;'");
    EXPECT_EQ(check.output, "ok\n");
    // Every value sent was on record before its frame: the rows cover the requests seen, and
    // each says no more than the drive shows: a confirmed row's value is on the drive, a pending
    // one's drive holds the value before or the value after.
    const std::vector<JournalRow> rows = Rows();
    EXPECT_GE(rows.size(), WriteRequests());
    for (const JournalRow &row : rows) {
        const std::string holds = Holds(2, IdOfCodeText(row.code));
        if (row.outcome == "confirmed")
            EXPECT_EQ(holds, row.after) << row.code;
        else if (row.outcome == "pending")
            EXPECT_TRUE(holds == row.before || holds == row.after) << row.code << " " << holds;
        else
            ADD_FAILURE() << row.code << ": " << row.outcome;
    }
}

// Two programs write at once, each to its own line: every row of both is on record.
TEST_F(JournalledWriteTest, TwoWritersShareTheJournal)
{
    StartLine({Drive(1)});
    SimLineConfig config;
    config.drives = {Drive(1)};
    SimulatedLine other(config);
    std::string error;
    ASSERT_TRUE(other.Start(&error)) << error;
    const std::string file = DocumentFile();
    CtlResult second;
    std::thread parallel(
        [&] { second = Run("write '" + file + "' --stations 1 --port " + other.SlavePath()); });
    const CtlResult first = Ctl("write '" + file + "' --stations 1");
    parallel.join();
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    std::map<std::string, int> rowsByPort;
    for (const JournalRow &row : Rows()) {
        EXPECT_EQ(row.outcome, "confirmed");
        ++rowsByPort[row.port];
    }
    EXPECT_EQ(rowsByPort[m_line->SlavePath()], 99);
    EXPECT_EQ(rowsByPort[other.SlavePath()], 99);
}

} // namespace
