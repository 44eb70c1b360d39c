#include "comm/ConsolePrompts.h"
#include "comm/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ScriptedPromptsTest, AnswersFromTheQueueThenWithTheFirstButton)
{
    ScriptedPrompts prompts;
    prompts.Answer(PromptButton::Abort);
    prompts.Answer(PromptButton::No);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::ErrorNextStation, {}),
              PromptButton::Abort);
    EXPECT_EQ(prompts.ShowMessageBox(PromptOwner::View, "代码: F52", "写消息", PromptIcon::Warning,
                                     PromptButtons::YesNo),
              PromptButton::No);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::NextStation, {}),
              PromptButton::Continue);
    EXPECT_EQ(prompts.ShowMessageBox(PromptOwner::MainWindow, "?", "", PromptIcon::Question,
                                     PromptButtons::YesNoCancel),
              PromptButton::Yes);
    EXPECT_EQ(prompts.FixedDialogs(), (std::vector<int>{265, 266}));
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"代码: F52", "?"}));
}

TEST(ScriptedPromptsTest, CancelIsPressedOnTheChosenPump)
{
    ScriptedPrompts prompts;
    bool cancelled = false;
    prompts.CancelOnPump(3);
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                         [&] { cancelled = true; });
    prompts.PumpMessage();
    prompts.PumpMessage();
    EXPECT_FALSE(cancelled);
    prompts.PumpMessage();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(prompts.ProgressIsOpen());
    prompts.CloseProgress();
    EXPECT_TRUE(prompts.EntriesOf(ScriptedPrompts::Kind::ProgressClose).empty())
        << "the window closed itself";

    // The plain progress window has no Cancel button.
    prompts.Clear();
    prompts.CancelOnPump(1);
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Plain, [&] { cancelled = false; });
    prompts.PumpMessage();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(prompts.ProgressIsOpen());
}

TEST(ConsolePromptsTest, WritesOneLineAndAnswersNoUnlessToldYes)
{
    std::ostringstream out;
    ConsolePrompts prompts(out);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::Timeout, {}),
              PromptButton::Ok);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::ErrorNextStation, {}),
              PromptButton::Abort);
    EXPECT_EQ(prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::MonitorError,
                                      "通讯错误!!\n站号: 005"),
              PromptButton::Abort);
    EXPECT_EQ(prompts.ShowMessageBox(PromptOwner::View, "代码: F52\n复归为出厂值(50Hz)?", "写消息",
                                     PromptIcon::Warning, PromptButtons::YesNo),
              PromptButton::No);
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

} // namespace
