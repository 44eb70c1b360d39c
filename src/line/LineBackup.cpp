/*
 * Makes a backup in stages: the target is checked and its link resolved, the stations are taken
 * from the request or searched for, each is read and saved into a temporary folder, and the
 * manifest goes in last, just before the swap. Run owns that folder and one LineManifest, which
 * BackUpStation fills as it goes: every station it handles ends up either in `stations` or in
 * `failed`. Whatever stops the work is gathered in the LineOutcome, and the swap is reached only
 * with no error, no cancel, the link still there and at least one drive saved.
 */
#include "line/LineBackup.h"

#include "comm/protocol/DriveProtocol.h"
#include "document/AtomicFile.h"
#include "document/KestrinDoc.h"
#include "document/ValuesRead.h"
#include "line/FolderSwap.h"
#include "line/LineFolder.h"
#include "line/LineSession.h"
#include "params/DriveModels.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder a backup is to replace: a trailing slash names the folder itself, and a symbolic
// link is followed, so that the link stays and its folder gets the new backup. Empty with
// `error` set for a link that leads nowhere.
std::string TargetOf(const std::string &folder, std::string *error)
{
    // "/data/line//" becomes "/data/line", while "/" alone is kept by the size test. The slashes
    // must go before the link test, because a path ending in a slash is looked up through the link
    // and would not be seen as one.
    std::string target = folder;
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    std::error_code ec;
    if (!fs::is_symlink(target, ec))
        return target;
    // canonical needs every part of the path to exist, so a dangling link ends up in `ec`.
    const fs::path resolved = fs::canonical(target, ec);
    if (ec) {
        *error = folder + ": 符号链接指向的文件夹不存在, 未写文件夹";
        return {};
    }
    return resolved.string();
}

// The swap removes the old folder, so this keeps other data from being replaced. The manifest's
// presence is enough; its text is not parsed, so a line folder with a damaged manifest can still
// be backed up over.
bool IsReplaceable(const fs::path &target)
{
    std::error_code ec;
    if (!fs::exists(target, ec))
        return true;
    if (!fs::is_directory(target, ec))
        return false;
    return fs::exists(target / kManifestName, ec) || fs::is_empty(target, ec);
}

} // namespace

std::string UtcTimestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one buffer between threads.
    // The text takes 20 characters and its end mark, well within 32.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

CLineBackup::CLineBackup(CLineSession &session)
    : m_session(session)
{}

std::string CLineBackup::CheckTarget(const std::string &folder)
{
    std::string error;
    const std::string target = folder.empty() ? std::string() : TargetOf(folder, &error);
    // An empty target has two causes, told apart by `error`: no folder was given, or the link
    // could not be resolved.
    if (target.empty())
        return error.empty() ? "没有给出文件夹" : error;
    if (!IsReplaceable(target))
        return folder + ": 已存在, 但不是整线文件夹; 未改动";
    return {};
}

std::map<int, std::string> CLineBackup::TitlesOf(const std::string &folder)
{
    std::string text;
    std::map<int, std::string> titles;
    // A missing manifest and one that does not parse both give an empty map, so the caller cannot
    // tell them from a line without titles.
    if (!ReadWholeFile(folder + "/" + kManifestName, text))
        return titles;
    if (const std::optional<LineManifest> manifest = ParseManifest(text, nullptr)) {
        for (const ManifestStation &station : manifest->stations) {
            if (!station.title.empty())
                titles[station.station] = station.title;
        }
    }
    return titles;
}

LineOutcome CLineBackup::Run(const BackupRequest &request)
{
    LineOutcome outcome;
    outcome.error = CheckTarget(request.folder);
    if (!outcome.error.empty())
        return outcome;
    // CheckTarget hands back only a message, so the path is resolved again here. The swap needs
    // the real folder; given the link's own path, it would replace the link.
    const std::string target = TargetOf(request.folder, &outcome.error);
    if (!m_session.KeepsLink(outcome))
        return outcome;
    std::vector<int> stations = request.stations;
    // Stations named in the request skip the search. `searched` then stays false, and Finished
    // does not ask whether a search was settled.
    if (stations.empty()) {
        outcome.search = m_session.Search(request.searchStations, request.search);
        outcome.searched = true;
        outcome.cancelled = outcome.search.cancelled;
        // A search that could not settle which stations are there makes no backup that
        // looks whole.
        if (outcome.cancelled || !m_session.KeepsLink(outcome) || !outcome.search.settled)
            return outcome;
        stations = outcome.search.found;
    }
    if (stations.empty()) {
        outcome.error = "没有找到变频器, 未写文件夹";
        return outcome;
    }
    // Made only after the checks and the search, so the returns above leave nothing to clean up.
    // It lies beside the target because a rename cannot cross file systems.
    const std::string temporary = MakeFolderBeside(target, &outcome.error);
    if (temporary.empty())
        return outcome;
    LineManifest manifest;
    manifest.line = request.line;
    manifest.made = UtcTimestamp();
    // The callback adds to `manifest` by reference, so the manifest is complete only once
    // EachStation has returned.
    outcome.stations = m_session.EachStation(stations, [&](int station) {
        return BackUpStation(station, request, temporary, manifest);
    });
    bool anySaved = false;
    for (const StationOutcome &station : outcome.stations)
        anySaved = anySaved || station.state == StationState::Saved;
    outcome.cancelled = m_session.State().CancelRequested;
    // A backup that did not reach every station it set out to reach replaces nothing.
    const bool reached = m_session.KeepsLink(outcome) && !outcome.cancelled;
    // Has to follow the station loop, since it only fills in entries that are already in the
    // manifest.
    KeepBlockLimits(manifest, m_session.Protocol().BlockLimits());
    // One saved drive is enough. With stations 1, 2 and 3 and no answer from 2, the manifest lists
    // 1 and 3, names 2 under `failed`, and the folder is still moved into place.
    if (reached && anySaved
        && !WriteFileAtomically((fs::path(temporary) / kManifestName).string(),
                                FormatManifest(manifest)))
        outcome.error = temporary + ": 不能写入 " + kManifestName;
    // The order of the tests matters: ReplaceFolder runs only when everything before it holds. If
    // it fails, or is not reached, the temporary folder is removed here.
    if (!reached || !anySaved || !outcome.error.empty()
        || !ReplaceFolder(temporary, target, &outcome.error)) {
        std::error_code ec;
        fs::remove_all(temporary, ec);
        // This message is for a complete pass that saved nothing; a cancel, a lost link or an
        // earlier error keeps its own explanation.
        if (!anySaved && outcome.error.empty() && reached)
            outcome.error = "没有能读取的变频器, 未写文件夹";
    }
    return outcome;
}

StationOutcome CLineBackup::BackUpStation(int station, const BackupRequest &request,
                                          const std::string &into, LineManifest &manifest)
{
    StationOutcome outcome;
    outcome.station = station;
    const auto title = request.titles.find(station);
    outcome.title = title == request.titles.end() ? std::string() : title->second;
    const DriveRead read = m_session.ReadDrive(station);
    if (!read.ok) {
        m_session.FailedBecause(outcome);
        // The reason is copied after FailedBecause has been given the outcome, so manifest and
        // outcome tell the same story.
        manifest.failed.push_back({station, outcome.reason});
        return outcome;
    }
    outcome.model = read.model;
    outcome.version = read.version;
    // The document a read makes, as the read command makes it, with the station's title; from
    // a state of its own, so the line's seed and current model stay as they were.
    AppState state = m_session.State();
    state.CurrentModel = read.model;
    ValuesRead values;
    values.values = read.values;
    values.SeedInto(state.Seed, true);
    CKestrinDoc doc(state);
    doc.OnNewDocument();
    // Titles are indexed from 0 and stations from 1: station 7 has its title at index 6.
    doc.StationTitles[station - 1] = outcome.title;
    const std::string file = StationFileName(station);
    const SaveResult saved = doc.SaveTo(into + "/" + file);
    if (!saved.Ok) {
        outcome.state = StationState::Failed;
        outcome.reason = saved.Error;
        manifest.failed.push_back({station, outcome.reason});
        return outcome;
    }
    outcome.state = StationState::Saved;
    // Listed only after the save succeeded, because ReadLineFolder refuses a whole folder when one
    // listed file cannot be read.
    manifest.stations.push_back(
        {station, file, read.model, ModelName(read.model), read.version, outcome.title});
    return outcome;
}
