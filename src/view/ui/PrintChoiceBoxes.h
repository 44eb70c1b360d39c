#pragma once

#include "view/PrintChoice.h"

#include <QObject>

class QCheckBox;
class QWidget;

// The three check boxes of a print choice (title, basic and advanced functions), shared by the
// print settings dialog and the print title dialog. Each click flips its flag; a group that
// goes off turns the other group on, and its box shows it.
class CPrintChoiceBoxes : public QObject
{
    Q_OBJECT

public:
    CPrintChoiceBoxes(const PrintChoice &choice, QWidget *parent);

    const PrintChoice &Choice() const { return m_choice; }

    QCheckBox *TitleBox() const { return m_title; }
    QCheckBox *FxxBox() const { return m_fxx; }
    QCheckBox *CxxBox() const { return m_cxx; }

private:
    void ShowChoice();

    PrintChoice m_choice;
    QCheckBox *m_title = nullptr;
    QCheckBox *m_fxx = nullptr;
    QCheckBox *m_cxx = nullptr;
};
