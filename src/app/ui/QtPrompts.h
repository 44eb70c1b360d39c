#pragma once

#include "comm/prompt/Prompts.h"

#include <QPointer>

#include <functional>

class CProgressWindow;
class QWidget;

// Prompts of the desktop program: message boxes and the fixed dialogs as QMessageBox, the
// progress windows as CProgressWindow. Every text is shown as plain text.
class QtPrompts : public Prompts
{
public:
    // Finds the window that owns a box; no lookup or a null answer gives a box without owner.
    using OwnerLookup = std::function<QWidget *(PromptOwner)>;

    explicit QtPrompts(OwnerLookup owners = {});
    ~QtPrompts() override;

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) override;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) override;
    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void SetProgressText(const std::string &text) override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void PumpMessage() override;

    // The open progress window, or null.
    CProgressWindow *Progress() const;

private:
    QWidget *Owner(PromptOwner owner) const;

    OwnerLookup m_owners;
    QPointer<CProgressWindow> m_progress;
};
