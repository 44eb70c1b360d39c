/*
 * Answers the protocol's prompts unseen and keeps the latest text on one line for the publisher's
 * log.
 */
#include "publish/QuietPrompts.h"

#include <algorithm>

namespace {

std::string OnOneLine(std::string text)
{
    // Replaced one for one: a CRLF leaves two blanks.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

int QuietPrompts::ShowFixedDialog(PromptOwner, int, const std::string &message)
{
    m_last = OnOneLine(message);
    return PromptButton::Continue;
}

int QuietPrompts::ShowMessageBox(PromptOwner, const std::string &text, const std::string &,
                                 PromptIcon, PromptButtons buttons)
{
    m_last = OnOneLine(text);
    // A fixed answer lets the protocol go on with nobody there to press a button.
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
               ? PromptButton::Yes
               : PromptButton::Ok;
}
