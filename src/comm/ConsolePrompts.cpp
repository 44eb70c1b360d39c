/*
 * Answers prompts without reading any input: the text goes to the stream and the button returned
 * comes from m_options.answerYes. Message boxes and two-button dialogs share that one setting, and
 * the answer is printed after an arrow only where there was a choice. The progress range, step,
 * close and pump calls do nothing, so code written for windows can call them here as well.
 */
#include "comm/ConsolePrompts.h"

#include "comm/PromptTexts.h"

#include <ostream>

namespace {


// "继续(&C)" -> "继续": the mnemonic means nothing on a terminal.
std::string ButtonName(const std::string &label)
{
    // Everything from the marker on is dropped; a label without it comes back whole.
    const auto open = label.find("(&");
    return open == std::string::npos ? label : label.substr(0, open);
}

// Ok has one answer, whatever yes says. Refusing a YesNoCancel box gives Cancel, so No is never
// returned for that set.
int PolicyAnswer(PromptButtons buttons, bool yes)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptButton::Ok;
    case PromptButtons::OkCancel:
        return yes ? PromptButton::Ok : PromptButton::Cancel;
    case PromptButtons::YesNo:
        return yes ? PromptButton::Yes : PromptButton::No;
    case PromptButtons::YesNoCancel:
        return yes ? PromptButton::Yes : PromptButton::Cancel;
    }
    return PromptButton::Cancel;
}

const char *AnswerName(int button)
{
    switch (button) {
    case PromptButton::Ok:
        return "OK";
    case PromptButton::Cancel:
        return "Cancel";
    case PromptButton::Yes:
        return "Yes";
    case PromptButton::No:
        return "No";
    }
    return "?";
}

} // namespace

ConsolePrompts::ConsolePrompts(std::ostream &out)
    : ConsolePrompts(out, Options{})
{}

// The stream is held by reference and must outlive this object; the options are copied.
ConsolePrompts::ConsolePrompts(std::ostream &out, Options options)
    : m_out(out)
    , m_options(options)
{}

int ConsolePrompts::ShowFixedDialog(PromptOwner, int dialogId, const std::string &message)
{
    const FixedDialogText dialog = FixedDialogTexts(dialogId);
    // The caller's message is printed only when the dialog has no text of its own.
    m_out << dialog.caption << ": " << BoxTextOnOneLine(dialog.text.empty() ? message : dialog.text);
    // No second button means nothing to decide, so answerYes is not consulted.
    if (dialog.secondButton.empty()) {
        m_out << '\n';
        return PromptButton::Ok;
    }
    // Callers must compare with Continue and Abort here, not with Yes and No.
    const int answer = m_options.answerYes ? PromptButton::Continue : PromptButton::Abort;
    m_out << " -> "
          << ButtonName(answer == PromptButton::Continue ? dialog.firstButton : dialog.secondButton)
          << '\n';
    return answer;
}

int ConsolePrompts::ShowMessageBox(PromptOwner, const std::string &text, const std::string &caption,
                                   PromptIcon, PromptButtons buttons)
{
    const int answer = PolicyAnswer(buttons, m_options.answerYes);
    m_out << caption << ": " << BoxTextOnOneLine(text);
    if (buttons != PromptButtons::Ok)
        m_out << " -> " << AnswerName(answer);
    m_out << '\n';
    return answer;
}

// The cancel callback is neither kept nor called.
void ConsolePrompts::OpenProgress(PromptOwner, int, std::function<void()>)
{
    // The command line has no Cancel button; Ctrl+C ends the whole program instead.
}

void ConsolePrompts::SetProgressText(const std::string &text)
{
    if (m_options.showProgress)
        m_out << BoxTextOnOneLine(text) << '\n';
}

void ConsolePrompts::SetProgressRange(int, int) {}

void ConsolePrompts::StepProgress() {}

void ConsolePrompts::CloseProgress() {}

void ConsolePrompts::PumpMessage() {}
