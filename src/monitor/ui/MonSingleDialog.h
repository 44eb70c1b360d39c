#pragma once

#include "monitor/MonitorPanel.h"
#include "monitor/ui/MonPanelIds.h"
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
    // The resource numbers of the panel's controls, and of the exit button.
    static constexpr MonPanelIds kPanelIds = [] {
        MonPanelIds ids;
        ids.status = 1066;
        ids.direction = 1067;
        ids.setFrequency = 1068;
        ids.frequencyEntry = 1010;
        ids.frequencySet = 1011;
        ids.outputFrequency = 1069;
        ids.outputVoltage = 1070;
        ids.outputCurrent = 1071;
        ids.outputPower = 1072;
        ids.busVoltage = 1074;
        ids.terminals = {1023, 1024, 1025, 1026, 1031, 1029};
        ids.fault = 1075;
        ids.faultReset = 1065;
        ids.run = 1013;
        ids.stop = 1014;
        ids.forward = 1015;
        ids.reverse = 1016;
        ids.functionNumber = 1063;
        ids.functionData = 1012;
        ids.settingData = 1017;
        ids.settingSet = 1018;
        return ids;
    }();
    static constexpr int kExit = 2;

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
