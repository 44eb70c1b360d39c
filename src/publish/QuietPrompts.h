#pragma once

#include "comm/prompt/Prompts.h"

#include <string>

// The prompts of the protocol while a station is polled for the broker: nothing is shown, so
// that a drive that stays silent does not write a message a second into the service's log;
// the publisher says once when a station stops and starts answering. Each box or dialog is
// answered with its first button and kept, its line breaks made blanks, as the last message.
class QuietPrompts : public Prompts
{
public:
    const std::string &LastMessage() const { return m_last; }

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) override;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) override;
    void OpenProgress(PromptOwner, int, std::function<void()>) override {}
    void SetProgressText(const std::string &) override {}
    void SetProgressRange(int, int) override {}
    void StepProgress() override {}
    void CloseProgress() override {}
    void PumpMessage() override {}

private:
    std::string m_last;
};
