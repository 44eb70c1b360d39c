/*
 * Calls ConsolePrompts directly, with a string stream in place of the console, and compares the
 * buttons it returns and the exact text it writes. The first test covers messages and the default
 * answers to questions, the second a progress bar redrawn in place and how a message clears it.
 */
#include "cli/ConsolePrompts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ConsolePromptsTest, WritesOneLineAndAnswersNoUnlessToldYes)
{
    std::ostringstream out;
    ConsolePrompts prompts(out);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::Timeout, {}),
              PromptButton::Ok);
    // Without answerYes a question gets the button that stops the work: Abort here, No for the
    // Yes/No box below.
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::ErrorNextStation, {}),
              PromptButton::Abort);
    // The line break in the text comes out as a blank, which keeps the message on one line.
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::MonitorError,
                                      "通讯错误!!\n站号: 005"),
              PromptButton::Abort);
    EXPECT_EQ(prompts.ShowMessageBox(PromptOwner::View, "代码: F52\n复归为出厂值(50Hz)?", "写消息",
                                     PromptIcon::Warning, PromptButtons::YesNo),
              PromptButton::No);
    // showProgress is off by default, so this must leave nothing in the stream.
    prompts.SetProgressText("读变频器功能参数...F07");
    EXPECT_EQ(out.str(), "通讯消息: 超时!!\n"
                         "写消息: 通讯出错!! 继续下站? -> 中断\n"
                         "监控消息: 通讯错误!! 站号: 005 -> 中断\n"
                         "写消息: 代码: F52 复归为出厂值(50Hz)? -> No\n");

    std::ostringstream yesOut;
    ConsolePrompts yes(yesOut, {.answerYes = true, .showProgress = true});
    EXPECT_EQ(yes.ShowFixedDialog(PromptOwner::View, FixedDialogId::NextStation, {}),
              PromptButton::Continue);
    EXPECT_EQ(yes.ShowMessageBox(PromptOwner::View, "?", "写消息", PromptIcon::Warning,
                                 PromptButtons::YesNo),
              PromptButton::Yes);
    yes.SetProgressText("读变频器功能参数...F07");
    EXPECT_EQ(yesOut.str(), "写消息: 继续下站? -> 继续\n"
                            "写消息: ? -> Yes\n"
                            "读变频器功能参数...F07\n");
}

TEST(ConsolePromptsTest, ProgressInPlaceRewritesOneLineAndClearsItForMessages)
{
    std::ostringstream out;
    ConsolePrompts prompts(out, {.showProgress = true, .progressInPlace = true});
    // The total of 4 spans both ranges of 2 set below, so the count must carry on at the second
    // range instead of starting again.
    prompts.SetProgressLabel("station 7", 4);
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Plain, {});
    for (const char *group : {"F", "C"}) {
        // Two ranges, one bar: both groups of one drive.
        prompts.SetProgressRange(0, 2);
        for (int n = 0; n < 2; ++n) {
            // The text is set before the step, so F01 stands beside 2/4, with 10 of the 20 cells
            // filled.
            prompts.SetProgressText(std::string("读变频器功能参数...") + group + "0"
                                    + std::to_string(n));
            prompts.StepProgress();
        }
    }
    const std::string moved = out.str();
    EXPECT_EQ(moved.find('\n'), std::string::npos) << moved;
    EXPECT_NE(moved.find("\rstation 7  读变频器功能参数...F01  [##########..........] 2/4"),
              std::string::npos)
        << moved;
    EXPECT_TRUE(moved.ends_with("\rstation 7  读变频器功能参数...C01  [####################] 4/4"))
        << moved;

    // A message first wipes the line with blanks as wide as it was, then stands on its own.
    out.str("");
    prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::Timeout, {});
    // Columns, not bytes: 9 for the label, 2 blanks, 16 + 3 + 3 for the text, 2 blanks, 22 for the
    // bar, 1 blank and 3 for "4/4".
    const std::size_t width = 61; // of which 16 for the eight Chinese characters
    EXPECT_EQ(out.str(), "\r" + std::string(width, ' ') + "\r通讯消息: 超时!!\n");
    out.str("");
    prompts.CloseProgress();
    EXPECT_EQ(out.str(), "") << "nothing left to wipe";
}

} // namespace
