/*
 * Checks the note that says when and by whom a parameter was last written, found by port, station
 * and code. Record puts rows with chosen times and outcomes into a temporary journal, and a
 * ChangeNotes on the same file then answers for them. The time zone is fixed for each case,
 * because notes show local time while the journal holds UTC.
 */
#include "journal/JournalFixture.h"

#include "journal/ChangeNotes.h"
#include "journal/JournalOutcome.h"
#include "support/JournalWrites.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

// Local times are those of China (UTC+8, no summer time), whatever the machine's zone.
class ChangeNotesTest : public JournalFixture
{
protected:
    // In a TZ value the sign counts westwards, so "CST-8" lies eight hours east of UTC. The old
    // value is kept as an optional, since an unset variable is not the same as an empty one.
    void SetUp() override
    {
        const char *zone = std::getenv("TZ");
        m_zone = zone ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
    }

    void TearDown() override
    {
        if (m_zone)
            ::setenv("TZ", m_zone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    void Record(const std::string &port, int station, const std::string &code,
                const std::string &time, const std::string &user, const std::string &outcome)
    {
        // RecordWrite answers with an empty text on success. The ASSERT leaves only this helper,
        // not the test that calls it.
        ASSERT_EQ(RecordWrite(JournalFile(), WriteRow(port, station, code, time, user), outcome),
                  "");
    }

    std::optional<std::string> m_zone;
};

TEST_F(ChangeNotesTest, NamesTheNewestWriteThatSettledWhatTheDriveHolds)
{
    const std::string usb = "/dev/ttyUSB0";
    Record(usb, 3, "F07", "2026-12-30T10:00:00.000Z", "李四", "confirmed");
    // 00:00:01.250 UTC becomes 08:00:01 in the note: eight hours on, with the fraction dropped.
    Record(usb, 3, "F07", "2026-12-31T00:00:01.250Z", "张三", "confirmed");
    // Newer, but they say nothing of what the drive holds.
    Record(usb, 3, "F07", "2026-12-31T01:00:00.000Z", "王五", "failed: 超时");
    Record(usb, 3, "F08", "2026-12-31T02:00:00.000Z", "王五", "pending");
    // A value read back from the drive settles what it holds, so this outcome counts like a
    // confirmed one.
    Record(usb, 3, "F09", "2026-12-31T03:30:00.000Z", "赵六", ReadBackOutcome("12.00"));
    Record("tcp://10.0.0.7:4001", 3, "F10", "2026-12-31T04:00:00.000Z", "张三", "confirmed");

    ChangeNotes notes(JournalFile());
    const struct
    {
        std::string port;
        int station;
        const char *code;
        std::string note;
    } cases[] = {
        {usb, 3, "F07", "最近写入: 2026-12-31 08:00:01 张三 (qx725ctl)"},
        {usb, 3, "F08", kNoWriteOnRecord},
        {usb, 3, "F09", "最近写入: 2026-12-31 11:30:00 赵六 (qx725ctl)"},
        {usb, 4, "F07", kNoWriteOnRecord},
        // The port is matched as the user named it.
        {"/dev/ttyUSB1", 3, "F07", kNoWriteOnRecord},
        {usb, 3, "F10", kNoWriteOnRecord},
        {"tcp://10.0.0.7:4001", 3, "F10", "最近写入: 2026-12-31 12:00:00 张三 (qx725ctl)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port + " " + std::to_string(c.station) + " " + c.code);
        EXPECT_EQ(notes.Note(c.port, c.station, c.code), c.note);
    }
}

TEST_F(ChangeNotesTest, NoJournalMeansNoWriteOnRecordAndMakesNone)
{
    ChangeNotes notes(JournalFile());
    EXPECT_EQ(notes.Note("/dev/ttyUSB0", 3, "F07"), kNoWriteOnRecord);
    // Not even the folder may appear: asking for a note only reads.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(JournalFile()).parent_path()));
}

TEST_F(ChangeNotesTest, AJournalThatCannotBeReadIsNamed)
{
    // A folder in the file's place cannot be opened as a database, whatever rights the user has.
    std::filesystem::create_directories(JournalFile());
    ChangeNotes notes(JournalFile());
    const std::string note = notes.Note("/dev/ttyUSB0", 3, "F07");
    EXPECT_NE(note.find(JournalFile()), std::string::npos) << note;
}

TEST_F(ChangeNotesTest, TimesOfAnotherFormAreShownAsTheyAre)
{
    // Only the UTC form ending in Z is converted. A date alone, free text or a time with an offset
    // comes back unchanged.
    for (const char *time : {"2026-12-31", "yesterday", "2026-12-31T00:00:01.250+01:00"})
        EXPECT_EQ(ChangeNotes::LocalTime(time), time);
    // Eight hours on crosses into the new year, and .999 is cut off, not rounded up.
    EXPECT_EQ(ChangeNotes::LocalTime("2026-12-31T23:59:59.999Z"), "2027-01-01 07:59:59");
}

} // namespace
