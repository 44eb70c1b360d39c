#pragma once

#include "monitor/MonitorChoice.h"

#include <QDialog>

#include <map>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The monitor command's station dialog (158): one station for the single monitor, or a list
// of stations ("1,3,5-12") for the multi monitor.
class CMonitorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMonitorDialog(const MonitorChoice &initial, QWidget *parent = nullptr);

    // The controls' resource numbers, for Control().
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kListText = 1010,
        kStationList = 1016,
        kSingle = 1038,
        kAllDrives = 1039,
    };

    // After OK: the choice with its list.
    const MonitorChoice &Choice() const { return m_choice; }
    QWidget *Control(int id) const;

    void accept() override;

private:
    void OnSingle();
    void OnAllDrives();
    void OnStationChosen(int index);

    MonitorChoice m_choice;
    std::map<int, QWidget *> m_controls;
    QRadioButton *m_single = nullptr;
    QRadioButton *m_all = nullptr;
    QComboBox *m_stations = nullptr;
    QLineEdit *m_listText = nullptr;
};
