#pragma once

#include "comm/Prompts.h"

#include <iosfwd>

// Prompts for the command line: every box and dialog becomes one line on the given stream
// (stderr in qx725ctl). Nobody is there to answer, so questions are answered by a fixed policy:
// "no" (abort, cancel) unless the user said yes in advance.
class ConsolePrompts : public Prompts
{
public:
    struct Options
    {
        bool answerYes = false;    // continue with the next station, yes, OK
        bool showProgress = false; // print the progress texts as they change
    };

    explicit ConsolePrompts(std::ostream &out);
    ConsolePrompts(std::ostream &out, Options options);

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
    std::ostream &m_out;
    Options m_options;
};
