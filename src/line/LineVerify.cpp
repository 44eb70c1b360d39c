/*
 * Reads the drives of a folder's stations, compares them with the stored values and then looks on
 * the rest of the line for drives the folder lacks. Run takes VerifyStation's outcomes from
 * EachStation, lets NoteChanges add the journal notes, appends the stations found by the search
 * and sorts the whole by station number. A cancel or a lost link leaves a partial result that is
 * still returned, with `cancelled` or `lost` set.
 */
#include "line/LineVerify.h"

#include "comm/job/WriteValueCheck.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "line/LineEvents.h"
#include "line/LineFolder.h"
#include "line/LineSession.h"
#include "params/ParamCatalogue.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kModelId = 0;

std::vector<ParamDifference> Differences(const ValueArray &drive, const ValueArray &folder)
{
    std::vector<ParamDifference> differences;
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        // Parameters a restore doesn't write are passed over, so a difference in them doesn't make
        // a station differ. The note is left empty here for NoteChanges.
        if (IsWrittenParameter(id) && drive[row] != folder[row])
            differences.push_back({id, drive[row], folder[row], {}});
    }
    return differences;
}

} // namespace

CLineVerify::CLineVerify(CLineSession &session)
    : m_session(session)
{}

LineOutcome CLineVerify::Run(const VerifyRequest &request)
{
    LineFolder folder;
    LineOutcome outcome;
    if (!ReadLineFolder(request.folder, folder, &outcome.error))
        return outcome;
    return Run(folder, request);
}

LineOutcome CLineVerify::Run(const LineFolder &folder, const VerifyRequest &request)
{
    LineOutcome outcome;
    if (!m_session.KeepsLink(outcome))
        return outcome;
    m_session.Protocol().SeedBlockLimits(BlockLimitsOf(folder.manifest));
    const auto &stations = folder.manifest.stations;
    std::vector<int> numbers;
    numbers.reserve(stations.size());
    for (const ManifestStation &station : stations)
        numbers.push_back(station.station);
    // No `stopAfter` is passed, so a station that differs or fails doesn't keep the others from
    // being read.
    outcome.stations = m_session.EachStation(
        numbers, [&](int station) { return VerifyStation(station, folder); });
    NoteChanges(outcome.stations);
    // Stations of the folder were dealt with above and aren't searched again: a list of 1 to 254
    // with three of them in the folder leaves 251 to ask.
    const std::set<int> inFolder(numbers.begin(), numbers.end());
    std::vector<int> others;
    for (int station : request.searchStations) {
        if (!inFolder.count(station))
            others.push_back(station);
    }
    // ShouldStop has to be asked before Search, because Search clears the session's cancel flag
    // and would start in spite of an earlier cancel.
    if (!others.empty() && !m_session.ShouldStop()) {
        outcome.search = m_session.Search(others, request.search);
        outcome.searched = true;
        // A search cut short by a lost link has not seen the rest of the line.
        const bool whole = m_session.KeepsLink(outcome);
        for (int found : whole ? outcome.search.found : std::vector<int>{}) {
            const DriveIdentity drive = ReadDriveIdentity(m_session.Protocol(), found);
            StationOutcome extra;
            extra.station = found;
            extra.state = StationState::NotInFolder;
            // A drive that was found but doesn't give its identity is still listed, without model
            // and version.
            if (drive.result == ReplyOk) {
                extra.model = drive.model;
                extra.version = drive.version;
            }
            // These stations don't pass through EachStation, so the events are told here.
            m_session.Events().StationFinished(extra);
            outcome.stations.push_back(extra);
        }
    }
    outcome.cancelled = m_session.State().CancelRequested;
    m_session.KeepsLink(outcome);
    std::sort(
        outcome.stations.begin(), outcome.stations.end(),
        [](const StationOutcome &a, const StationOutcome &b) { return a.station < b.station; });
    return outcome;
}

StationOutcome CLineVerify::VerifyStation(int station, const LineFolder &folder)
{
    StationOutcome outcome;
    outcome.station = station;
    const ManifestStation *entry = nullptr;
    for (const ManifestStation &s : folder.manifest.stations) {
        if (s.station == station)
            entry = &s;
    }
    outcome.title = entry ? entry->title : std::string();
    // `at` throws when the folder has no file for the station, so manifest and files must agree.
    const ValueArray &values = folder.files.at(station).Values;
    outcome.folderModel = values[IndexOfId(kModelId)];
    const DriveRead read = m_session.ReadDrive(station);
    if (!read.ok) {
        m_session.FailedBecause(outcome);
        return outcome;
    }
    outcome.model = read.model;
    outcome.version = read.version;
    outcome.driveValues = read.values;
    // Values of another model aren't compared parameter by parameter; the drive's values stay in
    // the outcome.
    if (read.model != outcome.folderModel) {
        outcome.state = StationState::ModelDiffers;
        return outcome;
    }
    outcome.differences = Differences(read.values, values);
    outcome.state = outcome.differences.empty() ? StationState::Same : StationState::Differs;
    return outcome;
}

void CLineVerify::NoteChanges(std::vector<StationOutcome> &stations)
{
    // One open for the whole line, after the drives were read: the journal is not held while
    // the line is waited for. The port is named as the writes name it in their rows.
    const std::string &port = m_session.Protocol().PortName();
    ChangeNotes notes(JournalPath());
    for (StationOutcome &station : stations) {
        for (ParamDifference &difference : station.differences)
            difference.note = notes.Note(port, station.station, CodeText(difference.id));
    }
}
