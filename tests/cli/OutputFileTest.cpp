// Where qx725ctl writes a file: through links, never in place of a device or a FIFO, "-" for
// standard output, never over one of its own inputs.
#include "cli/SimCtlFixture.h"
#include "document/DocumentFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

class OutputFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = m_temp.Path();
        fs::create_directory(m_dir + "/config");
        ASSERT_EQ(Ctl("new --model 3 -o a.qx7").exitCode, 0);
        ASSERT_EQ(Ctl("new --model 5 -o b.qx7").exitCode, 0);
    }

    // Runs in the test's folder; `redirect` replaces the capture of standard output.
    CtlResult Ctl(const std::string &arguments, const std::string &redirect = "") const
    {
        const std::string err = m_dir + "/stderr.txt";
        const ProgramResult run
            = RunProgram("cd '" + m_dir + "' && QX725_CONFIG_DIR='" + m_dir + "/config' timeout 60 "
                         + QX_CTL_PROGRAM + " " + arguments + " " + redirect + " 2>'" + err + "'");
        return {run.output, ReadBytes(err), run.exitCode};
    }
    std::string Path(const std::string &name) const { return m_dir + "/" + name; }

    TempFolder m_temp{"qx725-output"};
    std::string m_dir;
};

TEST_F(OutputFile, WhatIsNotARegularFileIsRefusedByName)
{
    // The node of /dev/null, made here; a FIFO where no node may be made.
    if (::mknod(Path("node").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        ASSERT_EQ(::mkfifo(Path("node").c_str(), 0666), 0);
    }
    ::mkfifo(Path("fifo").c_str(), 0666);
    fs::create_symlink("missing.qx7", Path("dangling.qx7"));
    const struct
    {
        const char *command;
        const char *named; // in the message
    } cases[] = {
        {"new -o node", "node is a "},
        {"new -o fifo", "fifo is a FIFO"},
        {"new -o dangling.qx7", "which does not exist"},
        {"compare a.qx7 b.qx7 -o node", "node is a "},
        {"pdf a.qx7 node", "node is a "},
        {"pdf a.qx7 /dev/full", "/dev/full is a character device"},
        {"new -o /proc/self/fd/1", "/proc/self/fd/1 is a FIFO"}, // standard output is a pipe
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const CtlResult run = Ctl(c.command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "refused before any work";
    }
    struct stat st
    {};
    ASSERT_EQ(::lstat(Path("node").c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode));
    EXPECT_FALSE(fs::exists(Path("missing.qx7")));
}

TEST_F(OutputFile, LinksAreWrittenThroughAndModesKept)
{
    ::chmod(Path("a.qx7").c_str(), 0600);
    fs::create_symlink("a.qx7", Path("link.qx7"));
    fs::create_hard_link(Path("b.qx7"), Path("b-too.qx7"));
    const std::string before = ReadBytes(Path("a.qx7"));
    ASSERT_EQ(Ctl("new --model 7 -o link.qx7").exitCode, 0);
    ASSERT_EQ(Ctl("new --model 7 -o b-too.qx7").exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(Path("link.qx7")));
    EXPECT_NE(ReadBytes(Path("a.qx7")), before);
    EXPECT_EQ(fs::status(Path("a.qx7")).permissions(), fs::perms(0600));
    EXPECT_EQ(ReadBytes(Path("b.qx7")), ReadBytes(Path("a.qx7")));
    EXPECT_EQ(fs::hard_link_count(Path("b.qx7")), 2u);

    std::ofstream(Path("old.pdf")) << "an old PDF";
    ::chmod(Path("old.pdf").c_str(), 0600);
    fs::create_symlink("old.pdf", Path("pdf-link.pdf"));
    ASSERT_EQ(Ctl("pdf a.qx7 pdf-link.pdf").exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("old.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(fs::status(Path("old.pdf")).permissions(), fs::perms(0600));
    EXPECT_TRUE(fs::is_symlink(Path("pdf-link.pdf")));
}

TEST_F(OutputFile, AnOutputThatIsAnInputIsRefused)
{
    fs::create_symlink("a.qx7", Path("link.qx7"));
    fs::create_hard_link(Path("b.qx7"), Path("b-too.qx7"));
    const std::string a = ReadBytes(Path("a.qx7"));
    const std::string b = ReadBytes(Path("b.qx7"));
    for (const char *command : {"pdf a.qx7 a.qx7", "pdf a.qx7 link.qx7", "pdf link.qx7 ./a.qx7",
                                "compare a.qx7 b.qx7 -o a.qx7", "compare a.qx7 b.qx7 -o b-too.qx7",
                                "compare --defaults --model 3 --freq 50 a.qx7 b.qx7 -o link.qx7"}) {
        SCOPED_TRACE(command);
        const CtlResult run = Ctl(command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("is the input"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(Path("a.qx7")), a);
    EXPECT_EQ(ReadBytes(Path("b.qx7")), b);
}

TEST_F(OutputFile, DashIsStandardOutput)
{
    const CtlResult made = Ctl("new --model 3 -o -");
    EXPECT_EQ(made.exitCode, 0);
    EXPECT_EQ(made.out, ReadBytes(Path("a.qx7")));
    EXPECT_FALSE(fs::exists(Path("-")));

    const CtlResult pdf = Ctl("pdf a.qx7 -");
    EXPECT_EQ(pdf.exitCode, 0);
    EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);

    // The compare file alone on standard output; its list of rows goes to standard error.
    const CtlResult compare = Ctl("compare a.qx7 b.qx7 -o -");
    EXPECT_EQ(compare.exitCode, 1);
    EXPECT_EQ(compare.out.rfind(" QX725 Ver:1.2.060623\nCompare\n", 0), 0u);
    EXPECT_NE(compare.err.find("F00"), std::string::npos) << compare.err;

    // A failed write of standard output is a failed save.
    for (const char *command : {"new -o -", "pdf a.qx7 -", "compare a.qx7 b.qx7 -o -"}) {
        SCOPED_TRACE(command);
        const CtlResult full = Ctl(command, ">/dev/full");
        EXPECT_EQ(full.exitCode, 2);
        EXPECT_NE(full.err.find("cannot write standard output: No space left"), std::string::npos)
            << full.err;
    }
}

// The settings file is read by every line command: what is no regular file is no settings file
// and gets one warning, and nothing hangs or fills the memory on the way.
TEST_F(OutputFile, SettingsThatAreNoRegularFileAreWarnedOfOnce)
{
    const std::string settings = Path("config/qx7inf.ini");
    for (const char *kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        fs::remove(settings);
        if (std::string(kind) == "fifo")
            ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/zero", settings);
        const CtlResult run = Ctl("scan --port '" + Path("no-port") + "'");
        EXPECT_EQ(run.exitCode, 1) << "ends as without a port, not by the time-out";
        const std::string warning = "settings file " + settings + " not read";
        const auto first = run.err.find(warning);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << run.err;
    }
}

// The read's report goes to standard error then, so that the file stands alone.
class ReadOutput : public SimCtlFixture
{};

TEST_F(ReadOutput, DashPutsTheFileAloneOnStandardOutput)
{
    StartLine({Drive(1)});
    const CtlResult read = Ctl("read --stations 1 -o -");
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out.size(), 1803u);
    EXPECT_EQ(read.out.rfind(" QX725 Ver:1.2.060623\nParameter\n", 0), 0u);
    EXPECT_NE(read.err.find("station 1 -> -"), std::string::npos) << read.err;
    EXPECT_FALSE(fs::exists("-")) << "the command runs in this folder";
}

} // namespace
