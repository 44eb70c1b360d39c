#include "ui/QueuedPrompts.h"

#include "comm/prompt/PromptTexts.h"
#include "ui/LineJobs.h"

#include <utility>

QueuedPrompts::QueuedPrompts(CLineJobs &jobs, Prompts &window)
    : m_jobs(jobs)
    , m_window(window)
{}

int QueuedPrompts::ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message)
{
    int answer = StoppedDialogAnswer(dialogId);
    if (!m_jobs.Cancelled())
        m_jobs.CallGui([&] { answer = m_window.ShowFixedDialog(owner, dialogId, message); });
    return answer;
}

int QueuedPrompts::ShowMessageBox(PromptOwner owner, const std::string &text,
                                  const std::string &caption, PromptIcon icon,
                                  PromptButtons buttons)
{
    int answer = BoxAnswer(buttons, false);
    if (!m_jobs.Cancelled())
        m_jobs.CallGui(
            [&] { answer = m_window.ShowMessageBox(owner, text, caption, icon, buttons); });
    return answer;
}

void QueuedPrompts::OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
    // A fresh flag for each window: a Cancel pressed in an earlier one must not reach this one.
    auto pressed = std::make_shared<std::atomic<bool>>(false);
    m_cancelPressed = pressed;
    const bool cancellable = m_onCancel != nullptr;
    m_jobs.PostGui([this, owner, progressId, pressed, cancellable] {
        std::function<void()> onWindowCancel;
        if (cancellable) {
            onWindowCancel = [this, pressed] {
                *pressed = true;
                m_jobs.CancelAll();
            };
        }
        m_window.OpenProgress(owner, progressId, std::move(onWindowCancel));
    });
}

void QueuedPrompts::SetProgressText(const std::string &text)
{
    m_jobs.PostGui([this, text] { m_window.SetProgressText(text); });
}

void QueuedPrompts::SetProgressRange(int low, int high)
{
    m_jobs.PostGui([this, low, high] { m_window.SetProgressRange(low, high); });
}

void QueuedPrompts::StepProgress()
{
    m_jobs.PostGui([this] { m_window.StepProgress(); });
}

void QueuedPrompts::CloseProgress()
{
    m_onCancel = nullptr;
    m_cancelPressed.reset();
    m_jobs.PostGui([this] { m_window.CloseProgress(); });
}

void QueuedPrompts::PumpMessage()
{
    // The window's events go on by themselves; what is left is the sequence's own cancel.
    if (m_onCancel && m_cancelPressed && *m_cancelPressed)
        std::exchange(m_onCancel, nullptr)();
}
