/*
 * Runs CJournal on real SQLite files in the fixture's folder. Rows enter through Begin as pending,
 * Finish settles them by id, and Row, Query and NewestWrite read them back. The later tests put
 * the journal in trouble: two writers at once, a newer layout, a lock held by another connection,
 * and paths where no journal can be made. There a refused call must return false, explain itself
 * through Error() and leave nothing half written.
 */
#include "journal/JournalFixture.h"

#include "journal/JournalOutcome.h"
#include "journal/JournalPlace.h"
#include "journal/JournalSchema.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

using ::testing::HasSubstr;

namespace {

using JournalTest = JournalFixture;

TEST_F(JournalTest, RowsComeBackAsWrittenAndStartPending)
{
    CJournal journal;
    ASSERT_TRUE(journal.Open(JournalFile())) << journal.Error();
    JournalRow given = Write(12, "F01", "45.50", "tcp://10.0.0.7:4001");
    // Quotes, a comma, Chinese text and a line break must all come back unchanged, which holds
    // only if the text is stored as data and not pasted into the SQL.
    given.before = "say \"hi\", 频率\nnext";
    given.outcome = "confirmed"; // the journal decides: a new row is pending
    JournalRow stamped = Write(3, "C07", "1");
    // A time and a user that the caller has set are kept as given, and the second half of the test
    // checks both.
    stamped.time = "2026-12-31T23:59:58.123Z";
    stamped.user = "operator";
    std::vector<std::int64_t> ids;
    ASSERT_TRUE(journal.Begin({given, stamped}, ids)) << journal.Error();
    ASSERT_EQ(ids.size(), 2u);
    // Ids come back in the order of the rows handed in and grow, so a higher id means a later
    // write.
    EXPECT_LT(ids[0], ids[1]);

    std::optional<JournalRow> first;
    ASSERT_TRUE(journal.Row(ids[0], first));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, ids[0]);
    EXPECT_TRUE(
        std::regex_match(first->time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << first->time;
    EXPECT_EQ(first->user, JournalUser());
    EXPECT_EQ(first->program, "qx725ctl");
    EXPECT_EQ(first->port, "tcp://10.0.0.7:4001");
    EXPECT_EQ(first->station, 12);
    EXPECT_EQ(first->model, 3);
    EXPECT_EQ(first->code, "F01");
    EXPECT_EQ(first->before, given.before);
    EXPECT_EQ(first->after, "45.50");
    EXPECT_EQ(first->outcome, kOutcomePending);

    std::optional<JournalRow> second;
    ASSERT_TRUE(journal.Row(ids[1], second));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->time, stamped.time);
    EXPECT_EQ(second->user, "operator");

    // An id that does not exist is not an error: Row returns true and the optional is empty.
    // Callers have to check both.
    std::optional<JournalRow> none;
    ASSERT_TRUE(journal.Row(ids[1] + 1, none));
    EXPECT_FALSE(none);
    // What another program reads is the same database with its layout's version.
    EXPECT_EQ(Scalar(JournalFile(), "PRAGMA journal_mode"), "wal");
    // The version is stored in the database header by SQLite's user_version, so it can be read
    // without knowing any table.
    EXPECT_EQ(Scalar(JournalFile(), "PRAGMA user_version"), std::to_string(kJournalSchemaVersion));
}

TEST_F(JournalTest, FinishGivesEachPendingRowItsOutcomeOnce)
{
    CJournal journal;
    ASSERT_TRUE(journal.Open(JournalFile())) << journal.Error();
    std::vector<std::int64_t> ids;
    ASSERT_TRUE(
        journal.Begin({Write(1, "F01", "45.50"), Write(1, "F02", "1"), Write(1, "F03", "2")}, ids));
    ASSERT_TRUE(journal.Finish(ids[0], std::string(kOutcomeConfirmed))) << journal.Error();
    // Outcomes pair with ids by position: ids[1] gets the failure and ids[2] the value read back.
    ASSERT_TRUE(journal.Finish({ids[1], ids[2]}, {FailedOutcome("超时"), ReadBackOutcome("3")}))
        << journal.Error();
    const std::vector<std::string> expected = {"confirmed", "failed: 超时", "read back 3"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::optional<JournalRow> row;
        ASSERT_TRUE(journal.Row(ids[i], row));
        EXPECT_EQ(row->outcome, expected[i]);
    }

    // Once given, an outcome stays; an unknown id is refused; either refusal leaves the whole
    // call undone, the rows before it too.
    std::vector<std::int64_t> more;
    ASSERT_TRUE(journal.Begin({Write(2, "F01", "10.00")}, more));
    // The first id is still pending and could be settled; the second was confirmed above. The
    // refusal of the second must also roll back the first, which is why more[0] is read again
    // below.
    EXPECT_FALSE(journal.Finish({more[0], ids[0]}, {"confirmed", "read back 9"}));
    EXPECT_THAT(journal.Error(), HasSubstr(JournalFile()));
    // The message names the row that was refused as well as the file, so the user can find it.
    EXPECT_THAT(journal.Error(), HasSubstr(std::to_string(ids[0])));
    EXPECT_FALSE(journal.Finish(more[0] + 100, "confirmed"));
    std::optional<JournalRow> row;
    ASSERT_TRUE(journal.Row(more[0], row));
    EXPECT_EQ(row->outcome, kOutcomePending);
    ASSERT_TRUE(journal.Row(ids[0], row));
    EXPECT_EQ(row->outcome, kOutcomeConfirmed);
}

TEST_F(JournalTest, NewestWriteIsTheNewestThatSaysWhatTheDriveHolds)
{
    CJournal journal;
    ASSERT_TRUE(journal.Open(JournalFile()));
    std::vector<std::int64_t> ids;
    // The search for port /dev/ttyUSB0, station 1 and F01 goes from the newest back: 60.00 is on
    // another port, 50.00 at another station, 40.00 is pending and 30.00 failed. That leaves
    // 20.00, which was read back, ahead of the older 10.00.
    ASSERT_TRUE(journal.Begin({Write(1, "F01", "10.00"), Write(1, "F01", "20.00"),
                               Write(1, "F01", "30.00"), Write(1, "F01", "40.00"),
                               Write(2, "F01", "50.00"), Write(1, "F01", "60.00", "/dev/ttyS1")},
                              ids));
    ASSERT_TRUE(journal.Finish(ids, {"confirmed", "read back 19.00", "failed: 超时", "pending",
                                     "confirmed", "confirmed"}));
    std::optional<JournalRow> row;
    ASSERT_TRUE(journal.NewestWrite("/dev/ttyUSB0", 1, "F01", row));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, ids[1]);
    // The row keeps the value that was asked for, 20.00; the 19.00 the drive really holds is found
    // only in the outcome.
    EXPECT_EQ(row->after, "20.00");
    // The optional still holds the row found before, so this also shows that a search without a
    // match empties it.
    ASSERT_TRUE(journal.NewestWrite("/dev/ttyUSB0", 1, "F02", row));
    EXPECT_FALSE(row);
}

struct FilterCase
{
    const char *name;
    // An empty filter, as in the case All, lists the whole journal.
    JournalFilter filter;
    std::vector<int> rows; // indexes into the rows written, in the order expected
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FilterCase &c, std::ostream *out)
{
    *out << c.name;
}

class JournalFilterTest : public JournalFixture, public ::testing::WithParamInterface<FilterCase>
{};

TEST_P(JournalFilterTest, ListsTheRowsThatMatchOldestFirst)
{
    std::vector<JournalRow> written
        = {Write(1, "F01", "1", "/dev/ttyUSB0"), Write(2, "F01", "2", "/dev/ttyUSB0"),
           Write(1, "F02", "3", "/dev/ttyUSB1"), Write(1, "F01", "4", "/dev/ttyUSB0"),
           Write(3, "C10", "5", "/dev/ttyUSB0")};
    // One time for each row above, in rising order. Rows 1 and 2 lie one millisecond apart on
    // either side of 08:00, to test the edge of a since filter.
    const char *times[]
        = {"2026-12-30T10:00:00.000Z", "2026-12-31T07:59:59.999Z", "2026-12-31T08:00:00.000Z",
           "2026-12-31T08:00:00.500Z", "2027-01-01T00:00:00.000Z"};
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i].time = times[i];
    CJournal journal;
    ASSERT_TRUE(journal.Open(JournalFile()));
    std::vector<std::int64_t> ids;
    ASSERT_TRUE(journal.Begin(written, ids));
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Query(GetParam().filter, rows)) << journal.Error();
    std::vector<std::int64_t> expected;
    // The database hands out the ids, so the cases name rows by index and the indexes are turned
    // into ids here. Comparing the lists in order checks the sorting as well as the choice.
    for (int index : GetParam().rows)
        expected.push_back(ids[static_cast<std::size_t>(index)]);
    std::vector<std::int64_t> got;
    got.reserve(rows.size());
    for (const JournalRow &row : rows)
        got.push_back(row.id);
    EXPECT_EQ(got, expected);
}

JournalFilter Filter(std::string port, std::optional<int> station, std::string code,
                     std::string since, std::size_t limit)
{
    // The values follow the order of JournalFilter's fields, so a change of that order must be
    // made here too. Empty text, no station and a limit of 0 each mean no restriction.
    return {std::move(port), station, std::move(code), std::move(since), limit};
}

// A since value covers everything from the start of the span it names: the day 2026-12-31 lets in
// row 1 at 07:59:59.999, and 08:00:00.001 drops row 2 but keeps row 3 at .500. Compared as plain
// text, "00.000Z" sorts before "00Z", so a trailing Z needs care. The limit applies after the
// other filters and counts from the newest: station 1 matches 0, 2 and 3, and a limit of 2 leaves
// 2 and 3, still oldest first.
INSTANTIATE_TEST_SUITE_P(
    Filters, JournalFilterTest,
    ::testing::Values(
        FilterCase{"All", {}, {0, 1, 2, 3, 4}},
        FilterCase{"Port", Filter("/dev/ttyUSB1", {}, "", "", 0), {2}},
        FilterCase{"Station", Filter("", 1, "", "", 0), {0, 2, 3}},
        FilterCase{"Code", Filter("", {}, "F01", "", 0), {0, 1, 3}},
        FilterCase{"StationAndCode", Filter("", 1, "F01", "", 0), {0, 3}},
        FilterCase{"SinceDay", Filter("", {}, "", "2026-12-31", 0), {1, 2, 3, 4}},
        FilterCase{"SinceMinute", Filter("", {}, "", "2026-12-31T08:00", 0), {2, 3, 4}},
        // The second it names is in, with Z or without.
        FilterCase{"SinceSecondWithZ", Filter("", {}, "", "2026-12-31T08:00:00Z", 0), {2, 3, 4}},
        FilterCase{"SinceMilliseconds", Filter("", {}, "", "2026-12-31T08:00:00.001", 0), {3, 4}},
        FilterCase{"LimitKeepsTheNewest", Filter("", {}, "", "", 2), {3, 4}},
        FilterCase{"LimitAfterFilter", Filter("", 1, "", "", 2), {2, 3}},
        FilterCase{"NoneMatch", Filter("", 9, "", "", 0), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(JournalTest, TwoJournalsOnOneFileWriteFromTwoThreadsAtOnce)
{
    constexpr int kRowsEach = 150;
    std::vector<std::int64_t> ids[2];
    // Each thread touches only its own index, and the main thread reads the arrays after both
    // joins, so no lock is needed.
    bool ok[2] = {true, true};
    std::string errors[2];
    auto writer = [&](int which) {
        // Each thread opens its own journal, so even the making of the file and its tables may
        // happen twice at the same moment.
        CJournal journal;
        if (!journal.Open(JournalFile())) {
            ok[which] = false;
            errors[which] = journal.Error();
            return;
        }
        // The loop ends at the first failure, so the error copied at the end of a pass is the one
        // that belongs to it.
        for (int i = 0; i < kRowsEach && ok[which]; ++i) {
            std::vector<std::int64_t> one;
            // Every pass writes twice, once to add the row and once to settle it, which gives the
            // two connections many chances to meet.
            ok[which] = journal.Begin({Write(which + 1, "F01", std::to_string(i))}, one)
                        && journal.Finish(one.front(), "confirmed");
            if (!one.empty())
                ids[which].push_back(one.front());
            errors[which] = journal.Error();
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    // Checked here and not in the writer, because a failed ASSERT leaves only the function it
    // stands in and would not stop the test.
    ASSERT_TRUE(ok[0]) << errors[0];
    ASSERT_TRUE(ok[1]) << errors[1];

    std::set<std::int64_t> unique(ids[0].begin(), ids[0].end());
    unique.insert(ids[1].begin(), ids[1].end());
    // 2 x 150 = 300 different ids: a smaller set would mean that both writers were given the same
    // id.
    EXPECT_EQ(unique.size(), 2u * kRowsEach);
    CJournal reader;
    ASSERT_TRUE(reader.Open(JournalFile()));
    std::vector<JournalRow> rows;
    ASSERT_TRUE(reader.Query({}, rows));
    ASSERT_EQ(rows.size(), 2u * kRowsEach);
    for (const JournalRow &row : rows) {
        EXPECT_EQ(row.outcome, kOutcomeConfirmed);
        EXPECT_TRUE(unique.count(row.id)) << row.id;
    }
}

TEST_F(JournalTest, ANewerLayoutIsRefusedAndLeftAlone)
{
    {
        // This journal makes the file with the current layout, and the block ends its life before
        // the version is changed.
        CJournal journal;
        ASSERT_TRUE(journal.Open(JournalFile()));
    }
    const std::string newer = std::to_string(kJournalSchemaVersion + 1);
    // Raises only the version number and leaves the tables as they are, so the refusal must come
    // from the number alone.
    Scalar(JournalFile(), ("PRAGMA user_version = " + newer).c_str());
    CJournal journal;
    EXPECT_FALSE(journal.Open(JournalFile()));
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_THAT(journal.Error(), HasSubstr(JournalFile()));
    EXPECT_THAT(journal.Error(), HasSubstr("版本 " + newer));
    // Open must not write its own version over the newer one, or the newer program would misread
    // its own file.
    EXPECT_EQ(Scalar(JournalFile(), "PRAGMA user_version"), newer);
    std::vector<std::int64_t> ids;
    // A journal that failed to open still answers calls: Begin returns false.
    EXPECT_FALSE(journal.Begin({Write(1, "F01", "1")}, ids));
}

TEST_F(JournalTest, ALockHeldPastTheWaitRefusesTheWriteAndNamesTheJournal)
{
    CJournal journal;
    ASSERT_TRUE(journal.Open(JournalFile()));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(JournalFile().c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first change, so
    // this second connection blocks writers until its COMMIT.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::int64_t> ids;
    // Returns only after the journal has given up waiting for the lock, so this test takes at
    // least that long.
    EXPECT_FALSE(journal.Begin({Write(1, "F01", "1")}, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_THAT(journal.Error(), HasSubstr(JournalFile()));
    EXPECT_THAT(journal.Error(), HasSubstr("SQLITE_BUSY"));
    // The lock must be released before the next Begin, which would otherwise be refused in the
    // same way.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Once the other program is done, the journal writes again; nothing half is left.
    ASSERT_TRUE(journal.Begin({Write(1, "F01", "2")}, ids)) << journal.Error();
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Query({}, rows));
    // One row, with the value of the second attempt: the refused write has left none behind.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].after, "2");
}

struct PlaceCase
{
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the suite.
    const char *name;
    const char *inTheWay; // made as a regular file under the test's folder, if any
    const char *folder;   // made as a folder under the test's folder, if any
    const char *journal;  // the journal's path under the test's folder
    const char *reason;   // what the message says besides the path
};

void PrintTo(const PlaceCase &c, std::ostream *out)
{
    *out << c.name;
}

class JournalPlaceTest : public JournalFixture, public ::testing::WithParamInterface<PlaceCase>
{};

// Each of these fails for root too, which the tests run as.
TEST_P(JournalPlaceTest, AJournalThatCannotBeMadeIsRefusedWithItsPath)
{
    const PlaceCase &place = GetParam();
    if (place.folder)
        std::filesystem::create_directories(m_folder.File(place.folder));
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Open looks at the file.
    if (place.inTheWay)
        std::ofstream(m_folder.File(place.inTheWay)) << "not a database, not a folder\n";
    const std::string path = m_folder.File(place.journal);
    CJournal journal;
    EXPECT_FALSE(journal.Open(path));
    EXPECT_FALSE(journal.IsOpen());
    // The path must appear in full, since it is what tells the user which place to mend.
    EXPECT_THAT(journal.Error(), HasSubstr("修改记录 " + path));
    EXPECT_THAT(journal.Error(), HasSubstr(place.reason));
    std::vector<std::int64_t> ids;
    EXPECT_FALSE(journal.Begin({Write(1, "F01", "1")}, ids));
}

// The first two cases have a regular file where a folder is needed, directly above the journal or
// one level further up. In the third the journal's own path is a folder. In the last the path can
// be opened, and only SQLite finds that the content is no database. None relies on permissions,
// which do not stop root.
INSTANTIATE_TEST_SUITE_P(Places, JournalPlaceTest,
                         ::testing::Values(PlaceCase{"FileWhereTheFolderShouldBe", "data", nullptr,
                                                     "data/journal.sqlite3", "不是文件夹"},
                                           PlaceCase{"FileFurtherUp", "data", nullptr,
                                                     "data/qx725/journal.sqlite3", "不是文件夹"},
                                           PlaceCase{"FolderWhereTheFileShouldBe", nullptr,
                                                     "data/journal.sqlite3", "data/journal.sqlite3",
                                                     "EISDIR"},
                                           PlaceCase{"NotADatabase", "journal.sqlite3", nullptr,
                                                     "journal.sqlite3", "SQLITE_NOTADB"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
