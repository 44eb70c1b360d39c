#pragma once

#include "monitor/MonitorPoll.h"
#include "monitor/MonitorRequests.h"
#include "monitor/MonitorStart.h"
#include "monitor/MonitorTable.h"

// The main frame's monitor: the data table and the drive traffic around it, the start, the
// poll and the requests of the windows.
class CMonitorControl
{
public:
    CMonitorControl(CDriveProtocol &protocol, Prompts &prompts, AppState &state,
                    MonitorWindows &windows);
    CMonitorControl(const CMonitorControl &) = delete;
    CMonitorControl &operator=(const CMonitorControl &) = delete;

    MonitorTable &Table() { return m_table; }
    CMonitorStart &Start() { return m_start; }
    CMonitorPoll &Poll() { return m_poll; }
    CMonitorRequests &Requests() { return m_requests; }

    // A tick of the poll timer: the poll cycle, then the requests that came during it.
    void OnPollTimer();
    // Message 3054.
    void OnMonitorRequest(int kind, int station);

private:
    MonitorTable m_table;
    CMonitorStart m_start;
    CMonitorPoll m_poll;
    CMonitorRequests m_requests;
};
