#include "line/LineBackup.h"

#include "document/AtomicFile.h"
#include "document/KestrinDoc.h"
#include "line/LineFolder.h"
#include "line/LineSession.h"
#include "params/DriveModels.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A hidden folder beside the target, made for this backup alone. Made by mkdir, not mkdtemp,
// so that once moved into place it has the mode any folder of the user gets (mkdtemp's is 0700,
// which would keep the line's files from whoever the user shares them with).
std::string MakeTemporaryFolder(const fs::path &target, std::string *error)
{
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::string folder
            = (parent / ("." + target.filename().string() + ".part-" + suffix)).string();
        if (::mkdir(folder.c_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            break;
    }
    *error = parent.string() + ": 不能在此建立文件夹";
    return {};
}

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
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

CLineBackup::CLineBackup(CLineSession &session)
    : m_session(session)
{}

std::map<int, std::string> CLineBackup::TitlesOf(const std::string &folder)
{
    std::string text;
    std::map<int, std::string> titles;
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
    const fs::path target(request.folder);
    if (request.folder.empty() || !IsReplaceable(target)) {
        outcome.error = request.folder + ": exists and is not a line folder; it is left alone";
        return outcome;
    }
    std::vector<int> stations = request.stations;
    if (stations.empty()) {
        outcome.search = m_session.Search(request.searchStations, request.search);
        outcome.searched = true;
        if (outcome.search.cancelled) {
            outcome.cancelled = true;
            return outcome;
        }
        stations = outcome.search.found;
    }
    if (stations.empty()) {
        outcome.error = "没有找到变频器, 未写文件夹";
        return outcome;
    }
    const std::string temporary = MakeTemporaryFolder(target, &outcome.error);
    if (temporary.empty())
        return outcome;
    LineManifest manifest;
    manifest.line = request.line;
    manifest.made = UtcTimestamp();
    outcome.stations = m_session.EachStation(stations, [&](int station) {
        return BackUpStation(station, request, temporary, manifest);
    });
    bool anySaved = false;
    for (const StationOutcome &station : outcome.stations)
        anySaved = anySaved || station.state == StationState::Saved;
    outcome.cancelled = m_session.State().CancelRequested;
    if (!outcome.cancelled && anySaved
        && !WriteFileAtomically((fs::path(temporary) / kManifestName).string(),
                                FormatManifest(manifest)))
        outcome.error = temporary + ": the manifest cannot be written";
    if (outcome.cancelled || !anySaved || !outcome.error.empty()
        || !MoveIntoPlace(temporary, request.folder, &outcome.error)) {
        std::error_code ec;
        fs::remove_all(temporary, ec);
        if (!anySaved && outcome.error.empty() && !outcome.cancelled)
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
        manifest.failed.push_back({station, outcome.reason});
        return outcome;
    }
    outcome.model = read.model;
    outcome.version = read.version;
    // The document a read makes, as the read command makes it, with the station's title.
    AppState &state = m_session.State();
    state.CurrentModel = read.model;
    state.Seed.CompareMode = 0;
    state.Seed.ReadGroupF = state.Seed.ReadGroupC = true;
    state.Seed.LoadFromDrive = true;
    CKestrinDoc doc(state);
    doc.OnNewDocument();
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
    manifest.stations.push_back(
        {station, file, read.model, ModelName(read.model), read.version, outcome.title});
    return outcome;
}

bool CLineBackup::MoveIntoPlace(const std::string &temporary, const std::string &target,
                                std::string *error)
{
    std::error_code ec;
    const fs::path to(target);
    std::string old;
    if (fs::exists(to, ec)) {
        // The old folder steps aside first, so there is never a moment without a whole line.
        old = MakeTemporaryFolder(to, error);
        if (old.empty())
            return false;
        fs::remove(old, ec);
        fs::rename(to, old, ec);
        if (ec) {
            *error = target + ": 不能替换 (" + ec.message() + ")";
            return false;
        }
    }
    fs::rename(temporary, to, ec);
    if (ec) {
        *error = target + ": 不能写入 (" + ec.message() + ")";
        if (!old.empty())
            fs::rename(old, to, ec);
        return false;
    }
    if (!old.empty())
        fs::remove_all(old, ec);
    return true;
}
