#pragma once

#include "view/PrintChoice.h"

#include <QDialog>

class CPrintChoiceBoxes;
class Prompts;
class QPushButton;

// The print settings dialog of the print command: the title block and the parameter groups.
// It ends with Accepted for printing, kPreview for the preview button, Rejected on cancel.
class CPrintSetDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPreview = 1011;

    CPrintSetDialog(const PrintChoice &choice, Prompts &prompts, QWidget *parent = nullptr);

    // The choice as the boxes show it; the caller takes it only when the dialog did not cancel.
    const PrintChoice &Choice() const;

    CPrintChoiceBoxes *Boxes() const { return m_boxes; }
    QPushButton *PreviewButton() const { return m_preview; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

private:
    void EndWith(int result);

    Prompts &m_prompts;
    CPrintChoiceBoxes *m_boxes = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
