// The journal shared by programs: another process writing at once, one killed while it writes,
// and a user whom the folder does not let write.
#include "journal/JournalFixture.h"

#include "journal/JournalOutcome.h"
#include "journal/JournalPlace.h"
#include "support/ChildRun.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

using JournalProcessesTest = JournalFixture;

// Writes `count` rows of station `station`, each begun and finished, from a journal of its own;
// 0 when every one was written.
int WriteRows(const std::string &path, int station, int count)
{
    CJournal journal;
    if (!journal.Open(path))
        return 1;
    for (int i = 0; i < count; ++i) {
        JournalRow row;
        row.program = "qx725";
        row.port = "/dev/ttyUSB0";
        row.station = station;
        row.code = "F01";
        row.after = std::to_string(i);
        std::vector<std::int64_t> ids;
        if (!journal.Begin({row}, ids) || !journal.Finish(ids.front(), "confirmed"))
            return 2;
    }
    return 0;
}

// A child process, forked before any journal is open here, that waits for `go` and then runs
// `body`; its exit code or -1.
class Child
{
public:
    template<typename Body>
    explicit Child(Body body)
    {
        if (::pipe(m_go) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::alarm(60);
            char c = 0;
            ::close(m_go[1]);
            const bool go = ::read(m_go[0], &c, 1) == 1;
            ::_exit(go ? body() : 98);
        }
        ::close(m_go[0]);
    }
    ~Child()
    {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool Started() const { return m_pid > 0; }
    void Go() { ASSERT_EQ(::write(m_go[1], "g", 1), 1); }
    void Kill() { ::kill(m_pid, SIGKILL); }
    int Wait()
    {
        int status = 0;
        m_waited = true;
        if (::waitpid(m_pid, &status, 0) != m_pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    int m_go[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_waited = false;
};

TEST_F(JournalProcessesTest, AnotherProcessWritingAtOnceSharesTheJournal)
{
    constexpr int kRowsEach = 150;
    const std::string path = JournalFile();
    Child other([&] { return WriteRows(path, 2, kRowsEach); });
    ASSERT_TRUE(other.Started());
    other.Go();
    EXPECT_EQ(WriteRows(path, 1, kRowsEach), 0);
    EXPECT_EQ(other.Wait(), 0);

    CJournal journal;
    ASSERT_TRUE(journal.Open(path));
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Query({}, rows));
    ASSERT_EQ(rows.size(), 2u * kRowsEach);
    std::set<std::int64_t> ids;
    int perStation[3] = {};
    for (const JournalRow &row : rows) {
        ids.insert(row.id);
        ++perStation[row.station];
        EXPECT_EQ(row.outcome, kOutcomeConfirmed);
    }
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(perStation[1], kRowsEach);
    EXPECT_EQ(perStation[2], kRowsEach);
}

// Two programs whose first write comes at the same moment both make the journal: neither is
// turned away while the other switches the new file to its log.
TEST_F(JournalProcessesTest, TwoProgramsOpeningANewJournalAtOnceBothGetIt)
{
    for (int round = 0; round < 20; ++round) {
        const std::string path = m_folder.File("new" + std::to_string(round) + ".sqlite3");
        Child other([&] {
            CJournal journal;
            return journal.Open(path) ? 0 : 1;
        });
        ASSERT_TRUE(other.Started());
        other.Go();
        CJournal journal;
        EXPECT_TRUE(journal.Open(path)) << journal.Error();
        EXPECT_EQ(other.Wait(), 0) << "round " << round;
    }
}

TEST_F(JournalProcessesTest, AKilledWriterLeavesAWholeDatabase)
{
    const std::string path = JournalFile();
    Child writer([&] { return WriteRows(path, 1, 1000000); });
    ASSERT_TRUE(writer.Started());
    writer.Go();
    // Killed in the middle of its work, once it has written a good number of rows.
    CJournal journal;
    std::vector<JournalRow> rows;
    for (int tries = 0; tries < 3000 && rows.size() < 100; ++tries) {
        ::usleep(10000);
        if (!journal.IsOpen() && std::filesystem::exists(path)) {
            ASSERT_TRUE(journal.Open(path)) << journal.Error();
        }
        if (journal.IsOpen()) {
            ASSERT_TRUE(journal.Query({}, rows)) << journal.Error();
        }
    }
    ASSERT_GE(rows.size(), 100u);
    writer.Kill();
    EXPECT_EQ(writer.Wait(), -1);

    EXPECT_EQ(Scalar(path, "PRAGMA integrity_check"), "ok");
    ASSERT_TRUE(journal.Query({}, rows));
    int pending = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Written in order, one at a time: every row but the last was finished.
        EXPECT_EQ(rows[i].after, std::to_string(i));
        pending += rows[i].outcome == kOutcomePending;
        if (i + 1 < rows.size()) {
            EXPECT_EQ(rows[i].outcome, kOutcomeConfirmed) << i;
        }
    }
    EXPECT_LE(pending, 1);
    // And the journal goes on.
    EXPECT_EQ(WriteRows(path, 2, 1), 0);
}

TEST_F(JournalProcessesTest, ADiskThatTakesNoMoreRefusesTheRowsAndLeavesTheJournalWhole)
{
    const std::string path = JournalFile();
    ASSERT_EQ(WriteRows(path, 1, 3), 0);
    // A disk that takes no more, as the child's file size limit plays it (the write stops short,
    // then fails): the second row does not fit, and the first goes with it.
    const ChildResult refused = RunInChild(
        [&](std::string &text) {
            CJournal journal;
            if (!journal.Open(path))
                return 1;
            ::signal(SIGXFSZ, SIG_IGN);
            constexpr rlim_t kLargest = rlim_t{64} * 1024;
            const rlimit limit{kLargest, kLargest};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            JournalRow small;
            small.code = "F01";
            small.after = "5";
            JournalRow large = small;
            large.after = std::string(std::size_t{256} * 1024, '5');
            std::vector<std::int64_t> ids;
            if (journal.Begin({small, large}, ids))
                return 3;
            text = journal.Error();
            return 0;
        },
        false);
    EXPECT_EQ(refused.exitCode, 0) << refused.text;
    EXPECT_THAT(refused.text, HasSubstr("修改记录 " + path + " 无法写入"));

    EXPECT_EQ(Scalar(path, "PRAGMA integrity_check"), "ok");
    CJournal journal;
    ASSERT_TRUE(journal.Open(path)) << journal.Error();
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Query({}, rows));
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(JournalProcessesTest, AFolderTheUserCannotWriteRefusesTheJournal)
{
    namespace fs = std::filesystem;
    // The user of the child must reach the folder, but not write in it.
    fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::group_exec
                                         | fs::perms::others_exec | fs::perms::group_read
                                         | fs::perms::others_read);
    fs::create_directory(m_folder.File("locked"));
    fs::permissions(m_folder.File("locked"), fs::perms::owner_read | fs::perms::owner_exec
                                                 | fs::perms::group_read | fs::perms::group_exec
                                                 | fs::perms::others_read | fs::perms::others_exec);
    const std::string cases[]
        = {m_folder.File("locked/journal.sqlite3"), m_folder.File("locked/qx725/journal.sqlite3")};
    for (const std::string &path : cases) {
        const ChildResult result = RunInChild(
            [&](std::string &text) {
                CJournal journal;
                std::vector<std::int64_t> ids;
                JournalRow row;
                row.code = "F01";
                const bool opened = journal.Open(path);
                if (opened && journal.Begin({row}, ids))
                    return 1;
                text = journal.Error();
                return 0;
            },
            true);
        EXPECT_EQ(result.exitCode, 0) << path;
        EXPECT_THAT(result.text, HasSubstr("修改记录 " + path));
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(JournalProcessesTest, TheUserIsTheRealUsersLoginName)
{
    if (!RunsAsRoot())
        GTEST_SKIP() << "changing the user needs root";
    const ChildResult result = RunInChild(
        [](std::string &text) {
            text = JournalUser();
            return 0;
        },
        true);
    EXPECT_EQ(result.text, "nobody");
}

} // namespace
