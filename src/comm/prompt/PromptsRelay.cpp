/*
 * Wraps calls for the user in callables and hands them to Ask or Tell, which run them at once on
 * the current target. PumpMessage alone bypasses both, so a relay that overrides only those two
 * still pumps on the caller's thread.
 */
#include "comm/prompt/PromptsRelay.h"

#include "comm/prompt/PromptTexts.h"

#include <utility>

Prompts &PromptsRelay::SetTarget(Prompts &target)
{
    return *std::exchange(m_target, &target);
}

int PromptsRelay::ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message)
{
    // The captures are references, so an Ask override must not return while the question can still
    // run.
    return Ask([&](Prompts &target) { return target.ShowFixedDialog(owner, dialogId, message); },
               StoppedDialogAnswer(dialogId));
}

int PromptsRelay::ShowMessageBox(PromptOwner owner, const std::string &text,
                                 const std::string &caption, PromptIcon icon, PromptButtons buttons)
{
    return Ask(
        [&](Prompts &target) { return target.ShowMessageBox(owner, text, caption, icon, buttons); },
        BoxAnswer(buttons, false));
}

void PromptsRelay::OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
{
    // The callback is moved on to the target, so a kept notice can deliver it only once; mutable
    // allows that move.
    Tell([owner, progressId, onCancel = std::move(onCancel)](Prompts &target) mutable {
        target.OpenProgress(owner, progressId, std::move(onCancel));
    });
}

void PromptsRelay::SetProgressText(const std::string &text)
{
    // Captured by value because the caller's string may be gone when a kept notice runs.
    Tell([text](Prompts &target) { target.SetProgressText(text); });
}

void PromptsRelay::SetProgressRange(int low, int high)
{
    Tell([low, high](Prompts &target) { target.SetProgressRange(low, high); });
}

void PromptsRelay::StepProgress()
{
    Tell([](Prompts &target) { target.StepProgress(); });
}

void PromptsRelay::CloseProgress()
{
    Tell([](Prompts &target) { target.CloseProgress(); });
}

void PromptsRelay::PumpMessage()
{
    m_target->PumpMessage();
}

int PromptsRelay::Ask(const Question &question, int)
{
    return question(*m_target);
}

void PromptsRelay::Tell(const Notice &notice)
{
    notice(*m_target);
}
