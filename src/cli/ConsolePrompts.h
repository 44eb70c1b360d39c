#pragma once

#include "comm/prompt/Prompts.h"

#include <functional>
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
        // For a terminal: one line, rewritten as the texts change, with a bar of the steps
        // done; it is wiped before any other message and when the progress window closes.
        bool progressInPlace = false;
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

    // What the line in place starts with ("station 7") and how many steps make its bar full
    // (0: the range of the progress window). Kept until changed.
    void SetProgressLabel(const std::string &label, int steps);

private:
    void ShowLineInPlace();
    void WipeLineInPlace();

    std::ostream &m_out;
    Options m_options;
    std::function<void()> m_onCancel; // of the progress window that is open
    std::string m_label;
    int m_labelSteps = 0;
    std::string m_text;
    int m_rangeSteps = 0;
    int m_stepsDone = 0;
    std::size_t m_columnsShown = 0; // of the line in place now on the terminal
};
