/*
 * Keeps the wording of the fixed dialogs in one table and works out from it what a dialog says and
 * how it is answered after a stop. FixedDialogTexts finds a row by its id, and StoppedDialogAnswer
 * decides by that row's second button. The functions for plain message boxes do not use the table.
 */
#include "comm/prompt/PromptTexts.h"

#include "comm/prompt/Prompts.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <array>

namespace {

const char *const kCommCaption = "通讯消息";
const char *const kWriteCaption = "写消息";
const char *const kQuit = "退出(&Q)";
const char *const kContinue = "继续(&C)";
const char *const kAbort = "中断(&A)";

// The size is set by hand: an eighth row does not compile until the 7 is raised.
const std::array<FixedDialogText, 7> kDialogs{{
    {FixedDialogId::Timeout, kCommCaption, "超时!!", kQuit, ""},
    {FixedDialogId::CheckError, kCommCaption, "校验错误!!", kQuit, ""},
    {FixedDialogId::NotConnected, kCommCaption, "QX725未与计算机连接!!", kQuit, ""},
    {FixedDialogId::ErrorNextStation, kWriteCaption, "通讯出错!!\n继续下站?", kContinue, kAbort},
    {FixedDialogId::NextStation, kWriteCaption, "继续下站?", kContinue, kAbort},
    {FixedDialogId::WriteDone, kWriteCaption, "写参数完成!!", "确定", ""},
    {FixedDialogId::MonitorError, "监控消息", "", kContinue, kAbort},
}};

} // namespace

FixedDialogText FixedDialogTexts(int dialogId)
{
    for (const FixedDialogText &dialog : kDialogs) {
        if (dialog.id == dialogId)
            return dialog;
    }
    return {};
}

std::string FixedDialogMessage(const FixedDialogText &dialog, const std::string &detail)
{
    if (dialog.text.empty())
        return detail;
    return detail.empty() ? dialog.text : dialog.text + "\n" + detail;
}

std::string ProgramCaption()
{
    return Text(TextId::AppName);
}

std::string BoxTextOnOneLine(std::string text)
{
    // Trailing breaks go first, or the loop below would turn them into trailing spaces: "A\nB\n"
    // becomes "A B".
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    for (char &c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

int BoxAnswer(PromptButtons buttons, bool yes)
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
    // Reached only by a value outside the enumerators.
    return PromptButton::Cancel;
}

int StoppedDialogAnswer(int dialogId)
{
    // Dialogs 265, 266 and 268 give Abort (2); an unknown id has no second button either and gives
    // Ok (1).
    return FixedDialogTexts(dialogId).secondButton.empty() ? PromptButton::Ok : PromptButton::Abort;
}
