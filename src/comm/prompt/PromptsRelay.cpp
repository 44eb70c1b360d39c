#include "comm/prompt/PromptsRelay.h"

#include <utility>

Prompts &PromptsRelay::SetTarget(Prompts &target)
{
    return *std::exchange(m_target, &target);
}

int PromptsRelay::ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message)
{
    return m_target->ShowFixedDialog(owner, dialogId, message);
}

int PromptsRelay::ShowMessageBox(PromptOwner owner, const std::string &text,
                                 const std::string &caption, PromptIcon icon, PromptButtons buttons)
{
    return m_target->ShowMessageBox(owner, text, caption, icon, buttons);
}

void PromptsRelay::OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
{
    m_target->OpenProgress(owner, progressId, std::move(onCancel));
}

void PromptsRelay::SetProgressText(const std::string &text)
{
    m_target->SetProgressText(text);
}

void PromptsRelay::SetProgressRange(int low, int high)
{
    m_target->SetProgressRange(low, high);
}

void PromptsRelay::StepProgress()
{
    m_target->StepProgress();
}

void PromptsRelay::CloseProgress()
{
    m_target->CloseProgress();
}

void PromptsRelay::PumpMessage()
{
    m_target->PumpMessage();
}
