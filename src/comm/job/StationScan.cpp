/*
 * Walks the stations in the given order and returns the first one that answers a loopback. Run
 * owns the progress window and Probe does the search. Both the window's Cancel and a stop of the
 * job end up in CancelRequested, which Run reads once Probe is back.
 */
#include "comm/job/StationScan.h"

#include "comm/job/LineSearch.h"
#include "comm/job/StopCheck.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/Loopback.h"
#include "document/AppState.h"

CStationScan::CStationScan(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

int CStationScan::Run(const std::vector<int> &stations)
{
    m_prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                           [this] { m_state.CancelRequested = true; });
    m_prompts.SetProgressRange(0, static_cast<int>(stations.size()));
    const int found = Probe(stations);
    // A cancelled window has closed itself.
    if (!m_state.CancelRequested)
        m_prompts.CloseProgress();
    // A cancel outweighs a station found, so the caller never gets a number from a cancelled scan.
    return m_state.CancelRequested ? 0 : found;
}

int CStationScan::Probe(const std::vector<int> &stations)
{
    for (int station : stations) {
        m_prompts.SetProgressText(StationSearchText(station));
        m_prompts.StepProgress();
        if (StopAsked(m_prompts, m_state))
            return 0;
        TransactResult result = Loopback(station);
        if (StopAsked(m_prompts, m_state))
            return 0;
        // A second loopback rather than the three attempts of the retry rule: a scan of many
        // empty stations is slow enough as it is.
        if (result == NoReply || result == BadFrame)
            result = Loopback(station);
        // Only silence on the last try means an empty station. A damaged frame or an exception
        // reply still shows that something answers there.
        if (result != NoReply)
            return station;
        if (StopAsked(m_prompts, m_state))
            return 0;
    }
    return 0;
}

TransactResult CStationScan::Loopback(int station)
{
    return SendLoopback(m_protocol, station);
}
