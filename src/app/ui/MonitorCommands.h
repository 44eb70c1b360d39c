#pragma once

#include "monitor/MonitorControl.h"
#include "monitor/MonitorPanel.h"
#include "monitor/MonitorWindows.h"
#include "monitor/ui/MonMultiDialog.h"
#include "monitor/ui/MonSingleDialog.h"

#include <QObject>
#include <QPointer>

class CDriveProtocol;
class CKestrinApp;

// The monitor in the desktop program: the monitor command (32782), the poll on the main
// frame's timer, the requests the windows post, and the two monitor windows, which it owns
// for the main frame. It lives as a child of the main frame and goes with it.
class CMonitorCommands : public QObject, public MonitorWindows
{
    Q_OBJECT

public:
    CMonitorCommands(CKestrinApp &app, CDriveProtocol &protocol);
    ~CMonitorCommands() override;

    // The monitor command.
    void StartMonitor();
    // Closes an open monitor window; the link's disconnect calls it.
    void CloseMonitors();
    // The windows show the station titles of the open document: after a document was opened
    // or emptied and after the titles were edited.
    void RefreshTitles();

    CMonitorControl &Control() { return m_control; }
    // Runs the monitor's drive traffic with the line's owner parked: the monitor still talks
    // to the drives from the window's thread.
    void OnLine(const std::function<void()> &work);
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
    std::optional<std::string> TitleOf(int station) const;
    void WindowClosed();

    CKestrinApp &m_app;
    CMonitorControl m_control;
    QPointer<CMonSingleDialog> m_single;
    QPointer<CMonMultiDialog> m_multi;
};

// Attaches the monitor to the application's main frame: command 32782 and the poll timer.
CMonitorCommands &InstallMonitorCommands(CKestrinApp &app, CDriveProtocol &protocol);
