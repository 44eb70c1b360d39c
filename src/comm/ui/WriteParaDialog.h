#pragma once

#include "comm/job/WriteSequence.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The write dialog (264): a single station or a list ("1,3,5-12") or all drives, the
// parameter groups, one of which stays chosen, and whether only the values a drive does not
// hold yet are written.
class CWriteParaDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CWriteParaDialog(const WriteChoice &initial, QWidget *parent = nullptr);

    // The controls' resource numbers, for Control().
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kStationText = 1010,
        kGroupF = 1023,
        kGroupC = 1024,
        kSingle = 1038,
        kAllDrives = 1039,
        kOnlyDifferences = 1040,
    };

    // The stations are parsed when OK ends the dialog.
    const WriteChoice &Choice() const { return m_choice; }
    QWidget *Control(int id) const;

    void accept() override;

private:
    QWidget *CreateStationBox();
    QWidget *CreateGroupBox();
    void OnSingle();
    void OnAllDrives();
    void OnGroupF();
    void OnGroupC();
    void ShowGroups();

    WriteChoice m_choice;
    std::map<int, QWidget *> m_controls;
    QRadioButton *m_single = nullptr;
    QRadioButton *m_all = nullptr;
    QLineEdit *m_stationText = nullptr;
    QCheckBox *m_groupF = nullptr;
    QCheckBox *m_groupC = nullptr;
    QCheckBox *m_onlyDifferences = nullptr;
};
