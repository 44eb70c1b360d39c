/*
 * Plays the user for code that shows prompts: boxes return at once with a scripted answer, and
 * progress calls are only noted down. Each box or progress change becomes an entry in one list, in
 * call order, which a test reads back by kind. Every prompt call first passes its kind to Watch.
 * PumpMessage can also act as a press on Cancel at a pump number chosen beforehand.
 */
#include "support/ScriptedPrompts.h"

#include <utility>

namespace {

// The answer a message box gets when the script holds none: Yes where the box offers it, otherwise
// Ok.
int FirstButton(PromptButtons buttons)
{
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
               ? PromptButton::Yes
               : PromptButton::Ok;
}

} // namespace

std::vector<ScriptedPrompts::Entry> ScriptedPrompts::EntriesOf(Kind kind) const
{
    std::vector<Entry> found;
    for (const Entry &entry : m_entries) {
        if (entry.kind == kind)
            found.push_back(entry);
    }
    return found;
}

std::vector<int> ScriptedPrompts::FixedDialogs() const
{
    std::vector<int> ids;
    for (const Entry &entry : EntriesOf(Kind::FixedDialog))
        ids.push_back(entry.id);
    return ids;
}

std::vector<std::string> ScriptedPrompts::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const Entry &entry : EntriesOf(Kind::MessageBox))
        texts.push_back(entry.text);
    return texts;
}

void ScriptedPrompts::Clear()
{
    m_entries.clear();
    m_answers.clear();
    m_pumps = 0;
    m_cancelOnPump = 0;
}

ScriptedPrompts::Entry ScriptedPrompts::BoxComingUp(Kind kind, PromptOwner owner,
                                                    const std::string &text)
{
    Watch(kind);
    Entry entry;
    entry.kind = kind;
    entry.owner = owner;
    entry.text = text;
    return entry;
}

// Fixed dialogs and message boxes draw on the same queue, in the order they come up; with one
// answer queued, the second box gets its fallback. The answer is copied out before the entry is
// moved into the list.
int ScriptedPrompts::Answered(Entry entry, int fallback)
{
    entry.answer = fallback;
    if (!m_answers.empty()) {
        entry.answer = m_answers.front();
        m_answers.pop_front();
    }
    const int answer = entry.answer;
    m_entries.push_back(std::move(entry));
    return answer;
}

// The entry carries the id of the progress window opened last, so OpenProgress must set
// m_progressId before it records.
void ScriptedPrompts::Record(Kind kind, const std::string &text)
{
    Entry entry;
    entry.kind = kind;
    entry.id = m_progressId;
    entry.text = text;
    m_entries.push_back(entry);
}

int ScriptedPrompts::ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message)
{
    Entry entry = BoxComingUp(Kind::FixedDialog, owner, message);
    entry.id = dialogId;
    return Answered(std::move(entry), PromptButton::Continue);
}

int ScriptedPrompts::ShowMessageBox(PromptOwner owner, const std::string &text,
                                    const std::string &caption, PromptIcon icon,
                                    PromptButtons buttons)
{
    Entry entry = BoxComingUp(Kind::MessageBox, owner, text);
    entry.caption = caption;
    entry.icon = icon;
    entry.buttons = buttons;
    return Answered(std::move(entry), FirstButton(buttons));
}

void ScriptedPrompts::OpenProgress(PromptOwner owner, int progressId,
                                   std::function<void()> onCancel)
{
    Watch(Kind::ProgressOpen);
    m_progressId = progressId;
    m_progressOpen = true;
    m_onCancel = std::move(onCancel);
    Record(Kind::ProgressOpen);
    // Record takes no owner, so it is filled in on the entry just added.
    m_entries.back().owner = owner;
}

void ScriptedPrompts::SetProgressText(const std::string &text)
{
    Watch(Kind::ProgressText);
    Record(Kind::ProgressText, text);
}

void ScriptedPrompts::SetProgressRange(int low, int high)
{
    Watch(Kind::ProgressRange);
    Record(Kind::ProgressRange);
    m_entries.back().low = low;
    m_entries.back().high = high;
}

void ScriptedPrompts::StepProgress()
{
    Watch(Kind::ProgressStep);
    Record(Kind::ProgressStep);
}

void ScriptedPrompts::CloseProgress()
{
    Watch(Kind::ProgressClose);
    // Like the real window: once Cancel closed it, closing again does nothing.
    if (!m_progressOpen)
        return;
    m_progressOpen = false;
    m_onCancel = nullptr;
    Record(Kind::ProgressClose);
}

void ScriptedPrompts::PumpMessage()
{
    Watch(Kind::Pump);
    ++m_pumps;
    // The count goes up before this test, so the first pump is number 1 and an m_cancelOnPump of 0
    // never cancels. Pumps are counted but get no entry of their own.
    if (m_pumps != m_cancelOnPump || !m_progressOpen || m_progressId != ProgressId::Cancellable)
        return;
    Record(Kind::ProgressCancelled);
    m_progressOpen = false;
    // The window is marked closed and the callback taken out before it runs, so a CloseProgress
    // from inside it adds no second closing entry, and a callback set by a new OpenProgress there
    // is kept.
    if (auto onCancel = std::exchange(m_onCancel, nullptr))
        onCancel();
}
