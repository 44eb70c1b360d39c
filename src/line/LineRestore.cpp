/*
 * Writes the values stored in a line's folder back to the drives, one station after another. Run
 * picks the stations and hands them to the session's EachStation, which calls RestoreStation for
 * those it gets to and lists the others with a reason. RestoreStation asks the drive for its
 * identity before it writes, and a drive that doesn't answer or is of another model gets no write.
 * Failure texts come from the session's prompts, so they are fetched right after the step that
 * failed.
 */
#include "line/LineRestore.h"

#include "comm/job/WriteSequence.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "line/LineFolder.h"
#include "line/LineSession.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>

namespace {

constexpr int kModelId = 0;
constexpr int kWriteSteps = 55 + 56; // the write steps past the parameters it skips too

} // namespace

CLineRestore::CLineRestore(CLineSession &session)
    : m_session(session)
{}

LineOutcome CLineRestore::Run(const RestoreRequest &request)
{
    LineFolder folder;
    LineOutcome outcome;
    if (!ReadLineFolder(request.folder, folder, &outcome.error))
        return outcome;
    return Run(folder, request);
}

LineOutcome CLineRestore::Run(const LineFolder &folder, const RestoreRequest &request)
{
    LineOutcome outcome;
    if (!m_session.KeepsLink(outcome))
        return outcome;
    m_session.Protocol().SeedBlockLimits(BlockLimitsOf(folder.manifest));
    std::vector<int> stations;
    for (const ManifestStation &station : folder.manifest.stations) {
        // An empty request list selects the whole manifest. The manifest's order is kept, and a
        // requested number that the manifest lacks is dropped without a message.
        if (request.stations.empty()
            || std::count(request.stations.begin(), request.stations.end(), station.station))
            stations.push_back(station.station);
    }
    outcome.stations = m_session.EachStation(
        stations, [&](int station) { return RestoreStation(station, folder); },
        [&](const StationOutcome &station) {
            // Without continueOnError, a refused model ends the run just as a failed write does,
            // since both leave a state other than Written.
            return station.state != StationState::Written && !request.continueOnError;
        });
    outcome.cancelled = m_session.State().CancelRequested;
    m_session.KeepsLink(outcome);
    return outcome;
}

StationOutcome CLineRestore::RestoreStation(int station, const LineFolder &folder)
{
    StationOutcome outcome;
    outcome.station = station;
    for (const ManifestStation &s : folder.manifest.stations) {
        if (s.station == station)
            outcome.title = s.title;
    }
    const ValueArray &values = folder.files.at(station).Values;
    outcome.folderModel = values[IndexOfId(kModelId)];
    LinePrompts &prompts = m_session.SessionPrompts();
    prompts.BeginStation(kWriteSteps);
    const DriveIdentity drive = ReadDriveIdentity(m_session.Protocol(), station);
    if (drive.result != ReplyOk) {
        // This puts the error before the session's prompts, from which FailedBecause then takes
        // the reason; the two calls can't change places.
        m_session.Protocol().ShowTransactError(drive.result, m_session.Protocol().LastReply(),
                                               PromptOwner::View);
        m_session.FailedBecause(outcome);
        return outcome;
    }
    outcome.model = drive.model;
    outcome.version = drive.version;
    if (drive.model != outcome.folderModel) {
        outcome.state = StationState::ModelDiffers;
        outcome.reason = Text(TextId::WrongHorsepower);
        return outcome;
    }
    CWriteSequence write(m_session.Protocol(), prompts, m_session.State());
    const WriteOutcome written = write.WriteStations(values, {station}, ParamGroups{});
    // One station was asked for, so a count of 0 is a failure even when Failed isn't set.
    if (written.Failed || written.StationsWritten != 1) {
        m_session.FailedBecause(outcome);
        return outcome;
    }
    outcome.state = StationState::Written;
    return outcome;
}
