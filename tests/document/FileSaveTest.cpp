/*
 * Checks WriteFileAtomically against real files, links, pipes and devices in a temporary folder. A
 * save normally writes a temporary file beside the target and renames it over the target; where
 * the file has a second name or the folder takes no new file, it writes in place. The table test
 * runs each save in a child process as an ordinary user, while the later tests save in this
 * process and can inject a failure at a chosen step. That injected failure outlives a single save,
 * so it has to be reset after use.
 */
#include "document/AtomicFile.h"
#include "document/StaleTempFiles.h"
#include "support/TempFolder.h"

#include "ChildRun.h"
#include "document/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

// The old bytes are longer on purpose: a save in place that did not cut the file would leave their
// tail behind the new ones.
const std::string kOld = "old bytes, longer than the new ones\n";
const std::string kNew = "new bytes\n";

// The mode is set by chmod afterwards because the umask would take bits away from a mode given at
// creation.
void WriteFile(const std::string &path, const std::string &bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

// Uses lstat, so for a symbolic link it describes the link itself and not the file it leads to.
// The checks that a link is still a link rest on this.
struct stat StatOf(const std::string &path)
{
    struct stat st
    {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// What a link names; empty when the path is no link (any more).
std::string LinkText(const std::string &path)
{
    // The error_code form does not throw when the path is no link; it returns an empty path.
    std::error_code error;
    return fs::read_symlink(path, error).string();
}

mode_t ModeOf(const std::string &path)
{
    // The mask keeps set-user-ID, set-group-ID and the sticky bit besides the nine permission
    // bits, so a lost set-group-ID is noticed.
    return StatOf(path).st_mode & 07777;
}

// Looks at this folder alone, not at its subfolders, so callers pass the folder where the target
// really lies.
bool HasTemporary(const std::string &folder)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(kTempFilePrefix))
            return true;
    }
    return false;
}

class FileSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = m_folder.Path();
        ::chmod(m_dir.c_str(), 0755);
    }
    // Resets the injected failure even when an ASSERT left the test early; otherwise the next save
    // in this process would fail too.
    void TearDown() override { InjectAtomicWriteFailure(AtomicWriteStep::None, 0); }

    // What a save run by an ordinary user makes of `path`; the folder is given to that user.
    ChildResult SaveAsUser(const std::string &path)
    {
        // Root passes the permission checks that the cases are about, so the files are handed to
        // an ordinary user first. lchown changes a link itself and leaves its target alone.
        if (RunsAsRoot()) {
            ::lchown(m_dir.c_str(), kUnprivilegedUser, kUnprivilegedUser);
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(m_dir))
                ::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser);
        }
        // The exit code carries the result, 0 for saved and 1 for refused, and the message comes
        // back as the child's text.
        return RunInChild(
            [&](std::string &error) { return WriteFileAtomically(path, kNew, &error) ? 0 : 1; },
            true);
    }

    TempFolder m_folder{"qx725-save"};
    std::string m_dir;
};

// One kind of path with the expected outcome. setUp runs in the parent before the files change
// owner, and check runs there after the child has ended; check may be empty.
struct SaveCase
{
    const char *what;
    // Makes what stands at the path in the folder; gives the path to save to.
    std::function<std::string(const std::string &dir)> setUp;
    bool saved;
    const char *errorHolds; // a part of the message of a refused save
    // What must hold afterwards, beyond the bytes of a saved file.
    std::function<void(const std::string &dir, const std::string &path)> check;
};

TEST_F(FileSave, EveryKindOfPathIsSavedThroughOrRefused)
{
    int pipeEnds[2] = {-1, -1};
    // The pipe is opened before the child starts, so the child inherits it and /proc/self/fd/N
    // names the same pipe there.
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The umask can only be read by setting it, hence the change to 0 and back. A new file should
    // get 0666 without these bits: with 022 that is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const SaveCase cases[] = {
        {"no file yet", [](const std::string &d) { return d + "/new.qx7"; }, true, "",
         [&](const std::string &, const std::string &p) {
             EXPECT_EQ(ModeOf(p), 0666 & ~mask);
         }},
        {"a 0600 file",
         [](const std::string &d) {
             WriteFile(d + "/private.qx7", kOld, 0600);
             return d + "/private.qx7";
         },
         true, "",
         [](const std::string &, const std::string &p) {
             EXPECT_EQ(ModeOf(p), 0600u);
         }},
        {"a 0444 file",
         [](const std::string &d) {
             WriteFile(d + "/locked.qx7", kOld, 0444);
             return d + "/locked.qx7";
         },
         false, "没有写入该文件或文件夹的权限",
         [](const std::string &, const std::string &p) {
             // A rename would succeed here, since it needs write permission for the folder and not
             // for the file. The save must therefore look at the file's own mode to refuse.
             EXPECT_EQ(ReadBytes(p), kOld);
             EXPECT_EQ(ModeOf(p), 0444u);
         }},
        {"a symbolic link to a 0600 file",
         [](const std::string &d) {
             WriteFile(d + "/target.qx7", kOld, 0600);
             fs::create_symlink("target.qx7", d + "/link.qx7");
             return d + "/link.qx7";
         },
         true, "",
         [](const std::string &d, const std::string &p) {
             EXPECT_TRUE(S_ISLNK(StatOf(p).st_mode));
             // The link keeps its text and the bytes arrive in its target. Renaming over the link
             // would leave a regular file in its place and the target unchanged.
             EXPECT_EQ(LinkText(p), "target.qx7");
             EXPECT_EQ(ReadBytes(d + "/target.qx7"), kNew);
             EXPECT_EQ(ModeOf(d + "/target.qx7"), 0600u);
         }},
        {"a chain of relative links into another folder",
         [](const std::string &d) {
             fs::create_directory(d + "/sub");
             WriteFile(d + "/sub/file.qx7", kOld);
             // Each relative link is resolved from the folder that holds it: first leads to
             // second, and second to sub/file.qx7. The temporary file belongs in sub, beside the
             // real target, so that is where leftovers are looked for.
             fs::create_symlink("sub/file.qx7", d + "/second");
             fs::create_symlink("second", d + "/first");
             return d + "/first";
         },
         true, "",
         [](const std::string &d, const std::string &p) {
             EXPECT_EQ(LinkText(p), "second");
             EXPECT_EQ(LinkText(d + "/second"), "sub/file.qx7");
             EXPECT_EQ(ReadBytes(d + "/sub/file.qx7"), kNew);
             EXPECT_FALSE(HasTemporary(d + "/sub"));
         }},
        {"a dangling symbolic link",
         [](const std::string &d) {
             fs::create_symlink("elsewhere.qx7", d + "/dangling.qx7");
             return d + "/dangling.qx7";
         },
         false, "does not exist",
         [](const std::string &d, const std::string &p) {
             EXPECT_TRUE(S_ISLNK(StatOf(p).st_mode));
             EXPECT_FALSE(fs::exists(d + "/elsewhere.qx7"));
         }},
        {"a file with two names",
         [](const std::string &d) {
             WriteFile(d + "/one.qx7", kOld, 0640);
             fs::create_hard_link(d + "/one.qx7", d + "/two.qx7");
             return d + "/two.qx7";
         },
         true, "",
         [](const std::string &d, const std::string &p) {
             // Both names must show the new bytes and still share one inode. A rename would give
             // two.qx7 a new inode and leave the old bytes under one.qx7.
             EXPECT_EQ(ReadBytes(d + "/one.qx7"), kNew);
             EXPECT_EQ(StatOf(p).st_nlink, 2u);
             EXPECT_EQ(StatOf(p).st_ino, StatOf(d + "/one.qx7").st_ino);
             EXPECT_EQ(ModeOf(p), 0640u);
         }},
        {"a device node",
         [](const std::string &d) {
             // The node of /dev/null; made where only root may make one.
             if (::mknod((d + "/node").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
                 ::mkfifo((d + "/node").c_str(), 0666);
             return d + "/node";
         },
         false, "not a regular file",
         [](const std::string &, const std::string &p) {
             EXPECT_FALSE(S_ISREG(StatOf(p).st_mode));
         }},
        {"/dev/full", [](const std::string &) { return std::string("/dev/full"); }, false,
         "/dev/full is a character device",
         [](const std::string &, const std::string &p) {
             EXPECT_TRUE(S_ISCHR(StatOf(p).st_mode));
         }},
        {"a pipe through /proc/self/fd",
         [&](const std::string &) { return "/proc/self/fd/" + std::to_string(pipeEnds[1]); }, false,
         "is a FIFO", nullptr},
        {"a FIFO",
         [](const std::string &d) {
             ::mkfifo((d + "/fifo").c_str(), 0666);
             // A plain open of a FIFO for writing waits for a reader, and none exists here, so the
             // type has to be known before such an open.
             return d + "/fifo";
         },
         false, "is a FIFO",
         [](const std::string &, const std::string &p) {
             EXPECT_TRUE(S_ISFIFO(StatOf(p).st_mode));
         }},
        {"a folder",
         [](const std::string &d) {
             fs::create_directory(d + "/folder");
             return d + "/folder";
         },
         false, "is a folder", nullptr},
        {"a writable file in a folder that takes no new file",
         [](const std::string &d) {
             // With mode 0555 no temporary file can be made in the folder, but the file itself can
             // be written, so the save falls back to writing in place.
             fs::create_directory(d + "/closed");
             WriteFile(d + "/closed/file.qx7", kOld, 0600);
             ::chmod((d + "/closed").c_str(), 0555);
             return d + "/closed/file.qx7";
         },
         true, "",
         [](const std::string &d, const std::string &p) {
             EXPECT_EQ(ModeOf(p), 0600u);
             EXPECT_FALSE(HasTemporary(d + "/closed"));
         }},
        {"a new file in a folder that takes no new file",
         [](const std::string &d) {
             fs::create_directory(d + "/shut");
             ::chmod((d + "/shut").c_str(), 0555);
             return d + "/shut/file.qx7";
         },
         false, "没有写入该文件或文件夹的权限",
         [](const std::string &, const std::string &p) {
             EXPECT_FALSE(fs::exists(p));
         }},
    };
    int number = 0;
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a numbered folder of its own, so names and closed folders of one case do
        // not affect the next.
        const std::string dir = m_dir + "/" + std::to_string(++number);
        fs::create_directory(dir);
        const std::string path = c.setUp(dir);
        const ChildResult result = SaveAsUser(path);
        // Exit code 99 is a problem of the test setup and not a refused save, so it ends the test
        // instead of counting as the expected 1.
        ASSERT_NE(result.exitCode, 99) << "cannot become an ordinary user";
        EXPECT_EQ(result.exitCode, c.saved ? 0 : 1) << result.text;
        if (c.saved) {
            EXPECT_EQ(ReadBytes(path), kNew);
        } else {
            EXPECT_NE(result.text.find(c.errorHolds), std::string::npos) << result.text;
        }
        // The paths under /dev and /proc are left out here; their cases check just the words given
        // in the table.
        if (!c.saved && path.starts_with(m_dir)) {
            EXPECT_NE(result.text.find(path), std::string::npos) << "names the path";
        }
        if (c.check)
            c.check(dir, path);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(FileSave, RootKeepsTheOwnerAndTheMode)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string path = m_dir + "/theirs.qx7";
    WriteFile(path, kOld, 02640);
    // chown takes plain numbers, so these ids need no account on the machine. They differ from
    // each other so that a mix-up of owner and group shows.
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0); // the change of owner cleared set-group-ID
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, kNew, &error)) << error;
    // A file that root creates belongs to root, so these ids survive the replacement only if the
    // save copies them from the old file.
    EXPECT_EQ(StatOf(path).st_uid, 1234u);
    EXPECT_EQ(StatOf(path).st_gid, 5678u);
    EXPECT_EQ(ModeOf(path), 02640u);
}

// A failed save says so; where a temporary file was made the old file and the link to it stay
// whole, and in place the message says the file is incomplete.
TEST_F(FileSave, AFailedSaveIsToldAndDamagesNothingItNeedNot)
{
    // Two targets take the two ways of saving: target.qx7 has a second name and is written in
    // place, single.qx7 has one name and is replaced by rename. Both are saved through a symbolic
    // link.
    WriteFile(m_dir + "/target.qx7", kOld, 0600);
    fs::create_symlink("target.qx7", m_dir + "/link.qx7");
    fs::create_hard_link(m_dir + "/target.qx7", m_dir + "/other-name.qx7");
    WriteFile(m_dir + "/single.qx7", kOld, 0600);
    fs::create_symlink("single.qx7", m_dir + "/single-link.qx7");
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write,
                                 AtomicWriteStep::Sync, AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The failure stays set for both saves below, so each step is tried on both ways of
        // saving.
        InjectAtomicWriteFailure(step, ENOSPC);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(m_dir + "/single-link.qx7", kNew, &error));
        EXPECT_NE(error.find("磁盘已满"), std::string::npos) << error;
        // Whatever step fails, the rename has not happened, so the old bytes are whole and the
        // temporary file must have been removed.
        EXPECT_EQ(ReadBytes(m_dir + "/single.qx7"), kOld);
        EXPECT_TRUE(S_ISLNK(StatOf(m_dir + "/single-link.qx7").st_mode));
        EXPECT_FALSE(HasTemporary(m_dir));

        // Two names share the file: written in place, so only the failure can be told.
        error.clear();
        const bool saved = WriteFileAtomically(m_dir + "/link.qx7", kNew, &error);
        // Saving in place never reaches these two steps, so the failure set for them has no effect
        // and the save succeeds.
        if (step == AtomicWriteStep::Create || step == AtomicWriteStep::Rename) {
            EXPECT_TRUE(saved) << "a save in place makes and renames no file";
        } else {
            EXPECT_FALSE(saved);
            EXPECT_NE(error.find("磁盘已满"), std::string::npos) << error;
        }
        if (step == AtomicWriteStep::Write) {
            EXPECT_EQ(ReadBytes(m_dir + "/target.qx7"), kOld) << "nothing was written yet";
        }
        // By the time of the sync the old bytes have already been overwritten, so the message has
        // to warn that the file may be incomplete.
        if (step == AtomicWriteStep::Sync) {
            EXPECT_NE(error.find("可能不完整"), std::string::npos) << error;
        }
        EXPECT_EQ(StatOf(m_dir + "/target.qx7").st_nlink, 2u);
        // Restores the starting state for the next step, because a save in place may have changed
        // the target. Writing through the existing file keeps its inode and so its second name.
        InjectAtomicWriteFailure(AtomicWriteStep::None, 0);
        WriteFile(m_dir + "/target.qx7", kOld, 0600);
    }
}

TEST_F(FileSave, StaleTemporariesOfOursBesideTheTargetGo)
{
    fs::create_directory(m_dir + "/other");
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    const auto make = [&](const std::string &name, bool old) {
        std::string path = m_dir + "/" + name;
        WriteFile(path, "left by a killed save", 0600);
        if (old) {
            const utimbuf times{hourAgo, hourAgo};
            ::utime(path.c_str(), &times);
        }
        return path;
    };
    // A temporary name is the prefix followed by six characters. Apart from the stale one, each
    // file misses one condition for removal: age, name, prefix, lock or folder.
    const std::string stale = make(".qx725-Ab3xYz", true);
    const std::string fresh = make(".qx725-Fresh1", false);
    const std::string notOurName = make(".qx725-toolongname", true);
    const std::string otherName = make(".other-Ab3xYz", true);
    const std::string held = make(".qx725-Held01", true);
    const std::string elsewhere = make("other/.qx725-Away01", true);
    // The lock belongs to this open descriptor and is lost when it is closed, so it stays open
    // until after the checks. flock also conflicts with a separate open in the same process, which
    // lets the test play the other save.
    const int lock = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0); // a save still writing it
    std::string otherUser;
    // Root could delete another user's file, so this one survives only if the cleanup compares
    // owners. An ordinary user cannot give a file away, hence the condition.
    if (RunsAsRoot()) {
        otherUser = make(".qx725-Them01", true);
        ASSERT_EQ(::chown(otherUser.c_str(), 1234, 1234), 0);
    }

    std::string error;
    // The cleanup is not called directly: an ordinary save into the folder has to trigger it.
    ASSERT_TRUE(WriteFileAtomically(m_dir + "/file.qx7", kNew, &error)) << error;
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string &kept : {fresh, notOurName, otherName, held, elsewhere}) {
        EXPECT_TRUE(fs::exists(kept)) << kept;
    }
    if (!otherUser.empty()) {
        EXPECT_TRUE(fs::exists(otherUser));
    }
    ::close(lock);
}

} // namespace
