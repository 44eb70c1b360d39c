#pragma once

#include "monitor/MonitorPanel.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/MonPanelIds.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class CLampView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One station's panel of a monitor window: its current state, the terminal buttons with their
// lamps, the command buttons, the frequency command and one parameter. The single monitor has
// one, laid out wide; the multi monitor five, each a narrow column with a station header and
// connect and disconnect buttons.
class CMonPanelView : public QWidget
{
    Q_OBJECT

public:
    enum class Layout { Single, Multi };

    CMonPanelView(const MonPanelIds &ids, Layout layout, MonitorPanelContext context,
                  QWidget *parent = nullptr);

    CMonitorPanel &Panel() { return m_panel; }
    QWidget *Control(int id) const;
    CLampView *Lamp(int terminal) const;

    // The owner keeps the function number choice, per window or per station.
    std::function<int &(int station)> SelectionOf;

    void SetHeader(const QString &text);
    // The station's record as the last poll left it.
    void ShowRecord();
    // No station: no values, empty entries, white lamps.
    void ShowBlank();

    // The 111 codes with the station's own choice selected, and the parameter prepared.
    void FillFunctionList();
    // Enables the controls of an open panel and disables connect, or the reverse; closing
    // also releases the terminal buttons and empties the function number list.
    void SetOpen(bool open);
    void SetConnectEnabled(bool enabled);

signals:
    // The panel's connect and disconnect buttons.
    void Connected();
    void Disconnected();

private:
    void Build(Layout layout);
    QWidget *BuildStateGroup(Layout layout);
    QWidget *BuildTerminalGroup(Layout layout);
    QWidget *BuildControlGroup();
    QWidget *BuildLinkButtons();
    QLabel *AddValue(int id);
    QPushButton *AddButton(int id, const QString &text);
    void Register(int id, QWidget *control);
    void Connect();

    void OnFunctionChosen(int position);
    void OnFrequencySet();
    void OnSettingSet();
    void OnTerminalClicked(int terminal);
    void Filter(QLineEdit *entry, bool frequency);
    QList<QWidget *> OpenPanelControls() const;

    MonPanelIds m_ids;
    CMonitorPanel m_panel;
    std::map<int, QWidget *> m_controls;
    QLineEdit *m_header = nullptr;
    std::map<int, QLabel *> m_values; // by resource number
    QLineEdit *m_frequencyEntry = nullptr;
    QLineEdit *m_functionData = nullptr;
    QLineEdit *m_settingData = nullptr;
    QComboBox *m_functionList = nullptr;
    std::array<QPushButton *, kTerminalCount> m_terminals{};
    std::array<CLampView *, kTerminalCount> m_lamps{};
};
