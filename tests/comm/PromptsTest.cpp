#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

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

} // namespace
