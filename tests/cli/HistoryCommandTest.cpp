/*
 * Runs the real program against a journal prepared on disk and checks its exit code and text. The
 * fixture writes three finished rows through CJournal into a folder of its own, and History then
 * starts the program with QX725_DATA_DIR set to that folder. The rows differ in station, code and
 * time, so the ids that come back show what a filter let through. Two tests leave this path: one
 * overwrites the journal with text, the other names a folder that does not exist.
 */
#include "RunProgram.h"

#include "journal/Journal.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace {

class HistoryCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This object is destroyed when SetUp returns, before a test starts the program on the
        // same file.
        CJournal journal;
        ASSERT_TRUE(journal.Open(m_folder.File("journal.sqlite3"))) << journal.Error();
        // The tests count on these rows getting the ids 1, 2 and 3 in this order. The third holds
        // a comma, double quotes and a line break, which force CSV quoting.
        std::vector<JournalRow> rows = {
            Row("2026-12-30T10:00:00.000Z", 1, "F01", "50.00", "45.50"),
            Row("2026-12-31T08:00:00.000Z", 2, "F07", "50.00", "60.00"),
            Row("2026-12-31T09:30:00.250Z", 1, "C10", "a,b", "say \"hi\"\nthere"),
        };
        std::vector<std::int64_t> ids;
        ASSERT_TRUE(journal.Begin(rows, ids)) << journal.Error();
        // Outcomes go to the ids by position, so row 2 gets the read-back text.
        ASSERT_TRUE(journal.Finish(ids, {"confirmed", "read back 55.00", "failed: 超时"}));
    }

    static JournalRow Row(const char *time, int station, const char *code, const char *before,
                          const char *after)
    {
        JournalRow row;
        row.time = time;
        row.user = "operator";
        row.program = "qx725";
        row.port = "/dev/ttyUSB0";
        row.station = station;
        row.model = 3;
        row.code = code;
        row.before = before;
        row.after = after;
        return row;
    }

    ProgramResult History(const std::string &arguments, const std::string &dataDir = "")
    {
        // Standard error is joined to the output, so a comparison of the whole text also fails on
        // a stray message.
        return RunProgram("QX725_DATA_DIR=" + (dataDir.empty() ? m_folder.Path() : dataDir) + " "
                          + QX_CTL_PROGRAM + " history " + arguments + " 2>&1");
    }

    TempFolder m_folder{"qx725-history"};
};

TEST_F(HistoryCommand, CsvHasTheColumnsAndQuotesWhatNeedsIt)
{
    const ProgramResult result = History("--csv");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "id,time,user,program,port,station,model,code,before,after,outcome\r\n"
              "1,2026-12-30T10:00:00.000Z,operator,qx725,/dev/ttyUSB0,1,3,F01,50.00,45.50,"
              "confirmed\r\n"
              "2,2026-12-31T08:00:00.000Z,operator,qx725,/dev/ttyUSB0,2,3,F07,50.00,60.00,"
              "read back 55.00\r\n"
              "3,2026-12-31T09:30:00.250Z,operator,qx725,/dev/ttyUSB0,1,3,C10,\"a,b\","
              "\"say \"\"hi\"\"\nthere\",failed: 超时\r\n");
}

TEST_F(HistoryCommand, FiltersPickTheRows)
{
    const struct
    {
        const char *arguments;
        std::vector<std::string> ids;
    } cases[] = {
        {"--station 1", {"1", "3"}},
        {"--code f07", {"2"}},
        {"--since 2026-12-31", {"2", "3"}},
        {"--since '2026-12-31 09:00Z'", {"3"}},
        {"--port /dev/ttyUSB0 --station 2", {"2"}},
        {"--port /dev/ttyUSB1", {}},
    };
    for (const auto &c : cases) {
        const ProgramResult result = History(std::string(c.arguments) + " --csv");
        ASSERT_EQ(result.exitCode, 0) << c.arguments << ": " << result.output;
        std::vector<std::string> ids;
        std::size_t at = result.output.find("\r\n");
        // The line end after the last record has nothing behind it, which ends the loop.
        while (at != std::string::npos && at + 2 < result.output.size()) {
            // The id starts two bytes after the line end and runs to the next comma: with the
            // header's line end at 65 and the comma at 68, its length is 68 - 65 - 2 = 1. The bare
            // newline inside row 3 is no CR LF, so it does not split the record.
            ids.push_back(result.output.substr(at + 2, result.output.find(',', at) - at - 2));
            at = result.output.find("\r\n", at + 2);
        }
        EXPECT_EQ(ids, c.ids) << c.arguments;
    }
}

TEST_F(HistoryCommand, TableIsAlignedAndSaysTheOutcomeInWords)
{
    const ProgramResult result = History("--station 2");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::size_t end = result.output.find('\n');
    const std::string header = result.output.substr(0, end);
    const std::string row = result.output.substr(end + 1);
    EXPECT_THAT(header, HasSubstr("时间"));
    EXPECT_THAT(row, HasSubstr("读回 55.00"));
    // Each column starts where its heading does (a Chinese heading takes two columns a
    // character, its UTF-8 three bytes).
    const std::size_t timeColumn = header.find("时间") - header.find("编号") - 6 + 4;
    // Before the time the row holds only ASCII, so its byte offset is also its column. Headings 8
    // bytes apart, for example, would give column 8 - 6 + 4 = 6.
    EXPECT_EQ(row.find("2026-12-31T08:00:00.000Z"), timeColumn) << result.output;
    EXPECT_EQ(row.find('\n'), row.size() - 1) << "one row";
}

TEST_F(HistoryCommand, ABrokenJournalIsRefusedWithItsPath)
{
    // The last connection took the log back into the file; what stands there now is text.
    std::ofstream(m_folder.File("journal.sqlite3"), std::ios::trunc)
        << "these are no rows of a journal, only text in the way of one\n";
    const ProgramResult broken = History("");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_THAT(broken.output, HasSubstr("修改记录 " + m_folder.File("journal.sqlite3")));
    EXPECT_THAT(broken.output, HasSubstr("SQLITE_NOTADB"));
}

TEST_F(HistoryCommand, NoJournalYetListsNothingAndMakesNothing)
{
    TempFolder empty("qx725-history-none");
    const std::string dataDir = empty.File("qx725");
    const ProgramResult result = History("--csv", dataDir);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "id,time,user,program,port,station,model,code,before,after,outcome\r\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

} // namespace
