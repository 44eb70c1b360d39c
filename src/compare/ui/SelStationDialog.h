#pragma once

#include "compare/CompareChoices.h"

#include <QDialog>

#include <map>

class QComboBox;

// Dialog 140: the drive station to compare with the factory defaults of its model, and the
// supply frequency whose defaults count.
class CSelStationDialog : public QDialog
{
    Q_OBJECT

public:
    // A preset station outside 1..254 opens on the nearest one.
    CSelStationDialog(const DriveCompareChoice &initial, QWidget *parent = nullptr);

    // The controls' resource numbers, for Control().
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kStationList = 1016,
        kFrequencyList = 1063,
    };

    // Meaningful after OK.
    const DriveCompareChoice &Choice() const { return m_choice; }
    QWidget *Control(int id) const;

    void accept() override;

private:
    DriveCompareChoice m_choice;
    std::map<int, QWidget *> m_controls;
    QComboBox *m_stations = nullptr;
    QComboBox *m_frequencies = nullptr;
};
