#pragma once

#include "comm/prompt/PromptsRelay.h"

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
class QueuedPrompts : public PromptsRelay
{
public:
    QueuedPrompts(CLineJobs &jobs, Prompts &window);

    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void CloseProgress() override;
    void PumpMessage() override;

private:
    // The window's prompts are fixed: the window's thread holds them while a box is up.
    using PromptsRelay::SetTarget;

    int Ask(const Question &question, int stoppingAnswer) override;
    void Tell(const Notice &notice) override;

    CLineJobs &m_jobs;
    // The sequence's cancel, kept on the line's thread, and whether the window's Cancel was
    // pressed for the progress window open now.
    std::function<void()> m_onCancel;
    std::shared_ptr<std::atomic<bool>> m_cancelPressed;
};
