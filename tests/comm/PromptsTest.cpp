/*
 * Exercises the scripted user that stands in for real dialogs, and the relay that forwards prompt
 * calls to a target that can be swapped. Answers are queued, and a cancel is armed with a pump
 * count, before the calls that use them; what was shown is then read back from the script's log.
 * The relay test uses two scripts, so the log an entry lands in tells which target was current at
 * the call.
 */
#include "comm/prompt/PromptsRelay.h"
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
    // Both queued answers are used up, so this dialog falls back to Continue and the YesNoCancel
    // box below to Yes.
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
    // Two of the three pumps have run, so the callback must not have been called yet.
    EXPECT_FALSE(cancelled);
    prompts.PumpMessage();
    EXPECT_TRUE(cancelled);
    // Pressing Cancel also shuts the window, which is why the CloseProgress call below leaves no
    // ProgressClose entry.
    EXPECT_FALSE(prompts.ProgressIsOpen());
    prompts.CloseProgress();
    EXPECT_TRUE(prompts.EntriesOf(ScriptedPrompts::Kind::ProgressClose).empty())
        << "the window closed itself";

    // The plain progress window has no Cancel button.
    prompts.Clear();
    prompts.CancelOnPump(1);
    // The callback would set cancelled back to false, so finding it still true proves that it was
    // not called.
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Plain, [&] { cancelled = false; });
    prompts.PumpMessage();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(prompts.ProgressIsOpen());
}

TEST(PromptsRelayTest, PassesEveryCallToItsTargetOfTheMoment)
{
    using Kind = ScriptedPrompts::Kind;
    ScriptedPrompts first;
    ScriptedPrompts second;
    PromptsRelay relay(first);
    first.Answer(PromptButton::Abort);
    EXPECT_EQ(relay.ShowFixedDialog(PromptOwner::View, FixedDialogId::MonitorError, "站号: 3"),
              PromptButton::Abort);
    // SetTarget hands back the target it replaces, and calls from here on go to the second script.
    EXPECT_EQ(&relay.SetTarget(second), &first);
    second.Answer(PromptButton::No);
    EXPECT_EQ(relay.ShowMessageBox(PromptOwner::View, "代码: F52", "写消息", PromptIcon::Warning,
                                   PromptButtons::YesNo),
              PromptButton::No);
    bool cancelled = false;
    second.CancelOnPump(1);
    relay.OpenProgress(PromptOwner::View, ProgressId::Cancellable, [&] { cancelled = true; });
    relay.SetProgressText("读参数...");
    relay.SetProgressRange(3, 9);
    relay.StepProgress();
    relay.PumpMessage();
    EXPECT_TRUE(cancelled);
    // The cancel on the first pump has already closed the window, so this call logs nothing and
    // ProgressCancelled stays the last entry.
    relay.CloseProgress();

    ASSERT_EQ(first.Entries().size(), 1U);
    EXPECT_EQ(first.Entries()[0].owner, PromptOwner::View);
    EXPECT_EQ(first.Entries()[0].id, FixedDialogId::MonitorError);
    EXPECT_EQ(first.Entries()[0].text, "站号: 3");
    std::vector<Kind> kinds;
    for (const ScriptedPrompts::Entry &entry : second.Entries())
        kinds.push_back(entry.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::MessageBox, Kind::ProgressOpen, Kind::ProgressText,
                                        Kind::ProgressRange, Kind::ProgressStep,
                                        Kind::ProgressCancelled}));
    const ScriptedPrompts::Entry &box = second.Entries()[0];
    EXPECT_EQ(box.owner, PromptOwner::View);
    EXPECT_EQ(box.text, "代码: F52");
    EXPECT_EQ(box.caption, "写消息");
    EXPECT_EQ(box.icon, PromptIcon::Warning);
    EXPECT_EQ(box.buttons, PromptButtons::YesNo);
    EXPECT_EQ(second.Entries()[1].owner, PromptOwner::View);
    EXPECT_EQ(second.Entries()[1].id, ProgressId::Cancellable);
    EXPECT_EQ(second.Entries()[2].text, "读参数...");
    EXPECT_EQ(second.Entries()[3].low, 3);
    EXPECT_EQ(second.Entries()[3].high, 9);
}

} // namespace
