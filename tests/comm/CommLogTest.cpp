/*
 * Drives the communication log in two ways: through the protocol reading one parameter from a
 * simulated drive, and by handing it events built by hand. In the first way the fixture starts the
 * line, links the station and then attaches the log as recorder, so the entries and counters come
 * from real attempts and their outcomes. In the second the station and meaning come from the
 * request frame in the event, with no line at all. The last tests follow entries into the CSV file
 * and check how single cells are escaped.
 */
#include "comm/log/CommLog.h"
#include "comm/log/SpreadsheetCsv.h"

#include "comm/SimLineFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

// The communication log as the protocol fills it on a simulated line, and its own rules: a
// bounded list, pause and clear, the counters and the CSV file.

namespace {

// A parameter id, not a register address: id 7 is read from register 0008, as the request frame
// :010300080001F3 shows.
constexpr int kF07 = 7;

using Kinds = std::vector<CommEventKind>;

// Reduces the log to its order of events, so a whole exchange can be compared with one list and
// the times, which differ from run to run, stay out of it.
Kinds KindsOf(const CCommLog &log)
{
    Kinds kinds;
    for (const CommLogEntry &entry : log.Entries())
        kinds.push_back(entry.kind);
    return kinds;
}

class CommLogTest : public SimLineFixture
{
protected:
    // The faults go into the drive's configuration before the line starts. The recorder is
    // attached last, so nothing the earlier steps do can appear in the log or its counters.
    void StartDrive(std::vector<Fault> faults = {})
    {
        StartLine({Drive(1, 0, std::move(faults))});
        Link(1);
        m_protocol.SetRecorder(&m_log);
    }

    CCommLog m_log;
};

TEST_F(CommLogTest, ReadOfOneParameterShowsTheRequestAndTheValue)
{
    StartDrive();
    std::uint16_t value = 0;
    ASSERT_EQ(m_protocol.ReadParameter(1, kF07, &value), ReplyOk);

    // Exactly two entries: one for the request and one for its reply. A retry or a time-out would
    // add more, and the indexes below rely on this order.
    ASSERT_EQ(m_log.Entries().size(), 2u);
    const CommLogEntry &sent = m_log.Entries()[0];
    const CommLogEntry &received = m_log.Entries()[1];
    EXPECT_EQ(EntryFields(sent)[1], "发送");
    EXPECT_EQ(sent.frame, ":010300080001F3");
    EXPECT_EQ(sent.meaning, "读 F07 频率上限 (Hz)");
    EXPECT_EQ(EntryFields(received)[1], "接收");
    // The reply carries 0x1388, which is 5000, shown with two decimals as 50.00.
    EXPECT_EQ(received.meaning, "读 F07 频率上限 (Hz) = 50.00");
    EXPECT_EQ(received.station, 1);
    EXPECT_EQ(received.function, 3);
    EXPECT_GE(sent.ms, 0.0);
    EXPECT_GT(received.ms, sent.ms) << "the reply takes its wire time";
    // The counters are, in order, requests, retries, time-outs, bad frames and exceptions. A good
    // reply has no counter of its own, so a clean read leaves only the 1 for its request.
    EXPECT_EQ(m_log.Counters().at(1), (StationCounters{1, 0, 0, 0, 0}));
}

struct FaultLogCase
{
    const char *name;
    Fault fault;
    Kinds kinds;
    StationCounters counters;
};

class FaultLogTest : public CommLogTest, public testing::WithParamInterface<FaultLogCase>
{};

TEST_P(FaultLogTest, EveryAttemptAndItsOutcomeIsLoggedAndCounted)
{
    const FaultLogCase &c = GetParam();
    StartDrive({c.fault});
    std::uint16_t value = 0;
    // The result is left unchecked on purpose of the comparison below: what counts here is the
    // trace the read leaves, whether it succeeds or not.
    m_protocol.ReadParameter(1, kF07, &value);
    EXPECT_EQ(KindsOf(m_log), c.kinds);
    EXPECT_EQ(m_log.Counters().at(1), c.counters);
    // Only station 1 is on the line, so the totals over the stations must equal its own counters.
    EXPECT_EQ(m_log.Totals(), c.counters);
}

using K = CommEventKind;
// A silent or garbled reply is tried three times, which gives 3 requests but 2 retries, since the
// first attempt is not a retry. An exception is a valid answer from the drive, so it ends the read
// after a single request. The fault names 0x0008 because it is set on the register, not on the
// parameter id.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultLogTest,
    testing::Values(FaultLogCase{"Silent",
                                 {FaultKind::Silent},
                                 {K::Request, K::Timeout, K::Retry, K::Request, K::Timeout,
                                  K::Retry, K::Request, K::Timeout},
                                 {3, 2, 3, 0, 0}},
                    FaultLogCase{"BadLrc",
                                 {FaultKind::BadLrc},
                                 {K::Request, K::BadFrame, K::Retry, K::Request, K::BadFrame,
                                  K::Retry, K::Request, K::BadFrame},
                                 {3, 2, 0, 3, 0}},
                    FaultLogCase{"Exception",
                                 {FaultKind::ExceptionOn, 0x0008},
                                 {K::Request, K::Exception},
                                 {1, 0, 0, 0, 1}}),
    [](const testing::TestParamInfo<FaultLogCase> &info) { return info.param.name; });

// Builds an event without a line. The log takes the station from the frame's first two digits, so
// a test picks the station by passing another request; the last two digits are the LRC and change
// with it, F3 for station 01 and F2 for 02.
CommEvent Event(CommEventKind kind, const char *request = ":010300080001F3\r\n")
{
    CommEvent event;
    event.kind = kind;
    event.time = CommEvent::Clock::now();
    event.request = request;
    return event;
}

TEST(CommLog, KeepsOnlyTheLatestEntries)
{
    CCommLog log(4);
    int changes = 0;
    log.Changed = [&] {
        ++changes;
    };
    // Even numbers record requests and odd ones time-outs, five of each. With room for 4 entries
    // the first 6 are dropped, and the last one kept, n = 9, is a time-out.
    for (int n = 0; n < 10; ++n)
        log.Record(Event(n % 2 == 0 ? CommEventKind::Request : CommEventKind::Timeout));
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Trimmed(), 6u);
    EXPECT_EQ(log.Entries().back().kind, CommEventKind::Timeout);
    // The callback runs once for each recorded event, also when the list is full and its length
    // stays the same.
    EXPECT_EQ(changes, 10);
    // The counters are not bounded by the list: they count everything.
    EXPECT_EQ(log.Counters().at(1), (StationCounters{5, 0, 5, 0, 0}));
}

TEST(CommLog, PausedListHoldsStillWhileTheCountersGoOn)
{
    CCommLog log;
    log.Record(Event(CommEventKind::Request));
    log.SetPaused(true);
    log.Record(Event(CommEventKind::Request, ":020300080001F2\r\n"));
    log.Record(Event(CommEventKind::Retry, ":020300080001F2\r\n"));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Counters().at(2), (StationCounters{1, 1, 0, 0, 0}));
    log.SetPaused(false);
    log.Record(Event(CommEventKind::Timeout, ":020300080001F2\r\n"));
    // One entry from before the pause and one from after it: the two events recorded during the
    // pause are counted but are not added to the list later.
    EXPECT_EQ(log.Entries().size(), 2u);

    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(log.Counters().empty());
    // Times start again with the first event after the clear.
    log.Record(Event(CommEventKind::Request));
    EXPECT_EQ(log.Entries().front().ms, 0.0);
}

TEST(CommLog, CsvFileOpensInASpreadsheetWithItsChineseNames)
{
    CCommLog log;
    CommEvent reply = Event(CommEventKind::Reply);
    reply.bytes = ":01030213885F\r\n";
    log.Record(Event(CommEventKind::Request));
    log.Record(reply);

    // mkstemps replaces the XXXXXX in place, so the array must be writable; the 4 is the length of
    // the suffix .csv that it leaves alone.
    char path[] = "/tmp/qx725-log-XXXXXX.csv";
    const int fd = ::mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::string error;
    ASSERT_TRUE(log.SaveCsv(path, &error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    std::remove(path);

    std::istringstream lines(content.str());
    std::string line;
    std::getline(lines, line);
    // The file is read in binary and getline drops only the line feed, so the carriage return of
    // each CRLF stays at the end of the expected text. The byte order mark in front tells a
    // spreadsheet that the names are UTF-8.
    EXPECT_EQ(line, std::string(kUtf8Bom) + "时间 (ms),方向,站号,功能,原始帧,含义\r");
    std::getline(lines, line);
    EXPECT_EQ(line, "0.0,发送,001,03,:010300080001F3,读 F07 频率上限 (Hz)\r");
    std::getline(lines, line);
    // The search starts at the comma after the time, because the reply's time depends on the clock
    // and cannot be written down here.
    EXPECT_NE(line.find(",接收,001,03,:01030213885F,读 F07 频率上限 (Hz) = 50.00\r"),
              std::string::npos)
        << line;
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(SpreadsheetCsv, CellsThatWouldRunAsFormulasStayText)
{
    // A leading =, +, @ or tab gets an apostrophe in front and quotes around the cell. A leading
    // minus does so only where the text is not a number: -A1 is guarded, while -5 stays a number
    // the spreadsheet can calculate with. Commas and quotes alone get the usual CSV quoting,
    // without the apostrophe.
    const std::pair<const char *, const char *> cases[] = {
        {"读 F07", "读 F07"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "\"'+1\""},
        {"-A1", "\"'-A1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\t=1", "\"'\t=1\""},
        {"-5", "-5"},
        {"12.50", "12.50"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"", ""},
    };
    for (auto [text, cell] : cases)
        EXPECT_EQ(SpreadsheetCsvField(text), cell) << text;
    EXPECT_EQ(SpreadsheetCsvLine({"1", "=2"}), "1,\"'=2\"\r\n");
}

} // namespace
