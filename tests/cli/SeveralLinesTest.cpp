/*
 * Drives one command over two simulated lines at once and checks the folders, reports and exit
 * codes that come of it. SetUp starts stations 1 and 2 on the fixture's own line and station 3 on
 * a second one, then joins both port options into one string. The tests hand that string to Run,
 * since Ctl would add a --port of its own. FolderOf turns a port back into the folder in which its
 * line's files are expected.
 */
#include "cli/SimCtlFixture.h"

#include <filesystem>

// qx725ctl line with --port more than once: every line in a folder of its own, worked at the
// same time, each line's report whole and named by its port.

namespace {

class SeveralLinesTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        // Must come before any use of File or Run: it sets m_folder, from which both build their
        // paths.
        SimCtlFixture::SetUp();
        StartLine({Drive(1), Drive(2)});
        SimLineConfig config;
        config.drives = {Drive(3)};
        config.tcpPort = 0; // the second line through a (simulated) serial server
        m_second = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_second->Start(&error)) << error;
        // The leading blank lets a test append the options straight to its other words.
        m_ports = " --port " + m_line->SlavePath() + " --port " + m_second->SlavePath();
    }

    std::string FolderOf(const std::string &port) const
    {
        const std::string pts = "/dev/pts/";
        if (port.starts_with(pts))
            return File("lines/pts_" + port.substr(pts.size()));
        return File("lines/tcp_127.0.0.1_" + port.substr(port.rfind(':') + 1));
    }

    std::unique_ptr<SimulatedLine> m_second;
    std::string m_ports;
};

TEST_F(SeveralLinesTest, BackupAndVerifyWorkEveryLineInAFolderOfItsOwn)
{
    const CtlResult backup = Run("line backup -o '" + File("lines") + "' --stations 1-3" + m_ports);
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    const std::string first = FolderOf(m_line->SlavePath());
    const std::string second = FolderOf(m_second->SlavePath());
    EXPECT_TRUE(std::filesystem::exists(first + "/S001.qx7"));
    EXPECT_TRUE(std::filesystem::exists(first + "/S002.qx7"));
    // Both lines are asked for stations 1-3, so a station that is absent from one line leaves no
    // file there and does not make the backup fail.
    EXPECT_FALSE(std::filesystem::exists(first + "/S003.qx7"));
    EXPECT_TRUE(std::filesystem::exists(second + "/S003.qx7"));
    EXPECT_FALSE(std::filesystem::exists(second + "/S001.qx7"));
    // Each report stands whole under its line's name, in the order of the options.
    const std::size_t one = backup.out.find("== " + m_line->SlavePath() + "\n");
    const std::size_t two = backup.out.find("== " + m_second->SlavePath() + "\n");
    // These must stop the test: substr throws when it is given npos as its start.
    ASSERT_NE(one, std::string::npos) << backup.out;
    ASSERT_NE(two, std::string::npos) << backup.out;
    EXPECT_LT(one, two);
    EXPECT_NE(backup.out.substr(one, two - one).find("002"), std::string::npos);
    EXPECT_NE(backup.out.substr(two).find("003"), std::string::npos);

    const CtlResult verify = Run("line verify '" + File("lines") + "' --stations 1-3" + m_ports);
    EXPECT_EQ(verify.exitCode, 0) << verify.err << verify.out;
}

TEST_F(SeveralLinesTest, ALineThatCannotBeReachedFailsAloneAndTheOthersAreDone)
{
    // The bad port stands first, so the files found below show that its failure did not stop the
    // lines after it.
    const CtlResult backup = Run("line backup -o '" + File("lines") + "' --stations 1-3"
                                 + " --port /dev/qx725-no-such-adapter" + m_ports);
    EXPECT_EQ(backup.exitCode, 1);
    EXPECT_NE(backup.err.find("/dev/qx725-no-such-adapter"), std::string::npos) << backup.err;
    EXPECT_TRUE(std::filesystem::exists(FolderOf(m_line->SlavePath()) + "/S002.qx7"));
    EXPECT_TRUE(std::filesystem::exists(FolderOf(m_second->SlavePath()) + "/S003.qx7"));
}

TEST_F(SeveralLinesTest, OptionsForOneLineOnlyAreRefused)
{
    // Two ports with one --csv file, the same port twice, and a --port without its value: each
    // exits with 2, not the 1 of a line that failed.
    for (const std::string &bad :
         {"line verify '" + File("lines") + "' --csv '" + File("x.csv") + "'" + m_ports,
          "line backup -o '" + File("lines") + "' --port COM2 --port COM2",
          "line backup -o '" + File("lines") + "' --port"}) {
        const CtlResult refused = Run(bad);
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_TRUE(m_line->Requests().empty()) << bad;
    }
}

} // namespace
