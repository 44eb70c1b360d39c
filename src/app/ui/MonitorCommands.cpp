#include "app/ui/MonitorCommands.h"

#include "app/CommandIds.h"
#include "app/StatusPanes.h"
#include "app/ui/DocumentHost.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "document/KestrinDoc.h"
#include "monitor/MonitorTableMerge.h"
#include "monitor/ui/MonitorDialog.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"

CMonitorCommands::CMonitorCommands(const CommandParts &parts, CMainFrame &frame,
                                   CDriveCommands &drive)
    : QObject(&frame)
    , m_parts(parts)
    , m_frame(frame)
    , m_drive(drive)
    , m_lineWindows(drive.Jobs(), *this)
    , m_control(drive.Protocol(), drive.LinePrompts(), drive.LineState(), m_lineWindows)
{
    drive.AddHandover(
        [this] {
            m_control.Table() = m_table;
            m_tableSynced = m_table;
        },
        [this] {
            TakeChanges(m_table, m_tableSynced, m_control.Table());
            m_tableSynced = m_control.Table();
        });
}

CMonitorCommands::~CMonitorCommands()
{
    // Going with the main frame: a job of the monitor's works on this object's parts, so it is
    // stopped and waited for first.
    if (m_jobsOut > 0) {
        m_drive.Jobs().CancelAll();
        m_drive.Jobs().WaitIdle();
    }
    // The windows go too, without telling anybody.
    delete m_single.data();
    delete m_multi.data();
}

void CMonitorCommands::StartMonitor()
{
    const AppState &state = m_parts.state;
    if (CMonitorStart::Blocked(state) || m_drive.Jobs().TransferBusy())
        return;
    MonitorChoice choice;
    choice.Station = state.CurrentStation;
    const bool chosen = ShowStationDialog ? ShowStationDialog(choice) : [this, &choice] {
        CMonitorDialog dialog(choice, &m_frame);
        if (m_parts.shell.RunDialog(dialog) != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        return true;
    }();
    if (!chosen)
        return;
    m_lineWindows.Note();
    ++m_jobsOut;
    m_drive.Jobs().RunCommand(OnLine([this, &choice] { m_control.Start().StartChosen(choice); }),
                              CLineJobs::Kind::Transfer);
    --m_jobsOut;
    if (m_lineWindows.TakeRefresh())
        RefreshDisplay();
    m_parts.stateChanged();
}

void CMonitorCommands::OnPollTimer()
{
    // Without a monitor window there is nothing to poll, and the line is left to the idle
    // check. A tick that finds the line at work is left out, as one during a command always
    // was.
    if ((!m_single && !m_multi) || m_drive.Jobs().Busy())
        return;
    m_lineWindows.Note(); // the multi monitor's row may have moved
    SubmitOnLine([this] { m_control.OnPollTimer(); });
}

std::function<void()> CMonitorCommands::OnLine(std::function<void()> work)
{
    return [this, work = std::move(work)] {
        m_onLine = true;
        work();
        m_onLine = false;
    };
}

void CMonitorCommands::SubmitOnLine(std::function<void()> work)
{
    ++m_jobsOut;
    m_drive.Jobs().Submit(OnLine(std::move(work)), [this] {
        --m_jobsOut;
        // The job's values have just come over.
        if (m_lineWindows.TakeRefresh())
            RefreshDisplay();
        m_parts.stateChanged();
    });
}

void CMonitorCommands::CloseMonitors()
{
    if (m_single)
        m_single->OnCancel();
    if (m_multi)
        m_multi->OnCancel();
}

void CMonitorCommands::RefreshTitles()
{
    if (m_single)
        m_single->RefreshTitles();
    if (m_multi)
        m_multi->RefreshTitles();
}

MonitorPanelContext CMonitorCommands::PanelContext()
{
    return {m_table, m_parts.state, m_parts.prompts,
            [this](MonitorRequestKind kind, int station) { Post(kind, station); },
            [this](int station) {
                return TitleOf(station);
            }};
}

void CMonitorCommands::Post(MonitorRequestKind kind, int station)
{
    // Carried out from the event loop, as a posted message would be, never in the middle of
    // the button handler that asked for it. On the line it goes behind the cycle that runs.
    QMetaObject::invokeMethod(
        this,
        [this, kind, station] {
            SubmitOnLine([this, kind, station] {
                m_control.OnMonitorRequest(static_cast<int>(kind), station);
            });
        },
        Qt::QueuedConnection);
}

std::optional<std::string> CMonitorCommands::TitleOf(int station) const
{
    const CKestrinDoc *doc = m_parts.documents.Document();
    if (!doc)
        return std::nullopt;
    if (station < 1 || station > static_cast<int>(doc->StationTitles.size()))
        return std::string();
    return doc->StationTitles[static_cast<std::size_t>(station - 1)];
}

void CMonitorCommands::WindowClosed()
{
    // The user closed the window while a cycle waits on the line: the cycle stops at once (a
    // silent drive would hold it for seconds) and the commands queued behind it go on. A
    // window that a job closes from its call on this thread (an abort in its error dialog, the
    // link going down) leaves that job alone.
    if (m_onLine && !m_drive.Jobs().AnsweringLine())
        m_drive.Jobs().CancelRunning();
    m_single = nullptr;
    m_multi = nullptr;
    m_lineWindows.Note();
    m_parts.state.MonitorOpen = false;
    m_parts.stateChanged();
}

bool CMonitorCommands::HasSingle() const
{
    return m_single != nullptr;
}

bool CMonitorCommands::HasMulti() const
{
    return m_multi != nullptr;
}

bool CMonitorCommands::OpenSingle(int station)
{
    m_single = new CMonSingleDialog(station, PanelContext(), m_parts.shell, &m_frame);
    connect(m_single, &CMonitorWindowDialog::Closed, this, [this] { WindowClosed(); });
    m_single->show();
    return true;
}

bool CMonitorCommands::OpenMulti(int topRow)
{
    m_multi = new CMonMultiDialog(topRow, PanelContext(), &m_frame);
    connect(m_multi, &CMonitorWindowDialog::Closed, this, [this] { WindowClosed(); });
    m_multi->show();
    return true;
}

void CMonitorCommands::Activate()
{
    QWidget *window = m_single ? static_cast<QWidget *>(m_single) : m_multi;
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

void CMonitorCommands::RefreshDisplay()
{
    if (m_single)
        m_single->RefreshDisplay();
    else if (m_multi)
        m_multi->RefreshDisplay();
}

void CMonitorCommands::CancelSingle()
{
    if (m_single)
        m_single->OnCancel();
}

int CMonitorCommands::TopRow() const
{
    return m_multi ? m_multi->TopRow() : 0;
}

void CMonitorCommands::ClosePanelStation(int station)
{
    if (m_multi)
        m_multi->ClosePanelStation(station);
}

void CMonitorCommands::RefreshStatusPanes()
{
    for (int pane : {StatusPane::Version, StatusPane::Station, StatusPane::Model})
        m_frame.RefreshStatusPane(pane);
}

CMonitorCommands &InstallMonitorCommands(const CommandParts &parts, CMainFrame &frame,
                                         CDriveCommands &drive)
{
    auto *monitor = new CMonitorCommands(parts, frame, drive);
    frame.SetHandler(CommandId::Monitor, [monitor] { monitor->StartMonitor(); });
    frame.PollHook = [monitor] {
        monitor->OnPollTimer();
    };
    return *monitor;
}
