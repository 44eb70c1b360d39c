#include "cli/SimCtlFixture.h"

#include <sys/stat.h>

// A file read by name that is not a plain file of a sane size (a FIFO nobody writes, a link to
// an endless device, a huge file) is refused at once with a message naming it. Each command runs
// under `timeout`, so a reader that blocks or keeps reading fails the test instead of hanging it.

namespace {

constexpr int kTimedOut = 124;

class BoundedReadTest : public SimCtlFixture
{};

TEST_F(BoundedReadTest, AFileThatIsNoPlainFileOfASaneSizeIsRefusedAtOnce)
{
    StartLine({Drive(2)});
    const std::string folder = File("line");
    const CtlResult backup = Ctl("line backup -o '" + folder + "' --stations 1-3");
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    const std::string station = folder + "/S002.qx7";
    ASSERT_TRUE(std::filesystem::is_regular_file(station));
    const std::string kept = File("kept.qx7");
    std::filesystem::copy_file(station, kept);

    using Make = void (*)(const std::string &);
    const struct
    {
        const char *kind;
        Make make;
        const char *why;
    } kinds[] = {
        {"FIFO", [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "不是普通文件"},
        {"link to /dev/zero",
         [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); },
         "不是普通文件"},
        {"file over 1 MiB",
         [](const std::string &p) {
             std::ofstream(p, std::ios::binary) << std::string(1024 * 1024 + 1, '{');
         },
         "大于 1 MiB"},
    };
    const std::string manifest = folder + "/line.json";
    const std::string other = File("other.qx7");
    std::filesystem::copy_file(station, other);
    const struct
    {
        std::string path; // what is replaced
        std::string command;
        bool onLine;
    } reads[] = {
        {manifest, "line verify '" + folder + "' --stations 1-3", true},
        {manifest, "line restore '" + folder + "'", true},
        {station, "line verify '" + folder + "' --stations 1-3", true},
        {kept, "show '" + kept + "'", false},
        {kept, "compare '" + other + "' '" + kept + "'", false},
    };
    for (const auto &read : reads) {
        for (const auto &kind : kinds) {
            SCOPED_TRACE(read.command + " with " + read.path + " a " + kind.kind);
            const std::string original = read.path + ".orig";
            std::filesystem::rename(read.path, original);
            kind.make(read.path);
            const CtlResult run = read.onLine ? Ctl(read.command, "", "timeout 20")
                                              : Run(read.command, "timeout 20");
            EXPECT_NE(run.exitCode, kTimedOut);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find(read.path + ": "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(kind.why), std::string::npos) << run.err;
            std::filesystem::remove(read.path);
            std::filesystem::rename(original, read.path);
        }
    }
}

} // namespace
