/*
 * Runs the params command and checks its CSV catalogue, cell by cell for chosen rows, and its exit
 * code for bad options. CsvOf runs the program and passes each output line to SplitCsv, so a
 * quoted field must not hold a line break.
 */
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Splits one CSV record of the catalogue (quoted fields may hold commas).
std::vector<std::string> SplitCsv(const std::string &line)
{
    // Starts with one empty field, because fields are appended to the last one and a comma opens
    // the next.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character, so "a""b" gives a"b. The
        // `++i` skips the second of the pair, which would otherwise close the field.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

std::vector<std::vector<std::string>> CsvOf(const std::string &arguments)
{
    const ProgramResult result
        = RunProgram(std::string(QX_CTL_PROGRAM) + " params --csv " + arguments);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is noted
    // and its rows are still returned.
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(SplitCsv(line));
    return rows;
}

TEST(ParamsCommand, CsvHasTheDocumentedColumnsAndEveryParameter)
{
    const auto rows = CsvOf("--model 8 --freq 60");
    // The heading and 111 parameters. Asserted, since the fixed indexes below go up to 111; the
    // heading shifts them by one, so F07 is in row 8.
    ASSERT_EQ(rows.size(), 112u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"code", "id", "name", "range", "min", "max", "width",
                                        "format", "readonly", "default_text", "default_raw"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"F00", "0", "变频器马力代码", "-----------", "0",
                                                 "999", "3", "digits3", "1", "008", "8"}));
    // The default text keeps both values, 50.00/60.00, while the raw default follows --freq 60 and
    // is 6000.
    EXPECT_EQ(rows[8],
              (std::vector<std::string>{"F07", "7", "频率上限 (Hz)", "1.00~200.00", "100", "20000",
                                        "6", "decimal2", "0", "50.00/60.00", "6000"}));
    EXPECT_EQ(rows[49][9], "250/300"); // F48 by model
    EXPECT_EQ(rows[49][10], "300");
    // Quoted where a field holds a comma.
    EXPECT_EQ(rows[53][3], "0,10,20");
    EXPECT_EQ(rows[102][2], "多功能输出T+,T- (option)");
    EXPECT_EQ(rows[111][0], "C55");
}

TEST(ParamsCommand, RefusesBadOptions)
{
    for (const char *arguments : {"--model 11", "--model x", "--freq 55", "--model", "--bogus"}) {
        const ProgramResult result
            = RunProgram(std::string(QX_CTL_PROGRAM) + " params " + arguments + " 2>/dev/null");
        EXPECT_EQ(result.exitCode, 2) << arguments;
    }
}

} // namespace
