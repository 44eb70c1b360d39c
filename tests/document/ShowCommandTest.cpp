/*
 * Runs the command line program as a separate process and checks the output, messages and exit
 * codes of its show and new commands. The documents it reads are fixtures, or files that a
 * CKestrinDoc saved into a temporary folder just before. JSON output is parsed back by ShowJson
 * and looked up with At, so those checks concern values and not layout. For the new command the
 * comparison goes the other way: its file must equal, byte for byte, one saved by the document
 * class.
 */
#include "document/KestrinDoc.h"

#include "RunProgram.h"
#include "document/DocumentFixtures.h"
#include "document/MiniJson.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The command goes through a shell, so the arguments follow shell rules and paths need Quoted.
ProgramResult Ctl(const std::string &arguments)
{
    return RunProgram(std::string(QX_CTL_PROGRAM) + " " + arguments);
}

// Standard error only, for the messages of a failed command.
ProgramResult CtlErrors(const std::string &arguments)
{
    // The order of the redirections matters: standard error first takes over the captured output,
    // and only then is standard output dropped. The other way round both would be dropped.
    return RunProgram(std::string(QX_CTL_PROGRAM) + " " + arguments + " 2>&1 >/dev/null");
}

// Single quotes keep blanks and special characters of a path together. The path itself must hold
// no single quote, which would end the quoting.
std::string Quoted(const std::string &path)
{
    return "'" + path + "'";
}

// It returns a value, so ASSERT macros cannot be used here. Output that does not parse is recorded
// as a failure and gives an empty Json, on which later lookups by At fail in turn.
Json ShowJson(const std::string &path)
{
    const ProgramResult result = Ctl("show --json " + Quoted(path));
    EXPECT_EQ(result.exitCode, 0);
    const std::optional<Json> json = JsonReader::Parse(result.output);
    EXPECT_TRUE(json) << result.output;
    return json.value_or(Json{});
}

// A missing key fails the test and yields a static empty value, so the reference stays valid and
// calls can be nested. Otherwise the reference points into `object`, which must outlive it.
const Json &At(const Json &object, const char *key)
{
    static const Json missing;
    const Json *value = object.Find(key);
    EXPECT_TRUE(value) << key;
    return value ? *value : missing;
}

TEST(ShowCommand, JsonOfAParameterFile)
{
    const Json json = ShowJson(FixturePath("pattern.qx7"));
    // Comparing vectors checks the order of the keys as well as their presence.
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"kind", "compare_mode", "model", "model_name",
                                                     "freq50", "column_shown", "column_titles",
                                                     "rows", "station_titles", "print_title"}));
    EXPECT_EQ(At(json, "kind").text, "Parameter");
    EXPECT_EQ(At(json, "compare_mode").number, 0);
    EXPECT_EQ(At(json, "model").number, 3);
    EXPECT_EQ(At(json, "model_name").text, "QX7-M04");
    EXPECT_EQ(At(json, "freq50").kind, Json::Kind::Bool);
    EXPECT_TRUE(At(json, "freq50").boolean);
    EXPECT_EQ(At(json, "column_shown").Numbers(), (std::vector<long long>{0, 0, 0}));
    EXPECT_EQ(At(json, "column_titles").Texts(), (std::vector<std::string>{"", "", ""}));

    const Json &rows = At(json, "rows");
    ASSERT_EQ(rows.items.size(), 111u);
    const Json &f08 = rows.items[8];
    EXPECT_EQ(f08.Keys(), (std::vector<std::string>{"index", "code", "name", "default_text",
                                                    "values", "texts"}));
    EXPECT_EQ(At(f08, "index").number, 8);
    EXPECT_EQ(At(f08, "code").text, "F08");
    EXPECT_EQ(At(rows.items[3], "values").Numbers(), (std::vector<long long>{10, 0, 0}));
    EXPECT_EQ(At(rows.items[5], "values").Numbers()[0], -1);
    // Index 110 is C55, so the C codes are counted from row 55.
    EXPECT_EQ(At(rows.items[110], "code").text, "C55");
    // F08, the frequency lower limit, has two decimals: 8 * 37 = 296 is 2.96 Hz.
    EXPECT_EQ(At(f08, "texts").Texts(), (std::vector<std::string>{"2.96", "0.00", "0.00"}));

    const std::vector<std::string> stations = At(json, "station_titles").Texts();
    // Stations count from 1 but the array from 0, so the last title, at 253, is that of station
    // 254.
    ASSERT_EQ(stations.size(), 254u);
    EXPECT_EQ(stations[0], "1号泵站");
    EXPECT_EQ(stations[253], "Line 254 传送带");
    EXPECT_EQ(At(json, "print_title").Texts(),
              std::vector<std::string>(kPatternPrintTitles.begin(), kPatternPrintTitles.end()));
}

TEST(ShowCommand, JsonOfACompareFileListsOnlyTheRowsThatDiffer)
{
    const Json json = ShowJson(FixturePath("pattern.mqx"));
    EXPECT_EQ(At(json, "kind").text, "Compare");
    EXPECT_EQ(At(json, "compare_mode").number, 3);
    // Looked up with Find, since At would count the missing key as a failure.
    EXPECT_FALSE(json.Find("station_titles"));
    EXPECT_EQ(At(json, "column_shown").Numbers(), (std::vector<long long>{1, 0, 1}));
    EXPECT_EQ(At(json, "column_titles").Texts(),
              (std::vector<std::string>{"a.qx7", "------", "乙文件.qx7"}));
    std::vector<long long> indexes;
    for (const Json &row : At(json, "rows").items)
        indexes.push_back(At(row, "index").number);
    std::vector<long long> expected;
    // The rows that differ are 1, 5, 9 and so on up to 109, 28 in all.
    for (int row = 1; row < 111; row += 4)
        expected.push_back(row);
    EXPECT_EQ(indexes, expected);
    // Item 2 is row 9, whose values are 333, 1333 and 2333. The second is listed although
    // column_shown hides its column.
    EXPECT_EQ(At(At(json, "rows").items[2], "values").Numbers(),
              (std::vector<long long>{9LL * 37, 9LL * 37 + 1000, 9LL * 37 + 2000}));
}

TEST(ShowCommand, JsonEscapesWhatWouldBreakItsStrings)
{
    TempFolder folder;
    AppState app;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    // A quote, a backslash and a tab need escaping in JSON; the Chinese characters must pass as
    // they are.
    doc.StationTitles[0] = "a \"quoted\" \\ path\tand 中文";
    doc.PrintTitleTexts[0] = std::string("bell \x07 and cr \r");
    ASSERT_TRUE(doc.SaveTo(folder.File("escapes.qx7")).Ok);
    const Json json = ShowJson(folder.File("escapes.qx7"));
    // Compared with the document's own text, so the title has to survive the save, the load, the
    // escaping and the parsing.
    EXPECT_EQ(At(json, "station_titles").Texts()[0], doc.StationTitles[0]);
    EXPECT_EQ(At(json, "print_title").Texts()[0], doc.PrintTitleTexts[0]);
}

TEST(ShowCommand, TableShowsControlCharactersOfTextsEscaped)
{
    TempFolder folder;
    AppState app;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    // Sent raw, ESC ]0; up to the bell sets a terminal's window title, and ESC [31m below turns
    // the text red. A title stored in a file must not act on the terminal that shows it.
    doc.StationTitles[0] = "\x1b]0;title\x07 泵";
    doc.PrintTitleTexts[0] = "red \x1b[31m text";
    ASSERT_TRUE(doc.SaveTo(folder.File("controls.qx7")).Ok);
    const ProgramResult table = Ctl("show " + Quoted(folder.File("controls.qx7")));
    EXPECT_EQ(table.exitCode, 0);
    // Looks for either of the two bytes, anywhere in the output.
    EXPECT_EQ(table.output.find_first_of("\x1b\x07"), std::string::npos) << table.output;
    // The doubled backslashes stand for visible text: the four characters \x1b in place of the one
    // escape byte.
    for (const char *shown : {"\\x1b]0;title\\x07 泵", "red \\x1b[31m text"})
        EXPECT_NE(table.output.find(shown), std::string::npos) << shown << "\n" << table.output;
}

TEST(ShowCommand, TableAndCsvShowTheRows)
{
    const ProgramResult table = Ctl("show " + Quoted(FixturePath("pattern.qx7")));
    EXPECT_EQ(table.exitCode, 0);
    for (const char *part : {"QX7-M04", "50 Hz", "F07", "C55", "1号泵站", "凯斯特林公司"})
        EXPECT_NE(table.output.find(part), std::string::npos) << part;

    const ProgramResult csv = Ctl("show --csv " + Quoted(FixturePath("pattern.mqx")));
    EXPECT_EQ(csv.exitCode, 0);
    std::istringstream lines(csv.output);
    std::vector<std::string> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(line);
    // One heading and the 28 rows that differ.
    ASSERT_EQ(records.size(), 1u + 28u);
    // Records end in "\r\n"; getline splits at the "\n" and leaves the "\r" on the line.
    EXPECT_EQ(records[0], "index,code,name,default_text,value1,value2,value3\r");
    // Column 2 is not shown, so its cells stay empty.
    EXPECT_EQ(records[1].substr(0, 6), "1,F01,");
    EXPECT_NE(records[1].find(",,"), std::string::npos);
}

TEST(ShowCommand, FileThatCannotBeReadIsReportedOnStandardError)
{
    TempFolder folder;
    const std::string old = folder.File("old.qx7");
    // The new start is 21 bytes long, exactly what substr drops, so the rest of the file keeps its
    // offsets and only the version differs.
    WriteBytes(old, " QX725 Ver:1.0.050101" + ReadBytes(FixturePath("empty.qx7")).substr(21));
    const std::string broken = folder.File("broken.qx7");
    // The start stays genuine but the content breaks off after 1000 bytes.
    WriteBytes(broken, ReadBytes(FixturePath("empty.qx7")).substr(0, 1000));
    const struct
    {
        std::string arguments;
        const char *message;
    } cases[] = {
        {"show " + Quoted(folder.File("missing.qx7")), "文件不能打开!"},
        {"show " + Quoted(broken), "出错: 打开文件失败! 文件格式不对!"},
        {"show --json " + Quoted(old), "此文件非QX725(Ver 1.2)格式!!"},
        {"show", "usage"},
        {"show --csv --json " + Quoted(broken), "usage"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramResult result = CtlErrors(c.arguments);
        // Wrong usage and unreadable files share the exit code 2; only the message tells them
        // apart.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(NewCommand, WritesTheDocumentTheNewCommandMakes)
{
    TempFolder folder;
    const std::string path = folder.File("new.qx7");
    ASSERT_EQ(Ctl("new --model 0 --freq 60 -o " + Quoted(path)).exitCode, 0);

    AppState app;
    // The same choices as on the command line: model 0, and 60 Hz as the 50 Hz flag switched off.
    app.CurrentModel = 0;
    app.Settings.Freq50HzFlag = false;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    ASSERT_TRUE(doc.SaveTo(folder.File("expected.qx7")).Ok);
    EXPECT_EQ(ReadBytes(path), ReadBytes(folder.File("expected.qx7")));
    // A fixed size as well, so two files that are equally short cannot pass as equal.
    EXPECT_EQ(ReadBytes(path).size(), 1803u);

    const Json json = ShowJson(path);
    EXPECT_FALSE(At(json, "freq50").boolean);
    EXPECT_EQ(At(At(json, "rows").items[7], "values").Numbers()[0], 6000);
    EXPECT_EQ(At(At(json, "rows").items[55 + 15], "values").Numbers()[0], 4);
}

TEST(NewCommand, RefusesBadArgumentsAndUnwritablePaths)
{
    TempFolder folder;
    const std::string unwritable = folder.File("no/x.qx7");
    // In turn: a model out of range, a frequency that is not offered, no output path, and a path
    // in a folder that does not exist.
    const std::vector<std::string> cases
        = {"new --model 11 -o " + Quoted(folder.File("x.qx7")), "new --freq 55 -o x.qx7",
           "new --model 1", "new -o " + Quoted(unwritable)};
    for (const std::string &arguments : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(CtlErrors(arguments).exitCode, 2);
    }
    EXPECT_NE(CtlErrors("new -o " + Quoted(unwritable)).output.find(unwritable), std::string::npos);
    // The stream is false when the file cannot be opened: the refused model left no file behind.
    EXPECT_FALSE(std::ifstream(folder.File("x.qx7")));
}

} // namespace
