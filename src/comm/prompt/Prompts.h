#pragma once

#include <functional>
#include <string>

// Everything a drive sequence tells or asks the user goes through this interface, so the same
// sequence runs under the desktop program (Qt dialogs), the command line (stderr) and the tests
// (a scripted fake) and no test ever blocks on a modal box.

// Which window owns a box: the main window, or the parameter view for the transfers started
// from the view. An implementation without that window falls back to no owner.
enum class PromptOwner { MainWindow, View };

enum class PromptIcon { None, Information, Warning, Error, Question };

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };

// The ids of the buttons a box or a fixed dialog ends with. Fixed dialogs carry 1 on their
// default button ("退出(&Q)", "确定", "继续(&C)") and 2 on "中断(&A)".
namespace PromptButton {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Continue = 1;
inline constexpr int Abort = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace PromptButton

// The small fixed dialogs of the drive sequences.
namespace FixedDialogId {
inline constexpr int Timeout = 155;          // "超时!!"
inline constexpr int CheckError = 261;       // "校验错误!!"
inline constexpr int NotConnected = 263;     // "QX725未与计算机连接!!"
inline constexpr int ErrorNextStation = 265; // "通讯出错!!\n继续下站?" continue / abort
inline constexpr int NextStation = 266;      // "继续下站?" continue / abort
inline constexpr int WriteDone = 267;        // "写参数完成!!"
inline constexpr int MonitorError = 268;     // a given message, continue / abort
} // namespace FixedDialogId

// The two progress windows: 156 shows a text and a bar; 262 adds a Cancel button.
namespace ProgressId {
inline constexpr int Plain = 156;
inline constexpr int Cancellable = 262;
} // namespace ProgressId

class Prompts
{
public:
    virtual ~Prompts() = default;

    // Shows a fixed dialog modally and returns the id of the button pressed. `message` is the
    // text of dialog 268; the others have fixed texts.
    virtual int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message = {})
        = 0;

    // A modal message box; returns the PromptButton pressed.
    virtual int ShowMessageBox(PromptOwner owner, const std::string &text,
                               const std::string &caption, PromptIcon icon, PromptButtons buttons)
        = 0;

    // The modeless progress window (one at a time). For dialog 262, `onCancel` runs when the
    // user presses Cancel; the window then closes itself and CloseProgress has no effect.
    // Every change repaints the window at once: the transfers do not pump messages.
    virtual void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel)
        = 0;
    virtual void SetProgressText(const std::string &text) = 0;
    virtual void SetProgressRange(int low, int high) = 0; // position to low
    virtual void StepProgress() = 0;                      // the step is always 1
    virtual void CloseProgress() = 0;

    // Dispatches at most one waiting window message; returns at once when there is none.
    virtual void PumpMessage() = 0;
};
