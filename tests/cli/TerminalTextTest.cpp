#include "cli/CliOutput.h"
#include "cli/SimCtlFixture.h"

#include "document/KestrinDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, ShowsControlCharactersEscapedAndKeepsTheRest)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"1号泵站 (Hz)", "1号泵站 (Hz)"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del \x7f", "del \\x7f"},
        {"csi \xc2\x9b"
         "2J, nel \xc2\x85",
         "csi \\u009b2J, nel \\u0085"},
        {"\xc2\xa0 and \xc2", "\xc2\xa0 and \xc2"}, // a no-break space, a cut sequence
    };
    for (const auto &c : cases)
        EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
    // A message on one line: its breaks become blanks, the rest is escaped as above.
    EXPECT_EQ(OneLine("S\x1b[2J.qx7: 不能读取\n\n原因\x07\n"), "S\\x1b[2J.qx7: 不能读取 原因\\x07");
    // JSON keeps its own escapes and adds those of DEL and the C1 controls.
    EXPECT_EQ(JsonControlsEscaped("[\"\\u001b\x7f\xc2\x9b\xc2\xa0\"]"),
              "[\"\\u001b\\u007f\\u009b\xc2\xa0\"]");
}

// Every command that prints a text or a name from a file: nothing of it reaches the terminal
// raw, in tables, messages or JSON.
class TerminalTextTest : public SimCtlFixture
{
protected:
    // Code page 936 has no C1 controls: a document can hold C0 and DEL only.
    static constexpr const char *kHostile = "\x1b]0;owned\x07\x1b[2J\x7f";

    std::string SavedFile(const std::string &name, int f07)
    {
        AppState app;
        CKestrinDoc doc(app);
        doc.OnNewDocument();
        doc.Values[7] = f07;
        doc.StationTitles[0] = std::string("泵") + kHostile;
        doc.PrintTitleTexts[0] = kHostile;
        std::string path = File(name);
        EXPECT_TRUE(doc.SaveTo(path).Ok);
        return path;
    }

    // A line folder whose manifest gives station 2 the hostile title, or names its file with it.
    std::string LineFolder(const std::string &name, const std::string &field,
                           const std::string &value)
    {
        std::string folder = File(name);
        EXPECT_EQ(Ctl("line backup -o '" + folder + "' --stations 2").exitCode, 0);
        std::string manifest = Read(folder + "/line.json");
        const std::string from = "\"" + field + "\": \"";
        const std::size_t at = manifest.find(from);
        EXPECT_NE(at, std::string::npos) << manifest;
        const std::size_t end = manifest.find('"', at + from.size());
        manifest.replace(at + from.size(), end - at - from.size(), value);
        std::ofstream(folder + "/line.json", std::ios::binary) << manifest;
        return folder;
    }
};

TEST_F(TerminalTextTest, NoCommandLetsAControlCharacterFromAFileThrough)
{
    StartLine({Drive(2)});
    const std::string plain = SavedFile("plain.qx7", 5000);
    const std::string named = SavedFile(std::string("a") + kHostile + ".qx7", 4000);
    const std::string jsonHostile = "\\u001b]0;owned\\u0007\\u001b[2J\\u009b31m\\u007f";
    const std::string titled = LineFolder("titled", "title", jsonHostile);
    const std::string misnamed = LineFolder("misnamed", "file", "S002" + jsonHostile + ".qx7");
    const struct
    {
        std::string command;
        bool onLine;
        const char *shown; // what stands in place of the controls
    } cases[] = {
        {"show '" + plain + "'", false, "\\x1b]0;owned\\x07\\x1b[2J\\x7f"},
        {"show --json '" + plain + "'", false, "\\u001b]0;owned\\u0007\\u001b[2J\\u007f"},
        {"show '" + named + "x'", false, "\\x1b]0;owned\\x07"},
        {"compare '" + plain + "' '" + named + "'", false, "a?]0;owned?"}, // the column's title
        {"line verify '" + titled + "' --stations 2", true,
         "\\x1b]0;owned\\x07\\x1b[2J\\u009b31m\\x7f"},
        {"line verify '" + misnamed + "' --stations 2", true, "\\x1b]0;owned\\x07"},
        {"line restore '" + titled + "'", true, "\\x1b]0;owned\\x07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const CtlResult run = c.onLine ? Ctl(c.command) : Run(c.command);
        const std::string printed = run.out + run.err;
        EXPECT_EQ(printed.find_first_of("\x1b\x07\x7f"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("\xc2\x9b"), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.shown), std::string::npos) << printed;
    }
}

} // namespace
