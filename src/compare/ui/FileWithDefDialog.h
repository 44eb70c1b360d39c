#pragma once

#include "compare/CompareChoices.h"
#include "compare/ui/CompareFilesDialog.h"

class QComboBox;

// Dialog 139: up to three parameter files compared with the defaults of a chosen model and
// frequency. OK does nothing until at least one file is loaded.
class CFileWithDefDialog : public CCompareFilesDialog
{
    Q_OBJECT

public:
    // A preset model outside 1..10 shows as model 0.
    CFileWithDefDialog(const DefaultsChoice &initial, ShellServices &shell, Prompts &prompts,
                       QWidget *parent = nullptr);

    // The resource numbers of the controls this dialog adds.
    enum DefaultsControlId : int {
        kModelList = 1016,
        kFrequencyList = 1161,
    };

    // Meaningful after OK.
    const DefaultsChoice &Choice() const { return m_choice; }

    void accept() override;

private:
    QWidget *MakeDefaultsGroup();

    DefaultsChoice m_choice;
    QComboBox *m_models = nullptr;
    QComboBox *m_frequencies = nullptr;
};
