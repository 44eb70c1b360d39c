#pragma once

#include "document/FileLayout.h"
#include "view/PrintChoice.h"

#include <QDialog>

#include <array>
#include <string>

class CPrintChoiceBoxes;
class CTitleEditLimit;
class Prompts;
class QLineEdit;
class QPushButton;

using PrintTitleTexts = std::array<std::string, kPrintTitleCount>;

// The print title dialog: the eight texts of the title block (title, company name,
// programmer, version, date, three remarks) and the print settings. It works on copies; the
// caller takes Texts() and Choice() when it is accepted.
class CPrintTitleDialog : public QDialog
{
    Q_OBJECT

public:
    // The longest text of each edit, in GBK bytes, in the document's order.
    static constexpr std::array<int, kPrintTitleCount> kMaxBytes{50, 50, 50, 10, 10, 80, 80, 80};

    CPrintTitleDialog(const PrintTitleTexts &texts, const PrintChoice &choice, Prompts &prompts,
                      QWidget *parent = nullptr);

    PrintTitleTexts Texts() const;
    const PrintChoice &Choice() const;

    QLineEdit *Edit(int text) const { return m_edits[text]; }
    CPrintChoiceBoxes *Boxes() const { return m_boxes; }
    QPushButton *ClearButton() const { return m_clear; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    void accept() override;

private:
    QLayout *MakeTextGrid();
    QWidget *MakeSettingsBox();
    void OnClear();

    Prompts &m_prompts;
    std::array<QLineEdit *, kPrintTitleCount> m_edits{};
    std::array<CTitleEditLimit *, kPrintTitleCount> m_limits{};
    CPrintChoiceBoxes *m_boxes = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
