/*
 * Forwards window operations from a job to the real windows through CLineJobs::CallGui and keeps a
 * noted copy of their state for the job's questions. OnWindow is the common path: it makes the
 * call, then notes the state again.
 */
#include "app/ui/QueuedMonitorWindows.h"

#include "ui/LineJobs.h"

CQueuedMonitorWindows::CQueuedMonitorWindows(CLineJobs &jobs, MonitorWindows &windows)
    : m_jobs(jobs)
    , m_windows(windows)
{}

void CQueuedMonitorWindows::Note()
{
    m_single = m_windows.HasSingle();
    m_multi = m_windows.HasMulti();
    m_topRow = m_windows.TopRow();
}

void CQueuedMonitorWindows::OnWindow(const std::function<void()> &call)
{
    m_jobs.CallGui([this, &call] {
        call();
        // Noted within the same call, so a job that has just opened or cancelled a window sees the
        // change in its next question.
        Note();
    });
}

bool CQueuedMonitorWindows::OpenSingle(int station)
{
    bool opened = false;
    // Captures locals by reference, which relies on CallGui returning only after the call has run.
    OnWindow([&] { opened = m_windows.OpenSingle(station); });
    return opened;
}

bool CQueuedMonitorWindows::OpenMulti(int topRow)
{
    bool opened = false;
    OnWindow([&] { opened = m_windows.OpenMulti(topRow); });
    return opened;
}

void CQueuedMonitorWindows::Activate()
{
    OnWindow([this] { m_windows.Activate(); });
}

void CQueuedMonitorWindows::CancelSingle()
{
    OnWindow([this] { m_windows.CancelSingle(); });
}

void CQueuedMonitorWindows::ClosePanelStation(int station)
{
    OnWindow([&] { m_windows.ClosePanelStation(station); });
}

void CQueuedMonitorWindows::RefreshStatusPanes()
{
    OnWindow([this] { m_windows.RefreshStatusPanes(); });
}
