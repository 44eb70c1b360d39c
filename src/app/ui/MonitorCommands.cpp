#include "app/ui/MonitorCommands.h"

#include "app/CommandIds.h"
#include "app/StatusPanes.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/KestrinApp.h"
#include "app/ui/MainFrame.h"
#include "document/KestrinDoc.h"
#include "monitor/ui/MonitorDialog.h"
#include "ui/LineJobs.h"
#include "ui/ShellServices.h"

CMonitorCommands::CMonitorCommands(CKestrinApp &app, CDriveProtocol &protocol)
    : QObject(app.MainFrame())
    , m_app(app)
    , m_control(protocol, app.UserPrompts(), app.State(), *this)
{}

CMonitorCommands::~CMonitorCommands()
{
    // Going with the main frame: the windows go too, without telling anybody.
    delete m_single.data();
    delete m_multi.data();
}

void CMonitorCommands::StartMonitor()
{
    const CMonitorStart::StationDialog showDialog
        = ShowStationDialog ? ShowStationDialog : [this](MonitorChoice &choice) {
              CMonitorDialog dialog(choice, m_app.MainFrame());
              if (m_app.Shell().RunDialog(dialog) != QDialog::Accepted)
                  return false;
              choice = dialog.Choice();
              return true;
          };
    OnLine([&] { m_control.Start().StartMonitor(showDialog); });
    m_app.StateChanged();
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
    return {m_control.Table(), m_app.State(), m_app.UserPrompts(),
            [this](MonitorRequestKind kind, int station) { Post(kind, station); },
            [this](int station) {
                return TitleOf(station);
            }};
}

void CMonitorCommands::Post(MonitorRequestKind kind, int station)
{
    // Carried out from the event loop, as a posted message would be, never in the middle of
    // the button handler that asked for it.
    QMetaObject::invokeMethod(
        this,
        [this, kind, station] {
            OnLine([&] { m_control.OnMonitorRequest(static_cast<int>(kind), station); });
            m_app.StateChanged();
        },
        Qt::QueuedConnection);
}

void CMonitorCommands::OnLine(const std::function<void()> &work)
{
    m_app.Drive().Jobs().RunHere(work);
}

std::optional<std::string> CMonitorCommands::TitleOf(int station) const
{
    const CKestrinDoc *doc = m_app.Document();
    if (!doc)
        return std::nullopt;
    if (station < 1 || station > static_cast<int>(doc->StationTitles.size()))
        return std::string();
    return doc->StationTitles[static_cast<std::size_t>(station - 1)];
}

void CMonitorCommands::WindowClosed()
{
    m_single = nullptr;
    m_multi = nullptr;
    m_app.State().MonitorOpen = false;
    m_app.StateChanged();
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
    m_single = new CMonSingleDialog(station, PanelContext(), m_app.Shell(), m_app.MainFrame());
    connect(m_single, &CMonitorWindowDialog::Closed, this, [this] { WindowClosed(); });
    m_single->show();
    return true;
}

bool CMonitorCommands::OpenMulti(int topRow)
{
    m_multi = new CMonMultiDialog(topRow, PanelContext(), m_app.MainFrame());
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
        m_app.MainFrame()->RefreshStatusPane(pane);
}

CMonitorCommands &InstallMonitorCommands(CKestrinApp &app, CDriveProtocol &protocol)
{
    auto *monitor = new CMonitorCommands(app, protocol);
    CMainFrame &frame = *app.MainFrame();
    frame.SetHandler(CommandId::Monitor, [monitor] { monitor->StartMonitor(); });
    frame.PollHook = [monitor, &app] {
        // A tick that finds the line at work is left out, as one during a command always was.
        if (app.Drive().Jobs().Busy())
            return;
        monitor->OnLine([monitor] { monitor->Control().OnPollTimer(); });
    };
    return *monitor;
}
