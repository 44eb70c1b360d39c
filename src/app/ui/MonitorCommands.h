#pragma once

#include "app/ui/CommandParts.h"
#include "app/ui/QueuedMonitorWindows.h"
#include "monitor/MonitorControl.h"
#include "monitor/MonitorPanel.h"
#include "monitor/MonitorWindows.h"
#include "monitor/ui/MonMultiDialog.h"
#include "monitor/ui/MonSingleDialog.h"

#include <QObject>
#include <QPointer>

#include <atomic>

class CDriveCommands;
class CMainFrame;

// The monitor in the desktop program: the monitor command (32782), the poll on the main
// frame's timer, the requests the windows post, and the two monitor windows, which it owns
// for the main frame. It lives as a child of the main frame and goes with it.
//
// The drive traffic (the start, each poll cycle, each request) runs as a job on the line's
// owner thread, on the line's copies of the application state and of the monitor's table; the
// windows draw the window's copy of the table and set their requests there. The two tables
// meet with the two states (CLineJobs), field by field (MonitorTableMerge.h).
class CMonitorCommands : public QObject, public MonitorWindows
{
    Q_OBJECT

public:
    // A child of `frame`; its jobs run on `drive`'s line.
    CMonitorCommands(const CommandParts &parts, CMainFrame &frame, CDriveCommands &drive);
    // Stops the monitor's job, if one runs, before the parts it works on go.
    ~CMonitorCommands() override;

    // The monitor command: the station dialog here, the start on the line.
    void StartMonitor();
    // A tick of the poll timer: while a monitor window is open, a poll cycle is queued for the
    // line unless the line is at work (a cycle or anything else, queued or running), so cycles
    // never pile up behind a slow drive.
    void OnPollTimer();
    // Closes an open monitor window; the link's disconnect calls it.
    void CloseMonitors();
    // The windows show the station titles of the open document: after a document was opened
    // or emptied and after the titles were edited.
    void RefreshTitles();

    // The window's copy of the monitor's table, which the windows show and change.
    MonitorTable &Table() { return m_table; }
    CMonSingleDialog *SingleMonitor() const { return m_single; }
    CMonMultiDialog *MultiMonitor() const { return m_multi; }

    // Shows the station dialog (158); the real dialog unless a test answers it.
    CMonitorStart::StationDialog ShowStationDialog;

    bool HasSingle() const override;
    bool HasMulti() const override;
    bool OpenSingle(int station) override;
    bool OpenMulti(int topRow) override;
    void Activate() override;
    void RefreshDisplay() override;
    void CancelSingle() override;
    int TopRow() const override;
    void ClosePanelStation(int station) override;
    void RefreshStatusPanes() override;

private:
    MonitorPanelContext PanelContext();
    void Post(MonitorRequestKind kind, int station);
    // Queues `work` on the line as the monitor's job; the windows show what it changed once it
    // ended.
    void SubmitOnLine(std::function<void()> work);
    // The monitor's job around `work`, marked while it runs.
    std::function<void()> OnLine(std::function<void()> work);
    std::optional<std::string> TitleOf(int station) const;
    void WindowClosed();

    CommandParts m_parts;
    CMainFrame &m_frame;
    CDriveCommands &m_drive;
    MonitorTable m_table;       // the window's copy
    MonitorTable m_tableSynced; // what both copies held when they last met
    CQueuedMonitorWindows m_lineWindows;
    CMonitorControl m_control;         // the line's side: its table is the line's copy
    int m_jobsOut = 0;                 // the monitor's jobs queued or running
    std::atomic<bool> m_onLine{false}; // one of them runs now
    QPointer<CMonSingleDialog> m_single;
    QPointer<CMonMultiDialog> m_multi;
};

// Attaches the monitor to the application's main frame: command 32782 and the poll timer.
CMonitorCommands &InstallMonitorCommands(const CommandParts &parts, CMainFrame &frame,
                                         CDriveCommands &drive);
