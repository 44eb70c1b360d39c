#include "comm/job/LineSearch.h"

#include "comm/SimLineFixture.h"
#include "comm/job/LineOwner.h"

#include <thread>

// The search of a whole line on the pty: one quick loopback a station, the scan's rule for
// every station that answered it.

namespace {

using Kind = ScriptedPrompts::Kind;

class LineSearchTest : public SimLineFixture
{
protected:
    SearchReport Search(const std::vector<int> &stations, SearchSettings settings = {})
    {
        CLineSearch search(m_protocol, m_prompts, m_state);
        return search.Run(stations, settings);
    }
};

TEST(LineSearchWaitTest, WireTimeOfTheExchangePlusTheAllowance)
{
    struct Case
    {
        int baud, dataBits, parity, stopBits, waitMs;
        long long expectedUs; // 34 characters at the line's framing, to the microsecond
        int expectedMs;       // the same rounded up, as the report gives it
    };
    for (const Case &c :
         {Case{38400, 8, 0, 0, 30, 38855, 39}, Case{9600, 8, 0, 0, 30, 65417, 66},
          Case{4800, 8, 2, 2, 0, 85000, 85}, Case{19200, 7, 1, 0, 100, 117709, 118}}) {
        SearchSettings settings;
        settings.baud = c.baud;
        settings.characterBits = CLineSearch::CharacterBits(c.dataBits, c.parity, c.stopBits);
        settings.waitMs = c.waitMs;
        EXPECT_EQ(CLineSearch::StationWait(settings).count(), c.expectedUs) << c.baud;
        EXPECT_EQ(CLineSearch::StationWaitMs(settings), c.expectedMs) << c.baud;
    }
}

TEST_F(LineSearchTest, FindsEveryDriveAndGivesASilentStationOneShortLoopback)
{
    StartLine({Drive(2), Drive(5, 3), Drive(9)});
    Link(2);
    const auto start = std::chrono::steady_clock::now();
    const SearchReport report = Search({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const long elapsed = MillisecondsSince(start);

    EXPECT_EQ(report.found, (std::vector<int>{2, 5, 9}));
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(report.stationWaitMs, 39);
    for (int silent : {1, 3, 4, 6, 7, 8, 10})
        EXPECT_EQ(RequestsTo(silent).size(), 1u) << silent;
    for (int drive : {2, 5, 9})
        EXPECT_EQ(RequestsTo(drive).size(), 2u) << "quick loopback and the confirming one";
    // Seven silent stations by the scan's rule alone would take 5.6 s.
    EXPECT_LT(elapsed, 3000);
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressStep).size(), 10u);
    EXPECT_EQ(m_prompts.ProgressTexts().front(), "站号_001 ... ... ...");
}

TEST_F(LineSearchTest, ASlowDriveIsFoundByItsLateReplyOrByTheThoroughSearch)
{
    const std::vector<Fault> slow = {{FaultKind::Latency, 150}};
    StartLine({Drive(4, 0, slow)});
    Link(4);
    // Its reply comes after the allowance, while the search hears the line out.
    EXPECT_EQ(Search({4}).found, std::vector<int>{4});

    SearchSettings thorough;
    thorough.thorough = true;
    EXPECT_EQ(Search({4}, thorough).found, std::vector<int>{4});

    SearchSettings patient;
    patient.waitMs = 250;
    EXPECT_EQ(Search({4}, patient).found, std::vector<int>{4});

    // With stations after it, its late reply comes while they are asked and names it.
    EXPECT_EQ(Search({4, 5, 6, 7, 8, 9}).found, std::vector<int>{4});
}

TEST_F(LineSearchTest, ALateReplyCountsForItsStationAndTheWindowItFellInIsAskedAgain)
{
    // Station 3 answers after the allowance, in the window of station 4, whose own reply is
    // lost behind it.
    StartLine({Drive(3, 0, {{FaultKind::Latency, 60}}), Drive(4), Drive(6)});
    Link(4);
    const SearchReport report = Search({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(report.found, (std::vector<int>{3, 4, 6}));
    EXPECT_TRUE(report.settled);
    EXPECT_TRUE(report.unsettled.empty());
}

TEST_F(LineSearchTest, AStationThatNeverAnswersForItselfLeavesTheSearchUnsettled)
{
    // Station 5's drive answers in the name of station 9, which is not there.
    StartLine({Drive(2), Drive(5, 0, {{FaultKind::OtherStation, 9}})});
    Link(2);
    const SearchReport report = Search({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(report.found, std::vector<int>{2});
    EXPECT_FALSE(report.settled);
    EXPECT_EQ(report.unsettled, std::vector<int>{5});
}

TEST_F(LineSearchTest, CancelStopsAtTheStationItWasPressedAt)
{
    StartLine({Drive(1), Drive(3)});
    Link(1);
    m_prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                           [this] { m_state.CancelRequested = true; });
    m_prompts.CancelOnPump(3); // the first check of station 2
    const SearchReport report = Search({1, 2, 3});
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.found, std::vector<int>{1});
    EXPECT_TRUE(RequestsTo(2).empty());
    EXPECT_TRUE(RequestsTo(3).empty());
}

// The search as a job of the line's owner, stopped by the job's cancel: the loopback under way
// ends at once, and the search stops before the next station instead of hurrying through the
// rest of the list with every wait cut short.
TEST_F(LineSearchTest, AStoppedJobEndsTheSearchBeforeTheNextStation)
{
    StartLine({Drive(1)});
    Link(1);
    m_line->ClearRequests();
    std::vector<int> stations;
    for (int station = 1; station <= 40; ++station)
        stations.push_back(station);
    LineOwner owner;
    SearchReport report;
    bool ended = false;
    owner.Post([&] {
        report = Search(stations);
        ended = true;
    });
    const auto start = std::chrono::steady_clock::now();
    while (m_line->Requests().size() < 4 && MillisecondsSince(start) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    owner.CancelAll();
    owner.WaitIdle();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.settled);
    EXPECT_LE(m_line->Requests().size(), 6u) << "nothing sent after the stop";
}

} // namespace
