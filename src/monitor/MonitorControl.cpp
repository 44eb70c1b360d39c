/*
 * Builds the start, poll and request parts around one m_table, which must stay declared before
 * them because members are constructed in declaration order.
 */
#include "monitor/MonitorControl.h"

CMonitorControl::CMonitorControl(CDriveProtocol &protocol, Prompts &prompts, AppState &state,
                                 MonitorWindows &windows)
    : m_start({protocol, prompts, state, m_table, windows})
    , m_poll({protocol, prompts, state, m_table, windows})
    , m_requests({protocol, prompts, state, m_table, windows})
{}

void CMonitorControl::OnPollTimer()
{
    m_poll.OnPollTimer();
    m_requests.RunHeld();
}

void CMonitorControl::OnMonitorRequest(int kind, int station)
{
    m_requests.OnMonitorRequest(kind, station);
}
