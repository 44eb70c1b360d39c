#pragma once

#include "monitor/MonitorWindows.h"

#include <atomic>
#include <functional>

class CLineJobs;

// The monitor windows as the monitor's jobs on the line's thread see them.
//
// What a poll cycle asks at every step (which window is open, the multi monitor's row) is read
// from what the window's thread noted last (Note), and the refreshes it asks for wait for the
// end of its job, when its values have come over: a cycle meets the window's copies only to
// show a box, so the operation it marks on the line's copy of the state never reaches the
// window, whose buttons go on taking requests meanwhile. What the start and an error's abort
// do to the windows is carried out on the window's thread while the line waits
// (CLineJobs::CallGui). On the window's thread every call runs in place.
class CQueuedMonitorWindows : public MonitorWindows
{
public:
    CQueuedMonitorWindows(CLineJobs &jobs, MonitorWindows &windows);

    // On the window's thread, after a window opened or closed and before a cycle.
    void Note();
    // On the window's thread: whether a refresh was asked for since the last call.
    bool TakeRefresh() { return m_refreshWanted.exchange(false); }

    bool HasSingle() const override { return m_single; }
    bool HasMulti() const override { return m_multi; }
    bool OpenSingle(int station) override;
    bool OpenMulti(int topRow) override;
    void Activate() override;
    void RefreshDisplay() override { m_refreshWanted = true; }
    void CancelSingle() override;
    int TopRow() const override { return m_topRow; }
    void ClosePanelStation(int station) override;
    void RefreshStatusPanes() override;

private:
    void OnWindow(const std::function<void()> &call);

    CLineJobs &m_jobs;
    MonitorWindows &m_windows;
    std::atomic<bool> m_single{false};
    std::atomic<bool> m_multi{false};
    std::atomic<int> m_topRow{0};
    std::atomic<bool> m_refreshWanted{false};
};
