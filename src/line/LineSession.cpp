/*
 * Runs searches and reads on one open port with application state and prompts of its own. The
 * constructor turns the port's messages to the session's prompts and the destructor turns them
 * back, so reasons for failures can be read from there. EachStation drives the per-station work of
 * its callers and asks ShouldStop before it starts a station; that check copies a cancel from the
 * events into `m_state`, which the search and read sequences are given.
 */
#include "line/LineSession.h"

#include "comm/job/DriveReader.h"
#include "comm/protocol/DriveProtocol.h"
#include "line/LineEvents.h"
#include "line/LineOutcome.h"

// m_prompts is declared before m_portPrompts and so exists when it is handed to the port; swapping
// the two members would pass on an object not yet built.
CLineSession::CLineSession(CDriveProtocol &protocol, const AppSettings &settings,
                           LineEvents &events)
    : m_protocol(protocol)
    , m_events(events)
    , m_prompts(events)
    , m_portPrompts(protocol.RedirectPrompts(m_prompts))
{
    // The sequences ask for a link; the port is open and each station is asked directly.
    m_state.Connected = true;
    m_state.Settings = settings;
}

CLineSession::~CLineSession()
{
    m_protocol.RedirectPrompts(m_portPrompts);
}

SearchReport CLineSession::Search(const std::vector<int> &stations, const SearchSettings &settings)
{
    // Forgets an earlier cancel, so a caller that must respect one asks ShouldStop first, as
    // CLineVerify::Run does.
    m_state.CancelRequested = false;
    m_prompts.BeginSearch(static_cast<int>(stations.size()));
    m_prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                           [this] { m_state.CancelRequested = true; });
    CLineSearch search(m_protocol, m_prompts, m_state);
    SearchReport report = search.Run(stations, settings);
    m_prompts.CloseProgress();
    return report;
}

DriveRead CLineSession::ReadDrive(int station)
{
    DriveRead read;
    m_prompts.BeginStation(kStationReadSteps);
    CDriveReader reader(m_protocol, m_prompts, m_state);
    ValueArray values{};
    read.ok = reader.ReadDriveParameters(station, true, true, values);
    // Model and version are passed on even when the read failed; the values are copied on success
    // and stay zero otherwise.
    read.model = reader.LastReadModel();
    read.version = reader.LastReadVersion();
    if (read.ok) {
        read.values = values;
    } else {
        read.reason = m_prompts.Reason();
        read.timedOut = m_prompts.TimedOut();
    }
    return read;
}

std::vector<StationOutcome> CLineSession::EachStation(
    const std::vector<int> &stations, const StationWork &work,
    const std::function<bool(const StationOutcome &)> &stopAfter)
{
    std::vector<StationOutcome> outcomes;
    bool stopped = false;
    for (std::size_t k = 0; k < stations.size(); ++k) {
        StationOutcome outcome;
        outcome.station = stations[k];
        // A stop does not end the loop: the remaining stations still get an outcome, so the result
        // matches the input in length and order. With stations 1, 2, 3 and a stop after 1,
        // stations 2 and 3 are listed with a reason. A lost link is named ahead of a cancel, and a
        // stop by `stopAfter` comes last.
        if (stopped || ShouldStop()) {
            outcome.reason = LinkLost()                ? LostLinkText(m_protocol.DevicePath())
                             : m_state.CancelRequested ? "已取消"
                                                       : "已中断";
        } else {
            m_events.StationStarted(stations[k], static_cast<int>(k),
                                    static_cast<int>(stations.size()));
            outcome = work(stations[k]);
            stopped = stopAfter && stopAfter(outcome);
        }
        m_events.StationFinished(outcome);
        outcomes.push_back(outcome);
    }
    return outcomes;
}

bool CLineSession::ShouldStop()
{
    if (m_events.CancelRequested())
        m_state.CancelRequested = true;
    return m_state.CancelRequested || LinkLost();
}

bool CLineSession::LinkLost() const
{
    // A port that is not open counts as lost too, even if no device loss was noticed.
    return m_protocol.DeviceLost() || !m_protocol.IsOpen();
}

bool CLineSession::KeepsLink(LineOutcome &outcome) const
{
    if (!LinkLost())
        return true;
    outcome.lost = LostLinkText(m_protocol.DevicePath());
    return false;
}

void CLineSession::FailedBecause(StationOutcome &outcome) const
{
    outcome.state = m_prompts.TimedOut() ? StationState::NoAnswer : StationState::Failed;
    outcome.reason = m_prompts.Reason();
}
