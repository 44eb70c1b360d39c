#pragma once

#include "comm/job/ReadSequence.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QComboBox;

// The read dialog (157): the station to read and the parameter groups, one of which stays
// chosen. With a monitor window open only the current station and both groups are offered.
class CReadParaDialog : public QDialog
{
    Q_OBJECT

public:
    CReadParaDialog(const ReadChoice &initial, bool monitorOpen, QWidget *parent = nullptr);

    // The controls' resource numbers, for Control().
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kStationList = 1016,
        kGroupF = 1023,
        kGroupC = 1024,
    };

    const ReadChoice &Choice() const { return m_choice; }
    QWidget *Control(int id) const;

private:
    void OnStationChanged(int index);
    void OnGroupF();
    void OnGroupC();
    void ShowGroups();

    ReadChoice m_choice;
    std::map<int, QWidget *> m_controls;
    QComboBox *m_stations = nullptr;
    QCheckBox *m_groupF = nullptr;
    QCheckBox *m_groupC = nullptr;
};
