#pragma once

#include "comm/ReadSequence.h"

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

    const ReadChoice &Choice() const { return m_choice; }
    // 1016 the station list, 1023 / 1024 the group check boxes, 1 OK, 2 Cancel.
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
