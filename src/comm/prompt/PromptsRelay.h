#pragma once

#include "comm/prompt/Prompts.h"

// Passes everything on to another Prompts, which can be changed. The port talks to the user
// through one of these, so work that lists its failures itself (the line commands) can take
// the port's messages for the length of its work and give them back afterwards.
class PromptsRelay : public Prompts
{
public:
    explicit PromptsRelay(Prompts &target)
        : m_target(&target)
    {}

    // Returns the one it replaces.
    Prompts &SetTarget(Prompts &target);
    Prompts &Target() const { return *m_target; }

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) override;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) override;
    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void SetProgressText(const std::string &text) override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void PumpMessage() override;

private:
    Prompts *m_target;
};
