#include "cli/ConsolePrompts.h"

#include "cli/Interrupt.h"
#include "comm/prompt/PromptTexts.h"
#include "params/Gbk.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// "继续(&C)" -> "继续": the mnemonic means nothing on a terminal.
std::string ButtonName(const std::string &label)
{
    const auto open = label.find("(&");
    return open == std::string::npos ? label : label.substr(0, open);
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

constexpr int kBarCells = 20;

// A Chinese character takes two columns of a terminal, as it takes two bytes in GBK.
std::size_t TerminalColumns(const std::string &text)
{
    const auto gbk = GbkLength(text);
    return gbk ? *gbk : text.size();
}

std::string Bar(int done, int steps)
{
    const int filled = steps > 0 ? std::clamp(done * kBarCells / steps, 0, kBarCells) : 0;
    return "[" + std::string(static_cast<std::size_t>(filled), '#')
           + std::string(static_cast<std::size_t>(kBarCells - filled), '.') + "] "
           + std::to_string(done) + "/" + std::to_string(steps);
}

} // namespace

ConsolePrompts::ConsolePrompts(std::ostream &out)
    : ConsolePrompts(out, Options{})
{}

ConsolePrompts::ConsolePrompts(std::ostream &out, Options options)
    : m_out(out)
    , m_options(options)
{}

int ConsolePrompts::ShowFixedDialog(PromptOwner, int dialogId, const std::string &message)
{
    WipeLineInPlace();
    const FixedDialogText dialog = FixedDialogTexts(dialogId);
    // After a stop every request fails at once: a time-out said then would be no drive's.
    if (Interrupted())
        return StoppedDialogAnswer(dialogId);
    m_out << dialog.caption << ": " << BoxTextOnOneLine(FixedDialogMessage(dialog, message));
    if (dialog.secondButton.empty()) {
        m_out << '\n';
        return PromptButton::Ok;
    }
    const int answer = m_options.answerYes ? PromptButton::Continue : PromptButton::Abort;
    m_out << " -> "
          << ButtonName(answer == PromptButton::Continue ? dialog.firstButton : dialog.secondButton)
          << '\n';
    return answer;
}

int ConsolePrompts::ShowMessageBox(PromptOwner, const std::string &text, const std::string &caption,
                                   PromptIcon, PromptButtons buttons)
{
    WipeLineInPlace();
    if (Interrupted())
        return BoxAnswer(buttons, false);
    const int answer = BoxAnswer(buttons, m_options.answerYes);
    m_out << caption << ": " << BoxTextOnOneLine(text);
    if (buttons != PromptButtons::Ok)
        m_out << " -> " << AnswerName(answer);
    m_out << '\n';
    return answer;
}

void ConsolePrompts::OpenProgress(PromptOwner, int, std::function<void()> onCancel)
{
    // The command line has no Cancel button: Ctrl+C (or SIGTERM) presses it, at the next
    // PumpMessage.
    m_onCancel = std::move(onCancel);
    m_stepsDone = 0;
    m_text.clear();
}

void ConsolePrompts::SetProgressText(const std::string &text)
{
    if (!m_options.showProgress)
        return;
    if (!m_options.progressInPlace) {
        m_out << BoxTextOnOneLine(text) << '\n';
        return;
    }
    m_text = BoxTextOnOneLine(text);
    ShowLineInPlace();
}

void ConsolePrompts::SetProgressRange(int low, int high)
{
    m_rangeSteps = high - low;
    // A bar over several ranges (both groups of a read) goes on counting.
    if (m_labelSteps == 0)
        m_stepsDone = 0;
}

void ConsolePrompts::StepProgress()
{
    ++m_stepsDone;
    if (m_options.showProgress && m_options.progressInPlace)
        ShowLineInPlace();
}

void ConsolePrompts::CloseProgress()
{
    m_onCancel = nullptr;
    WipeLineInPlace();
}

void ConsolePrompts::SetProgressLabel(const std::string &label, int steps)
{
    m_label = label;
    m_labelSteps = steps;
}

// Carriage returns and blanks only, no escape sequences: a line rewritten in place works on
// every terminal, a dumb one included.
void ConsolePrompts::ShowLineInPlace()
{
    std::string line = m_label.empty() ? m_text : m_label + "  " + m_text;
    line += "  " + Bar(m_stepsDone, m_labelSteps > 0 ? m_labelSteps : m_rangeSteps);
    const std::size_t columns = TerminalColumns(line);
    m_out << '\r' << line
          << std::string(m_columnsShown > columns ? m_columnsShown - columns : 0, ' ')
          << std::flush;
    m_columnsShown = columns;
}

void ConsolePrompts::WipeLineInPlace()
{
    if (m_columnsShown == 0)
        return;
    m_out << '\r' << std::string(m_columnsShown, ' ') << '\r' << std::flush;
    m_columnsShown = 0;
}

void ConsolePrompts::PumpMessage()
{
    if (m_onCancel && Interrupted())
        std::exchange(m_onCancel, nullptr)();
}
