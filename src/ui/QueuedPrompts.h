#pragma once

#include "comm/prompt/Prompts.h"

#include <atomic>
#include <functional>
#include <memory>

class CLineJobs;

// The prompts of the sequences that run on a line's owner thread: each box and dialog is shown
// by the window's prompts on the window's thread while the line waits for the answer; the
// progress window is told without waiting. Once the job was cancelled nothing more is shown
// (every request then fails at once, and a time-out said then would be no drive's): boxes
// get the answer that stops. The progress window's Cancel cancels the job: its waits end at
// once, and the sequence's own cancel runs at its next PumpMessage, on its own thread.
class QueuedPrompts : public Prompts
{
public:
    QueuedPrompts(CLineJobs &jobs, Prompts &window);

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
    CLineJobs &m_jobs;
    Prompts &m_window;
    // The sequence's cancel, kept on the line's thread, and whether the window's Cancel was
    // pressed for the progress window open now.
    std::function<void()> m_onCancel;
    std::shared_ptr<std::atomic<bool>> m_cancelPressed;
};
