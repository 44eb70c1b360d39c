/*
 * Stands between the drive sequences and LineEvents, turning calls meant for a window into a
 * stored reason, a fixed answer or an event. BeginSearch or BeginStation must come before the
 * steps, since they choose which event StepProgress sends and restart its count.
 */
#include "line/LinePrompts.h"

#include "comm/prompt/PromptTexts.h"
#include "line/LineEvents.h"

#include <utility>

LinePrompts::LinePrompts(LineEvents &events)
    : m_events(events)
{}

void LinePrompts::BeginSearch(int total)
{
    m_searching = true;
    m_done = 0;
    m_total = total;
}

void LinePrompts::BeginStation(int total)
{
    m_searching = false;
    // Without this reset, the last station's failure would be charged to the new one.
    m_reason.clear();
    m_timedOut = false;
    m_done = 0;
    m_total = total;
    m_events.StationProgress(0, total);
}

void LinePrompts::Note(const std::string &text)
{
    m_reason = BoxTextOnOneLine(text);
}

int LinePrompts::ShowFixedDialog(PromptOwner, int dialogId, const std::string &message)
{
    const FixedDialogText texts = FixedDialogTexts(dialogId);
    Note(texts.text.empty() ? message : texts.text);
    // Set anew by every dialog or box, so it describes the same one as the reason.
    m_timedOut = dialogId == FixedDialogId::Timeout;
    // The first button: quit, OK, or continue; with one station at a time nothing follows it.
    return PromptButton::Ok;
}

int LinePrompts::ShowMessageBox(PromptOwner, const std::string &text, const std::string &,
                                PromptIcon, PromptButtons buttons)
{
    Note(text);
    m_timedOut = false;
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
        return PromptButton::Yes;
    default:
        return PromptButton::Ok;
    }
}

void LinePrompts::OpenProgress(PromptOwner, int, std::function<void()> onCancel)
{
    m_onCancel = std::move(onCancel);
}

void LinePrompts::SetProgressText(const std::string &) {}

// The read and the write set a range per group; the line counts its station's steps as one.
void LinePrompts::SetProgressRange(int, int) {}

void LinePrompts::StepProgress()
{
    // Extra steps do not run past the total: with 3 expected, a fourth reports 3 of 3 again.
    if (m_done < m_total)
        ++m_done;
    if (m_searching)
        m_events.Searching(m_done, m_total);
    else
        m_events.StationProgress(m_done, m_total);
}

void LinePrompts::CloseProgress()
{
    m_onCancel = nullptr;
}

void LinePrompts::PumpMessage()
{
    // The callback exists only between OpenProgress and CloseProgress; outside that span the
    // events are not asked.
    if (m_onCancel && m_events.CancelRequested())
        m_onCancel();
}
