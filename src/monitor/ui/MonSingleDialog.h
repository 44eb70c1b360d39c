#pragma once

#include "monitor/MonitorPanel.h"
#include "monitor/ui/MonitorWindowDialog.h"

class CLampView;
class CMonPanelView;
class CTrendPanelView;
class ShellServices;

// The single-drive monitor (dialog 159): one station's state and commands in a modeless
// window. It shows what the main frame's poll put into MonitorTable when told to, and posts
// the user's requests; it never talks to the drive itself.
class CMonSingleDialog : public CMonitorWindowDialog
{
    Q_OBJECT

public:
    // The trend's files are asked through `shell`.
    CMonSingleDialog(int station, MonitorPanelContext context, ShellServices &shell,
                     QWidget *parent = nullptr);

    int Station() const { return m_station; }
    int SelectedIndex() const { return m_selectedIndex; }

    void RefreshDisplay();
    void RefreshTitles();

    // The control of a resource number of dialog 159, or null.
    QWidget *Control(int id) const;
    CLampView *Lamp(int terminal) const;
    // The trend chart under the panel.
    CTrendPanelView *Trend() const { return m_trend; }

private:
    int m_station;
    int m_selectedIndex = 0;
    MonitorPanelContext m_context;
    CMonPanelView *m_panel = nullptr;
    CTrendPanelView *m_trend = nullptr;
    QWidget *m_exit = nullptr;
};
