/*
 * Checks how AppSettings travels to and from its ini text, in memory through ParseSettings and
 * FormatSettings and on disk through SaveSettings and LoadSettings. The fixture points
 * QX725_CONFIG_DIR into a temporary folder before each case, so SettingsFilePath() leads there and
 * not to the user's own configuration. Parsing cases mostly take the lines of kLines, alter one of
 * them and compare the outcome with the defaults. The first part of the file is read by position,
 * so the line indexes in these cases carry meaning. Cases about unreadable files run the load in a
 * child process, and cases about failed saves inject an error into the atomic write.
 */
#include "document/SettingsFile.h"
#include "document/AtomicFile.h"
#include "support/TempFolder.h"

#include "ChildRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the bytes as they are, so a "\r\n" can be compared. A file that cannot be opened gives
// an empty string, which is why callers that look for the absence of a text first assert that the
// save succeeded.
std::string ReadFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

class SettingsFile : public ::testing::Test
{
protected:
    // Only the variable is set here; the config folder itself is not made. A first save has to
    // create it, and a case that puts something at the settings path without saving must create it
    // itself.
    void SetUp() override
    {
        m_dir = m_folder.Path();
        ::setenv("QX725_CONFIG_DIR", (m_dir + "/config").c_str(), 1);
    }
    // The environment belongs to the whole process and would reach the next case. The injected
    // failure is cleared here too, since a failed ASSERT leaves a test body before any reset of
    // its own. GoogleTest calls TearDown even then.
    void TearDown() override
    {
        ::unsetenv("QX725_CONFIG_DIR");
        InjectAtomicWriteFailure(AtomicWriteStep::None, 0);
    }

    // Starts from default settings, so a field the text does not supply shows its default. A
    // result equal to AppSettings() therefore means that nothing in the text was taken over.
    static AppSettings Parsed(const std::string &content)
    {
        AppSettings settings;
        ParseSettings(settings, content);
        return settings;
    }

    TempFolder m_folder{"qx725-settings"};
    std::string m_dir;
};

const char *const kLines[] = {
    "[QX725]",
    "Version=v1.2.060623",
    "[System]",
    "ComPort=3",
    "BaudRate=9600",
    "DataLengthBits=7",
    "ParityBit=2",
    "StopBits=2",
    "Print Title=0",
    "Print FxxFlag=0",
    "Print CxxFlag=1",
    "OnLineEdit=1",
    "Freq50HzFlag=1",
    "[Definite Parameter]",
    "2",
    "1",
    "05",
    "2",
    "12",
};

// The last line gets its line end too, so more sections can follow directly.
std::string Join(const std::vector<std::string> &lines, const char *end = "\r\n")
{
    std::string text;
    for (const std::string &line : lines)
        text += line + end;
    return text;
}

std::vector<std::string> FullFile()
{
    return {std::begin(kLines), std::end(kLines)};
}

TEST_F(SettingsFile, MissingFileKeepsDefaultsAndSavingWritesThem)
{
    AppSettings settings;
    LoadSettings(settings);
    EXPECT_EQ(settings, AppSettings());
    EXPECT_EQ(settings.ComPort, 1);
    EXPECT_EQ(settings.BaudRate, 38400);
    EXPECT_FALSE(settings.Freq50HzFlag);
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(SettingsFilePath(), m_dir + "/config/qx7inf.ini");
    // Compared in full, which also fixes what is left out: an empty list still writes its section
    // and a count of 0, while ports, folders and share get no section at their defaults.
    EXPECT_EQ(ReadFile(SettingsFilePath()),
              "[QX725]\r\nVersion=v1.2.060623\r\n[System]\r\nComPort=1\r\nBaudRate=38400\r\n"
              "DataLengthBits=8\r\nParityBit=0\r\nStopBits=0\r\nPrint Title=1\r\n"
              "Print FxxFlag=1\r\nPrint CxxFlag=1\r\nOnLineEdit=0\r\nFreq50HzFlag=0\r\n"
              "[Definite Parameter]\r\n0\r\n");
}

TEST_F(SettingsFile, ReadsEveryFieldWithEitherLineEnd)
{
    for (const char *end : {"\r\n", "\n"}) {
        const AppSettings s = Parsed(Join(FullFile(), end));
        EXPECT_EQ(s.ComPort, 3);
        EXPECT_EQ(s.BaudRate, 9600);
        EXPECT_EQ(s.DataLengthBits, 7);
        EXPECT_EQ(s.ParityBit, 2);
        EXPECT_EQ(s.StopBits, 2);
        EXPECT_FALSE(s.PrintTitle);
        EXPECT_FALSE(s.PrintFxxFlag);
        EXPECT_TRUE(s.PrintCxxFlag);
        EXPECT_TRUE(s.OnLineEdit);
        EXPECT_TRUE(s.Freq50HzFlag);
        // The count 2 announces two pairs: "1", "05" becomes {1, 5} and "2", "12" becomes {2, 12}.
        EXPECT_EQ(s.DefiniteParamList, (std::vector<DefiniteParam>{{1, 5}, {2, 12}}));
    }
}

TEST_F(SettingsFile, PositionalCases)
{
    // Replaces one line of a fresh copy, so the cases do not build on each other.
    auto with = [](std::size_t line, const std::string &text) {
        auto lines = FullFile();
        lines[line] = text;
        return Join(lines);
    };
    // The first line must match exactly. One trailing blank or a change of case turns the whole
    // file down, valid keys included.
    EXPECT_EQ(Parsed(with(0, "[QX725] ")), AppSettings());
    EXPECT_EQ(Parsed(with(0, "[qx725]")), AppSettings());
    // The version line must be there to keep the positions, but its text does not decide whether
    // the rest is read.
    EXPECT_EQ(Parsed(with(1, "Version=anything at all")).ComPort, 3);
    // Ports run from 1 to 8. Both neighbours, 0 and 9, leave the default 1, while 8 itself is
    // accepted.
    EXPECT_EQ(Parsed(with(3, "ComPort=0")).ComPort, 1);
    EXPECT_EQ(Parsed(with(3, "ComPort=9")).ComPort, 1);
    EXPECT_EQ(Parsed(with(3, "ComPort=8")).ComPort, 8);
    // Blanks before the number are skipped and reading ends at the first character that is no
    // digit, so "  7xyz" gives 7. Without any digit the default stays.
    EXPECT_EQ(Parsed(with(3, "ComPort=  7xyz")).ComPort, 7);
    EXPECT_EQ(Parsed(with(3, "ComPort=abc")).ComPort, 1);
    EXPECT_EQ(Parsed(with(4, "BaudRate=-12")).BaudRate, -12); // taken as read
    // A number too large for a 32-bit int stops at the largest one, 2147483647, instead of
    // wrapping round.
    EXPECT_EQ(Parsed(with(4, "BaudRate=99999999999999")).BaudRate, 2147483647);
    // A flag is on for 5 as well, not for 1 alone.
    EXPECT_TRUE(Parsed(with(8, "Print Title=5")).PrintTitle);
    // No [System] or no ComPort= line: everything from there on keeps its default.
    EXPECT_EQ(Parsed(with(2, "[Sys]")), AppSettings());
    const AppSettings noPort = Parsed(with(3, "Port=3"));
    EXPECT_EQ(noPort, AppSettings());
    // A count of entries without the section line leaves the list empty.
    EXPECT_TRUE(Parsed(with(13, "[Definite]")).DefiniteParamList.empty());
}

TEST_F(SettingsFile, MissingLineShiftsEveryLaterKey)
{
    auto lines = FullFile();
    lines.erase(lines.begin() + 4); // no BaudRate= line
    const AppSettings s = Parsed(Join(lines));
    EXPECT_EQ(s.ComPort, 3);
    EXPECT_EQ(s.BaudRate, 38400);
    // Each key is looked for one line too early and missed in turn.
    EXPECT_EQ(s.DataLengthBits, 8);
    EXPECT_EQ(s.ParityBit, 0);
    EXPECT_EQ(s.StopBits, 0);
    EXPECT_TRUE(s.PrintTitle);
    EXPECT_TRUE(s.PrintFxxFlag);
    // True either way, since the file and the default agree on this flag.
    EXPECT_TRUE(s.PrintCxxFlag);
    EXPECT_FALSE(s.OnLineEdit);
    EXPECT_FALSE(s.Freq50HzFlag);
    // The section line was read as the last key's line, so the list is not found either.
    EXPECT_TRUE(s.DefiniteParamList.empty());
}

TEST_F(SettingsFile, CustomListIsWrittenAsGroupAndTwoDigitNumber)
{
    AppSettings settings;
    settings.DefiniteParamList = {{1, 0}, {2, 5}};
    const std::string text = FormatSettings(settings);
    // The number is padded to two digits, 0 to "00" and 5 to "05"; the group is written without
    // padding.
    EXPECT_NE(text.find("[Definite Parameter]\r\n2\r\n1\r\n00\r\n2\r\n05\r\n"), std::string::npos);
    EXPECT_EQ(Parsed(text).DefiniteParamList, settings.DefiniteParamList);
}

TEST_F(SettingsFile, ListBeyondCapacityKeepsThreeHundredAndStopsAtTheEnd)
{
    auto lines = FullFile();
    lines.resize(14);
    lines.push_back("2000000000"); // far more entries than the file holds
    // 320 pairs are 20 more than are kept, so it is the capacity that ends the list and not a lack
    // of lines.
    for (int i = 0; i < 320; ++i) {
        lines.push_back("1");
        lines.push_back(std::to_string(i % 55));
    }
    lines.push_back("[Ports]");
    lines.push_back("COM2=/dev/ttyUSB0");
    const AppSettings s = Parsed(Join(lines));
    ASSERT_EQ(s.DefiniteParamList.size(), 300u);
    // The last one kept is the pair made with i = 299, that is {1, 24}: the first 300 stay, in
    // their order.
    EXPECT_EQ(s.DefiniteParamList[299], (DefiniteParam{1, 299 % 55}));
}

// Only a regular file of at most 1 MiB is read: a FIFO would hang the start, a link to an
// endless device would fill the memory. Each is read in a child under an alarm, so a hang fails
// the case instead of stopping the tests.
TEST_F(SettingsFile, OnlyARegularFileOfAtMostOneMebibyteIsRead)
{
    // Holds ComPort=3 while the default is 1, so the port alone tells whether a file was read or
    // refused.
    const std::string valid = Join(FullFile());
    struct Case
    {
        const char *what;
        std::function<void(const std::string &path)> make;
        int comPort;         // what the load leaves
        const char *warning; // a part of the one warning; empty: none
    } cases[] = {
        {"no file", [](const std::string &) {}, 1, ""},
        {"a regular file", [&](const std::string &p) { std::ofstream(p) << valid; }, 3, ""},
        {"exactly 1 MiB",
         [&](const std::string &p) {
             // The padding comes after the positional part, so it changes the size and none of the
             // values.
             std::ofstream(p) << valid << std::string(kLargestSettingsFile - valid.size(), 'x');
         },
         3, ""},
        {"a byte over 1 MiB",
         [&](const std::string &p) {
             std::ofstream(p) << valid << std::string(kLargestSettingsFile - valid.size() + 1, 'x');
         },
         1, "larger than 1048576 bytes"},
        {"a FIFO", [](const std::string &p) { ::mkfifo(p.c_str(), 0600); }, 1, "a FIFO"},
        {"a link to /dev/zero",
         [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); }, 1,
         "a character device"},
        {"a folder", [](const std::string &p) { std::filesystem::create_directory(p); }, 1,
         "a folder"},
    };
    // No save comes first here, so the folder for the entries has to be made by hand.
    std::filesystem::create_directory(m_dir + "/config");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left, a folder included. For a link it removes the
        // link and does not follow it to the device.
        std::filesystem::remove_all(SettingsFilePath());
        c.make(SettingsFilePath());
        const ChildResult result = RunInChild(
            [](std::string &text) {
                AppSettings settings;
                const std::string warning = LoadSettings(settings);
                // The child's memory is not shared with the test, so the port and the warning come
                // back joined in one text, such as "3|" for a file read without a warning.
                text = std::to_string(settings.ComPort) + "|" + warning;
                return 0;
            },
            false, 20);
        ASSERT_EQ(result.exitCode, 0) << "the load did not end";
        // The port is written in digits, so the first bar is the separator even if the warning
        // should contain one.
        const std::string::size_type bar = result.text.find('|');
        EXPECT_EQ(result.text.substr(0, bar), std::to_string(c.comPort));
        const std::string warning = result.text.substr(bar + 1);
        if (*c.warning) {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
    }
}

TEST_F(SettingsFile, PortDevicesSurviveARoundTrip)
{
    AppSettings settings;
    settings.ComPort = 2;
    settings.DefiniteParamList = {{2, 49}};
    // Port 5 is not the selected one, so the comparison below also shows that devices of other
    // ports are kept.
    settings.PortDevices = {{2, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}, {5, "/dev/ttyS4"}};
    ASSERT_TRUE(SaveSettings(settings));
    AppSettings back;
    LoadSettings(back);
    EXPECT_EQ(back, settings);
    // Older versions stop after the list; the mapping comes after it.
    const std::string text = ReadFile(SettingsFilePath());
    EXPECT_LT(text.find("[Definite Parameter]"), text.find("[Ports]"));
}

TEST_F(SettingsFile, LastFolderSurvivesARoundTripAfterThePositionalPart)
{
    AppSettings settings;
    settings.DefiniteParamList = {{1, 7}};
    // A blank and characters of several bytes must come back unchanged, without quotes or escapes
    // in the file.
    settings.LastFolder = "/home/李明/参数 文件";
    ASSERT_TRUE(SaveSettings(settings));
    AppSettings back;
    LoadSettings(back);
    EXPECT_EQ(back, settings);
    const std::string text = ReadFile(SettingsFilePath());
    EXPECT_LT(text.find("[Definite Parameter]"), text.find("[Folders]"));
    EXPECT_NE(text.find("[Folders]\r\nLastUsed=/home/李明/参数 文件\r\n"), std::string::npos);

    // A folder a line cannot hold is not kept; none at all writes no section.
    for (const std::string folder : {"/tmp/a\nb", ""}) {
        settings.LastFolder = folder;
        ASSERT_TRUE(SaveSettings(settings));
        // The file of the save before had this section, so its absence shows that the old content
        // was replaced as a whole.
        EXPECT_EQ(ReadFile(SettingsFilePath()).find("[Folders]"), std::string::npos);
        AppSettings reread;
        LoadSettings(reread);
        EXPECT_EQ(reread.LastFolder, "");
    }
}

TEST_F(SettingsFile, FailedSaveLeavesTheOldFile)
{
    AppSettings settings;
    settings.ComPort = 4;
    ASSERT_TRUE(SaveSettings(settings));
    const std::string before = ReadFile(SettingsFilePath());
    // The new value differs from the saved 4, so a file that was replaced after all would not
    // match the earlier content.
    settings.ComPort = 6;
    // Fails each stage in turn, up to the rename that would put the new file in place. At every
    // one the save must return false, name the full disk and keep the old bytes.
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write,
                                 AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        InjectAtomicWriteFailure(step, ENOSPC);
        std::string error;
        EXPECT_FALSE(SaveSettings(settings, SettingsFilePath(), &error));
        EXPECT_NE(error.find("磁盘已满"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(SettingsFilePath()), before);
    }
    // Cleared before the last check, so that its failure comes from the blocked folder alone.
    InjectAtomicWriteFailure(AtomicWriteStep::None, 0);
    // No temporary file is left behind.
    EXPECT_EQ(std::system(("test $(ls -A " + m_dir + "/config | wc -l) -eq 1").c_str()), 0);
    // A folder that cannot be made (a file stands in its way) is a failure, not a crash.
    std::ofstream(m_dir + "/blocker") << "x";
    EXPECT_FALSE(SaveSettings(settings, m_dir + "/blocker/qx7inf.ini"));
}

// QX725_CONFIG_DIR, as the other cases use it, names the folder itself. XDG_CONFIG_HOME comes next
// and gets "/qx725" appended; without both it is ".config/qx725" under HOME, or under the current
// folder when HOME is unset or empty.
TEST_F(SettingsFile, ConfigFolderFollowsTheEnvironment)
{
    ::unsetenv("QX725_CONFIG_DIR");
    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(SettingsFilePath(), "/xdg/qx725/qx7inf.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    EXPECT_EQ(ConfigDirectory(), std::string(home && *home ? home : ".") + "/.config/qx725");
}

} // namespace
