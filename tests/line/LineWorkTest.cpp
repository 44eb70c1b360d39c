/*
 * Runs CLineBackup, CLineVerify and CLineRestore through a CLineSession against simulated drives,
 * then checks the returned outcome, the folder on disk and the requests the simulator recorded. A
 * test starts the line and links to it before any work. The fixture's helpers make a new session
 * for each call, while the protocol, the events and the folder last for the whole test, so a
 * backup can be followed by a changed register and then by a verify or a restore of the same
 * folder.
 */
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineFolder.h"
#include "line/LineRestore.h"
#include "line/LineSession.h"
#include "line/LineVerify.h"
#include "support/JournalWrites.h"
#include "support/TempFolder.h"

#include "comm/SimLineFixture.h"
#include "comm/job/LineOwner.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <thread>

// Backup, verify and restore of a whole line, end to end on the pty: a simulated line of
// drives of several models.

namespace {

namespace fs = std::filesystem;

// These are parameter ids, not addresses: RegisterOf turns one into the drive's register, and
// IndexOfId into its row in a file's Values.
constexpr int kF07 = 7;
constexpr int kF08 = 8;
constexpr int kC05 = 105;
// A register address, passed to SetRegister without RegisterOf. Changing it makes a simulated
// drive report another model.
constexpr int kModelRegister = 0x0000;

// Counts what the work tells, and presses Cancel once a number of stations are done.
class CountingEvents : public LineEvents
{
public:
    void StationStarted(int station, int, int) override { started.push_back(station); }
    void StationFinished(const StationOutcome &) override { ++finished; }
    // A negative cancelAfter switches the cancel off. With 1, the answer turns true as soon as one
    // station has finished, so the next one is not begun.
    bool CancelRequested() override { return cancelAfter >= 0 && finished >= cancelAfter; }

    std::vector<int> started;
    // Runs on through successive pieces of work and is not reset by them; a test that wants to
    // count from zero assigns a new CountingEvents.
    int finished = 0;
    int cancelAfter = -1;
};

class LineWorkTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        m_parent = m_temp.Path();
        m_folder = m_parent + "/line-a";
    }

    // Station 3 has model 0, station 7 model 3 and station 12 model 5. The faults go to station 7,
    // the middle one, so a test can see what happens both before and after it.
    void StartThreeModels(std::vector<Fault> faultsOf7 = {})
    {
        StartLine({Drive(3, 0), Drive(7, 3, std::move(faultsOf7)), Drive(12, 5)});
        Link(3);
    }

    // With no stations given, the drives are found by searching 1 to 15; otherwise the given ones
    // are backed up.
    LineOutcome Backup(std::vector<int> stations = {})
    {
        CLineSession session(m_protocol, m_state.Settings, m_events);
        BackupRequest request;
        request.folder = m_folder;
        request.stations = std::move(stations);
        request.searchStations = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        request.line.port = "COM1";
        // Only station 7 has a title, which shows up both in the manifest and in that station's
        // file.
        request.titles = {{7, "2号泵"}};
        return CLineBackup(session).Run(request);
    }

    // The search list lets a verify come upon drives the folder does not hold. An empty list still
    // checks the stations of the folder.
    LineOutcome Verify(std::vector<int> searchStations)
    {
        CLineSession session(m_protocol, m_state.Settings, m_events);
        VerifyRequest request;
        request.folder = m_folder;
        request.searchStations = std::move(searchStations);
        return CLineVerify(session).Run(request);
    }

    // With continueOnError false, the stations after the first one refused are left as NotDone.
    LineOutcome Restore(bool continueOnError)
    {
        CLineSession session(m_protocol, m_state.Settings, m_events);
        RestoreRequest request;
        request.folder = m_folder;
        request.continueOnError = continueOnError;
        return CLineRestore(session).Run(request);
    }

    // Keeps the order of the outcome, so one comparison checks the number of stations, their order
    // and their states.
    static std::vector<StationState> States(const LineOutcome &outcome)
    {
        std::vector<StationState> states;
        for (const StationOutcome &station : outcome.stations)
            states.push_back(station.state);
        return states;
    }

    // Whatever is left beside the folder: a backup leaves nothing of its own.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_parent))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Leaves out reads and loopbacks, so an empty result means that no parameter was written even
    // if the drive was asked for its model.
    std::vector<SimRequest> WritesTo(int station) const
    {
        return RequestsTo(station, kWriteParamFunction);
    }

    CountingEvents m_events;
    TempFolder m_temp{"qx725-line"};
    std::string m_parent;
    std::string m_folder;
};

TEST_F(LineWorkTest, BackupWritesAFilePerDriveAndTheManifest)
{
    StartThreeModels();
    // Set before the backup, so that the file is shown to hold what the drive has now.
    m_line->SetRegister(7, RegisterOf(kF07), 4321);
    const LineOutcome outcome = Backup();

    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(outcome.search.found, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(States(outcome), std::vector<StationState>(3, StationState::Saved));
    EXPECT_EQ(Entries(), std::vector<std::string>{"line-a"});
    // The folder has the mode any new folder of the user gets, not a private temporary's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat made = {};
    ASSERT_EQ(::stat(m_folder.c_str(), &made), 0);
    // With a mask of 022, for example, the expected mode is 0777 & ~022 = 0755.
    EXPECT_EQ(made.st_mode & 0777, 0777 & ~mask);

    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_folder, folder, &error)) << error;
    ASSERT_EQ(folder.manifest.stations.size(), 3u);
    // The manifest keeps the order of the stations, 3, 7, 12, so index 1 is station 7.
    const ManifestStation &seven = folder.manifest.stations[1];
    EXPECT_EQ(seven.station, 7);
    EXPECT_EQ(seven.file, "S007.qx7");
    EXPECT_EQ(seven.model, 3);
    EXPECT_EQ(seven.modelName, "QX7-M04");
    EXPECT_EQ(seven.version, 12);
    EXPECT_EQ(seven.title, "2号泵");
    EXPECT_EQ(folder.manifest.line.port, "COM1");
    EXPECT_EQ(folder.manifest.made.size(), 20u) << folder.manifest.made;
    EXPECT_TRUE(folder.manifest.failed.empty());
    const DocumentFileData &file = folder.files.at(7);
    EXPECT_EQ(file.Model, 3);
    EXPECT_EQ(file.Values[IndexOfId(kF07)], 4321);
    // Parameter id 0 holds the model, so this row has to agree with the Model field of the same
    // file.
    EXPECT_EQ(file.Values[IndexOfId(0)], 3);
    // Titles are counted from zero: station 7 is at index 7 - 1 = 6.
    EXPECT_EQ(file.StationTitles[6], "2号泵");
    EXPECT_EQ(folder.files.at(12).Values[IndexOfId(0)], 5);
    // Station 12 is compared row by row against the simulator, so a value stored one row off would
    // be caught.
    for (int row = 0; row < kParamRows; ++row)
        EXPECT_EQ(folder.files.at(12).Values[row], m_line->Register(12, RegisterOf(IdOfIndex(row))))
            << row;
}

TEST_F(LineWorkTest, ADriveSilentMidBackupIsListedAndTheOthersGoOn)
{
    // Loopbacks, version, model and a few parameters, then nothing.
    StartThreeModels({{FaultKind::SilentAfter, 6}});
    const LineOutcome outcome = Backup();

    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(States(outcome),
              (std::vector<StationState>{StationState::Saved, StationState::NoAnswer,
                                         StationState::Saved}));
    EXPECT_EQ(outcome.stations[1].reason, "超时!!");
    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_folder, folder, &error)) << error;
    EXPECT_EQ(folder.files.size(), 2u);
    // What was read before the silence is not kept: a drive has a whole file or none, and the
    // manifest lists it as failed.
    EXPECT_FALSE(fs::exists(m_folder + "/S007.qx7"));
    ASSERT_EQ(folder.manifest.failed.size(), 1u);
    EXPECT_EQ(folder.manifest.failed[0].station, 7);
}

TEST_F(LineWorkTest, CancelledBackupLeavesNoFolderAndKeepsTheOldOne)
{
    StartThreeModels();
    // Station 3 finishes and brings the count to 1, so the work stops before station 7 is started.
    m_events.cancelAfter = 1;
    LineOutcome outcome = Backup();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(Entries().empty()) << "no folder, no temporary folder";
    EXPECT_EQ(m_events.started, std::vector<int>{3});

    // Puts the count back to 0 and the cancel back to off; with the old values the next backup
    // would be cancelled too.
    m_events = CountingEvents{};
    ASSERT_TRUE(Backup({3}).error.empty());
    // The count already stands at 1 from the backup of station 3, so 2 is reached after the first
    // station of the next run.
    m_events.cancelAfter = 2;
    outcome = Backup({3, 7, 12});
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(Entries(), std::vector<std::string>{"line-a"});
    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_folder, folder, &error)) << error;
    EXPECT_EQ(folder.files.size(), 1u) << "the earlier backup, whole";
}

// The job's cancel, as the line window's Cancel gives it, ends the read under way at once: that
// drive is listed as not done, not as a drive that did not answer, and the rest are not asked.
TEST_F(LineWorkTest, AJobCancelledMidReadListsTheDriveAsNotDone)
{
    StartThreeModels();
    LineOwner owner;
    // Takes the cancel from the owner instead of a count of stations, so it can come in the middle
    // of a drive. It keeps a reference, so the owner has to outlive it.
    struct OwnerEvents : LineEvents
    {
        explicit OwnerEvents(const LineOwner &owner)
            : owner(owner)
        {}
        bool CancelRequested() override { return owner.Cancelled(); }
        const LineOwner &owner;
    } events(owner);
    LineOutcome outcome;
    // The job captures locals by reference and runs on the owner's thread, so those locals must
    // stay alive until WaitIdle has returned.
    owner.Post([&] {
        CLineSession session(m_protocol, m_state.Settings, events);
        BackupRequest request;
        request.folder = m_folder;
        request.stations = {3, 7, 12};
        request.line.port = "COM1";
        outcome = CLineBackup(session).Run(request);
    });
    const auto start = std::chrono::steady_clock::now();
    // Two requests to station 7 show that its read has begun, so the cancel falls inside it. The
    // limit of 20 seconds keeps the test from hanging if they never come.
    while (RequestsTo(7).size() < 2 && MillisecondsSince(start) < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    owner.CancelAll();
    // The outcome is written by the other thread and may be read only after this wait.
    owner.WaitIdle();

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(States(outcome),
              (std::vector<StationState>{StationState::Saved, StationState::NotDone,
                                         StationState::NotDone}));
    ASSERT_EQ(outcome.stations.size(), 3u);
    // The reason tells a cancelled read from a timed-out one, which would carry the text for no
    // answer.
    EXPECT_EQ(outcome.stations[1].reason, "已取消");
    EXPECT_TRUE(RequestsTo(12).empty());
    EXPECT_TRUE(Entries().empty()) << "no folder, no temporary folder";
}

TEST_F(LineWorkTest, BackupWillNotReplaceAFolderThatIsNotALine)
{
    StartThreeModels();
    fs::create_directories(m_folder);
    {
        std::ofstream(m_folder + "/notes.txt") << "mine";
    }
    // The folder holds a file but no manifest. It is refused before station 3 is asked anything,
    // so no time is spent reading a backup that could not be put in place.
    const LineOutcome outcome = Backup({3});
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_TRUE(RequestsTo(3).empty());
    EXPECT_TRUE(fs::exists(m_folder + "/notes.txt"));
}

TEST_F(LineWorkTest, VerifyFindsAChangedValueAModelChangeAndADriveNotInTheFolder)
{
    // Station 14 is on the line but is left out of the backup below, so the verify can find it
    // only by searching.
    StartLine({Drive(3, 0), Drive(7, 3), Drive(12, 5), Drive(14, 2)});
    Link(3);
    ASSERT_TRUE(Backup({3, 7, 12}).error.empty());
    // Kept before the register is changed, because it is the value the folder holds and is
    // compared with later.
    const std::uint16_t folderF07 = m_line->Register(12, RegisterOf(kF07));
    m_line->SetRegister(12, RegisterOf(kF07), folderF07 + 100);
    // Flipping the lowest bit gives a different value whatever the register held, and moves it by
    // just one.
    m_line->SetRegister(12, RegisterOf(kC05), m_line->Register(12, RegisterOf(kC05)) ^ 1);
    // The folder has model 3 for this station, so it counts as another model and is not listed as
    // merely differing.
    m_line->SetRegister(7, kModelRegister, 4);

    const LineOutcome outcome = Verify({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(States(outcome),
              (std::vector<StationState>{StationState::Same, StationState::ModelDiffers,
                                         StationState::Differs, StationState::NotInFolder}));
    EXPECT_FALSE(outcome.AllSame());
    const StationOutcome &twelve = outcome.stations[2];
    // Exactly the two changed parameters are listed, in parameter order: F07 with id 7 before C05
    // with id 105.
    ASSERT_EQ(twelve.differences.size(), 2u);
    EXPECT_EQ(twelve.differences[0].id, kF07);
    EXPECT_EQ(twelve.differences[0].driveValue, folderF07 + 100);
    EXPECT_EQ(twelve.differences[0].folderValue, folderF07);
    EXPECT_EQ(twelve.differences[1].id, kC05);
    EXPECT_EQ(StateText(twelve), "2 个参数不同");
    // Both models are reported, the drive's 4 and the folder's 3.
    EXPECT_EQ(outcome.stations[1].model, 4);
    EXPECT_EQ(outcome.stations[1].folderModel, 3);
    EXPECT_EQ(outcome.stations[3].station, 14);
    EXPECT_EQ(outcome.stations[3].model, 2);

    // The drive now answers nothing at all, which must come out as no answer and not as a
    // difference.
    m_line->SetFaults(3, {{FaultKind::Silent}});
    EXPECT_EQ(Verify({}).stations[0].state, StationState::NoAnswer);
}

// The journal is the test program's own (QX725_DATA_DIR): a verify names the last write of a
// differing parameter, says when there is none, and makes no journal where there is none.
TEST_F(LineWorkTest, VerifyNamesTheLastWriteOfADifferingParameter)
{
    StartLine({Drive(3, 0)});
    Link(3);
    ASSERT_TRUE(Backup({3}).error.empty());
    // Two parameters are changed so that one can gain a write on record while the other stays
    // without.
    for (const int id : {kF07, kF08})
        m_line->SetRegister(3, RegisterOf(id), m_line->Register(3, RegisterOf(id)) + 100);
    // Runs a new verify at each call, so it sees what the journal holds at that moment. The notes
    // are keyed by parameter id.
    const auto notesOfThree = [this] {
        const LineOutcome outcome = Verify({});
        std::map<int, std::string> notes;
        for (const ParamDifference &d : outcome.stations.at(0).differences)
            notes[d.id] = d.note;
        return notes;
    };

    EXPECT_EQ(notesOfThree(),
              (std::map<int, std::string>{{kF07, kNoWriteOnRecord}, {kF08, kNoWriteOnRecord}}));
    EXPECT_FALSE(fs::exists(JournalPath()));

    // The port as the writes name it: as the line was opened.
    JournalRow row = WriteRow(m_line->SlavePath(), 3, "F07", JournalTimeNow(), "张三");
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");
    // Same station number but another port: F08 must stay without a write on record, so the port
    // has to count in the match as well as the station.
    row.port = "COM2"; // another line's station 3
    row.code = "F08";
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");
    const std::map<int, std::string> notes = notesOfThree();
    EXPECT_EQ(notes.at(kF07), "最近写入: " + ChangeNotes::LocalTime(row.time) + " 张三 (qx725ctl)");
    EXPECT_EQ(notes.at(kF08), kNoWriteOnRecord);
}

TEST_F(LineWorkTest, RestoreRefusesAModelMismatchAndWritesTheOthers)
{
    StartThreeModels();
    ASSERT_TRUE(Backup().error.empty());
    const std::uint16_t saved = m_line->Register(12, RegisterOf(kF07));
    // Moves the drive away from the folder, so that finding the saved value again proves that the
    // restore wrote it.
    m_line->SetRegister(12, RegisterOf(kF07), saved + 1);
    // The file of station 3 was made for model 0, so the restore has to refuse this drive.
    m_line->SetRegister(3, kModelRegister, 4);
    // Drops the requests of the backup, so that the counts below cover the restore alone.
    m_line->ClearRequests();

    LineOutcome outcome = Restore(true);
    EXPECT_EQ(States(outcome),
              (std::vector<StationState>{StationState::ModelDiffers, StationState::Written,
                                         StationState::Written}));
    EXPECT_EQ(outcome.stations[0].reason, "参数F00: 变频器马力错误!");
    EXPECT_TRUE(WritesTo(3).empty());
    // One write per parameter would make 99 requests.
    EXPECT_LE(WritesTo(7).size(), 16u) << "the 99 parameters go in blocks";
    EXPECT_FALSE(WritesTo(7).empty());
    EXPECT_EQ(m_line->Register(12, RegisterOf(kF07)), saved);

    // Without this, the writes of the first restore to station 7 would make the last check fail.
    m_line->ClearRequests();
    // Station 3 still has the wrong model and comes first, so the work ends there.
    outcome = Restore(false);
    EXPECT_EQ(States(outcome),
              (std::vector<StationState>{StationState::ModelDiffers, StationState::NotDone,
                                         StationState::NotDone}));
    EXPECT_TRUE(RequestsTo(7).empty()) << "abort leaves the rest alone";
}

} // namespace

namespace {

TEST_F(LineWorkTest, TheFolderKeepsALearntBlockLimitForTheNextVisit)
{
    // This drive takes no more than 4 parameters at a time, which the protocol has to find out
    // during the backup. Station 3 has no such limit set.
    SimDriveConfig four = Drive(7, 3);
    four.maxBlock = 4;
    StartLine({Drive(3, 0), four});
    Link(3);
    ASSERT_TRUE(Backup({3, 7}).error.empty());
    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_folder, folder, &error)) << error;
    ASSERT_EQ(folder.manifest.stations.size(), 2u);
    // Zero stands for no limit learnt.
    EXPECT_EQ(folder.manifest.stations[0].readBlock, 0);
    EXPECT_EQ(folder.manifest.stations[1].readBlock, 4);
    EXPECT_EQ(folder.manifest.stations[1].writeBlock, 0); // nothing was written
    // The limit also has to survive being written as text and parsed again.
    EXPECT_EQ(ParseManifest(FormatManifest(folder.manifest), nullptr)->stations[1].readBlock, 4);

    // A new visit (the port opened again forgets what it learnt) starts from the folder's.
    ASSERT_EQ(m_protocol.Close(), 0);
    Link(3);
    // Shows that the protocol really forgot the limit; otherwise the small reads below would not
    // prove that it came from the folder.
    ASSERT_EQ(m_protocol.BlockLimit(7), CDriveProtocol::kMaxBlock);
    m_line->ClearRequests();
    Verify({});
    const std::vector<SimRequest> toSeven = RequestsTo(7);
    ASSERT_FALSE(toSeven.empty());
    for (const SimRequest &request : toSeven) {
        // Loopbacks and other functions are passed over, because the limit checked here is the one
        // for read blocks.
        if (request.function == kReadFunction) {
            EXPECT_LE(request.value, 4) << request.frame;
        }
    }
}

} // namespace
