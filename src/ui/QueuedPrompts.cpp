#include "ui/QueuedPrompts.h"

#include "ui/LineJobs.h"

#include <utility>

QueuedPrompts::QueuedPrompts(CLineJobs &jobs, Prompts &window)
    : PromptsRelay(window)
    , m_jobs(jobs)
{}

int QueuedPrompts::Ask(const Question &question, int stoppingAnswer)
{
    int answer = stoppingAnswer;
    if (!m_jobs.Cancelled())
        m_jobs.CallGui([&] { answer = question(Target()); });
    return answer;
}

void QueuedPrompts::Tell(const Notice &notice)
{
    m_jobs.PostGui([this, notice] { notice(Target()); });
}

void QueuedPrompts::OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
    // A fresh flag for each window: a Cancel pressed in an earlier one must not reach this one.
    auto pressed = std::make_shared<std::atomic<bool>>(false);
    m_cancelPressed = pressed;
    // The window's Cancel runs on the window's thread: it only marks the press and stops the
    // job; the sequence's cancel waits for the line's thread.
    std::function<void()> onWindowCancel;
    if (m_onCancel) {
        onWindowCancel = [this, pressed] {
            *pressed = true;
            m_jobs.CancelAll();
        };
    }
    PromptsRelay::OpenProgress(owner, progressId, std::move(onWindowCancel));
}

void QueuedPrompts::CloseProgress()
{
    m_onCancel = nullptr;
    m_cancelPressed.reset();
    PromptsRelay::CloseProgress();
}

void QueuedPrompts::PumpMessage()
{
    // The window's events go on by themselves; what is left is the sequence's own cancel.
    if (m_onCancel && m_cancelPressed && *m_cancelPressed)
        std::exchange(m_onCancel, nullptr)();
}
