#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineFolder.h"
#include "line/LineSession.h"
#include "line/LineVerify.h"
#include "support/TempFolder.h"

#include "comm/SimLineFixture.h"
#include "line/StopAfterRequests.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// A network line whose server goes away while the line is worked: the work stops there, says
// it did not finish and names the link, and a backup leaves the folder it would replace as it
// was. The simulator serves its line on the loopback as a raw serial server does and is
// stopped after a given number of requests.

namespace {

namespace fs = std::filesystem;

constexpr const char *kOldManifest = "the earlier backup";

class LostLinkTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        m_lineOverTcp = true;
        m_folder = m_temp.Path() + "/line";
    }

    void StartThreeDrives()
    {
        StartLine({Drive(3, 0), Drive(7, 3), Drive(12, 5)});
        Link(3);
        m_address = m_line->SlavePath();
    }

    void KillAfter(std::size_t requests) { m_killer.Start(*m_line, requests); }

    LineOutcome Backup(std::vector<int> stations)
    {
        CLineSession session(m_protocol, m_state.Settings, m_events);
        BackupRequest request;
        request.folder = m_folder;
        request.stations = std::move(stations);
        request.searchStations = Stations(1, 30);
        return CLineBackup(session).Run(request);
    }

    LineOutcome Verify()
    {
        CLineSession session(m_protocol, m_state.Settings, m_events);
        VerifyRequest request;
        request.folder = m_folder;
        request.searchStations = Stations(1, 30);
        return CLineVerify(session).Run(request);
    }

    static std::vector<int> Stations(int first, int last)
    {
        std::vector<int> stations;
        for (int station = first; station <= last; ++station)
            stations.push_back(station);
        return stations;
    }

    std::string Manifest() const
    {
        std::ifstream file(m_folder + "/" + kManifestName);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    void ExpectLostAndSaid(const LineOutcome &outcome) const
    {
        EXPECT_FALSE(outcome.Finished());
        EXPECT_TRUE(outcome.AnyFailure());
        EXPECT_FALSE(outcome.AllSame());
        EXPECT_NE(outcome.lost.find(m_address), std::string::npos) << outcome.lost;
        const std::string text = FinishText(outcome);
        EXPECT_TRUE(text.starts_with("未完成: ")) << text;
        EXPECT_NE(text.find(m_address), std::string::npos) << text;
    }

    LineEvents m_events;
    TempFolder m_temp{"qx725-lost"};
    std::string m_folder;
    std::string m_address;
    StopAfterRequests m_killer;
};

TEST_F(LostLinkTest, ABackupWhoseServerGoesAwayReplacesNothing)
{
    // Mid-search (a loopback a station), then mid-read of the second of three given drives.
    const struct
    {
        const char *when;
        std::vector<int> stations;
        std::size_t requests;
    } cases[] = {{"searching", {}, 8}, {"reading", {3, 7, 12}, 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        std::ofstream(m_folder + "/" + kManifestName) << kOldManifest;
        StartThreeDrives();
        KillAfter(c.requests);
        const LineOutcome outcome = Backup(c.stations);
        m_killer.Join();
        ExpectLostAndSaid(outcome);
        EXPECT_EQ(Manifest(), kOldManifest);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.Path()), fs::directory_iterator()), 1)
            << "nothing of the backup is left beside the folder";
        if (!c.stations.empty()) {
            EXPECT_EQ(outcome.stations.back().state, StationState::NotDone);
            EXPECT_EQ(outcome.stations.back().reason, outcome.lost);
        }
    }
}

TEST_F(LostLinkTest, AVerifyWhoseServerGoesAwayWhileItSearchesTheRestIsNotDone)
{
    StartThreeDrives();
    ASSERT_TRUE(Backup({}).Finished());
    // Three drives of about a dozen reads each, then the search of the other stations.
    KillAfter(45);
    const LineOutcome outcome = Verify();
    m_killer.Join();
    ExpectLostAndSaid(outcome);
    ASSERT_TRUE(outcome.searched);
    for (const StationOutcome &station : outcome.stations)
        EXPECT_EQ(station.state, StationState::Same) << station.station;
}

TEST_F(LostLinkTest, WorkOnALinkAlreadyGoneSendsNothingAndSaysSo)
{
    StartThreeDrives();
    m_line->Stop();
    ASSERT_FALSE(Backup({3}).Finished()); // the first request finds the server gone
    const LineOutcome outcome = Backup({3});
    ExpectLostAndSaid(outcome);
    EXPECT_TRUE(outcome.stations.empty());
    EXPECT_FALSE(fs::exists(m_folder));
}

} // namespace
