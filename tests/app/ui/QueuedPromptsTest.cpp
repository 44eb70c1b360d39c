/*
 * Runs jobs on CLineJobs' own thread and has them prompt through QueuedPrompts, while a scripted
 * window on the test's thread gives the answers and records what arrived. A box holds the job
 * until its answer is back; progress calls are only posted, and the job goes on. The window's
 * thread must therefore serve events while a job runs: RunCommand does so until the job has ended,
 * whereas after Submit the test has to do it itself. A cancel changes both directions, since
 * prompts are then answered without the window and the cancel callback runs on the job's thread.
 */
#include "ui/QueuedPrompts.h"
#include "support/ScriptedPrompts.h"
#include "ui/LineJobs.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// The line's prompts from a job on the line's owner thread: what reaches the window's prompts,
// on which thread, and what the job is answered.

namespace {

using namespace std::chrono_literals;
using Kind = ScriptedPrompts::Kind;

// Notes the thread each call reaches the window's prompts on.
class ThreadNotingPrompts : public ScriptedPrompts
{
public:
    std::vector<std::thread::id> threads;

    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> kinds;
        for (const Entry &entry : Entries())
            kinds.push_back(entry.kind);
        return kinds;
    }

protected:
    void Watch(Kind kind) override
    {
        // Pumps leave no entry in the script, so they are left out here too; the first test relies
        // on one thread id for each entry.
        if (kind != Kind::Pump)
            threads.push_back(std::this_thread::get_id());
    }
};

TEST(QueuedPromptsTest, ShowsEverythingOnTheWindowsThreadAndAnswersTheLine)
{
    CLineJobs jobs;
    ThreadNotingPrompts window;
    QueuedPrompts prompts(jobs, window);
    // The answers are lined up before the job starts and are used in order: Abort goes to the
    // fixed dialog, No to the message box.
    window.Answer(PromptButton::Abort);
    window.Answer(PromptButton::No);
    int dialogAnswer = 0;
    int boxAnswer = 0;
    std::thread::id lineThread;
    // The job writes the captured locals on its own thread; they are read only after RunCommand
    // has returned, when the job is over.
    jobs.RunCommand([&] {
        lineThread = std::this_thread::get_id();
        dialogAnswer
            = prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::MonitorError, "站号: 3");
        boxAnswer = prompts.ShowMessageBox(PromptOwner::View, "代码: F52", "写消息",
                                           PromptIcon::Warning, PromptButtons::YesNo);
        prompts.OpenProgress(PromptOwner::View, ProgressId::Plain, {});
        prompts.SetProgressText("读参数...");
        prompts.SetProgressRange(3, 9);
        prompts.StepProgress();
        prompts.CloseProgress();
    });

    EXPECT_NE(lineThread, std::this_thread::get_id());
    EXPECT_EQ(dialogAnswer, PromptButton::Abort);
    EXPECT_EQ(boxAnswer, PromptButton::No);
    // The progress calls were posted before the job's end, so they are in by now, in order.
    EXPECT_EQ(window.Kinds(),
              (std::vector<Kind>{Kind::FixedDialog, Kind::MessageBox, Kind::ProgressOpen,
                                 Kind::ProgressText, Kind::ProgressRange, Kind::ProgressStep,
                                 Kind::ProgressClose}));
    // Expects seven ids for the seven entries, each that of the test's thread; a call made
    // directly from the job would show up as a different id.
    EXPECT_EQ(window.threads,
              std::vector<std::thread::id>(window.Entries().size(), std::this_thread::get_id()));
    const std::vector<ScriptedPrompts::Entry> &entries = window.Entries();
    ASSERT_EQ(entries.size(), 7U);
    EXPECT_EQ(entries[0].owner, PromptOwner::View);
    EXPECT_EQ(entries[0].id, FixedDialogId::MonitorError);
    EXPECT_EQ(entries[0].text, "站号: 3");
    EXPECT_EQ(entries[1].text, "代码: F52");
    EXPECT_EQ(entries[1].caption, "写消息");
    EXPECT_EQ(entries[1].icon, PromptIcon::Warning);
    EXPECT_EQ(entries[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(entries[2].owner, PromptOwner::View);
    EXPECT_EQ(entries[2].id, ProgressId::Plain);
    EXPECT_EQ(entries[3].text, "读参数...");
    EXPECT_EQ(entries[4].low, 3);
    EXPECT_EQ(entries[4].high, 9);
}

TEST(QueuedPromptsTest, AfterACancelNothingIsShownAndEachBoxGetsTheAnswerThatStops)
{
    CLineJobs jobs;
    ThreadNotingPrompts window;
    QueuedPrompts prompts(jobs, window);
    std::vector<int> answers;
    jobs.RunCommand([&] {
        // Cancelling from inside the job does not break it off: the lines below still run, and
        // their prompts have to return at once with no one to answer them.
        jobs.CancelAll();
        answers = {
            prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::ErrorNextStation, {}),
            prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::Timeout, {}),
            prompts.ShowMessageBox(PromptOwner::MainWindow, "?", "", PromptIcon::Question,
                                   PromptButtons::Ok),
            prompts.ShowMessageBox(PromptOwner::MainWindow, "?", "", PromptIcon::Question,
                                   PromptButtons::OkCancel),
            prompts.ShowMessageBox(PromptOwner::MainWindow, "?", "", PromptIcon::Question,
                                   PromptButtons::YesNo),
            prompts.ShowMessageBox(PromptOwner::MainWindow, "?", "", PromptIcon::Question,
                                   PromptButtons::YesNoCancel),
        };
    });
    // Each answer is the one that carries on least: Abort for the station error, Cancel where the
    // box has it, No for a plain yes or no. The timeout dialog and the box with a single button
    // give Ok.
    EXPECT_EQ(answers,
              (std::vector<int>{PromptButton::Abort, PromptButton::Ok, PromptButton::Ok,
                                PromptButton::Cancel, PromptButton::No, PromptButton::Cancel}));
    EXPECT_TRUE(window.Entries().empty());
}

TEST(QueuedPromptsTest, TheWindowsCancelStopsTheJobAndTheSequenceCancelsOnItsOwnThread)
{
    CLineJobs jobs;
    ThreadNotingPrompts window;
    QueuedPrompts prompts(jobs, window);
    std::thread::id lineThread;
    std::vector<std::thread::id> cancels;
    bool waitedUncancelled = false;
    bool stopped = false;
    // Atomic because the test's thread polls it while the job is still running; the other locals
    // the job writes are read only after WaitIdle.
    std::atomic<bool> pumpedOnce = false;
    // Submit returns without waiting for the job, which leaves this thread free to play the window
    // further down.
    jobs.Submit([&] {
        lineThread = std::this_thread::get_id();
        prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                             [&] { cancels.push_back(std::this_thread::get_id()); });
        prompts.PumpMessage();
        waitedUncancelled = cancels.empty();
        pumpedOnce = true;
        const auto end = std::chrono::steady_clock::now() + 20s;
        // The job sees the press only through Cancelled(); the limit of 20 seconds turns a lost
        // cancel into a failed expectation instead of a hang.
        while (!jobs.Cancelled() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        stopped = jobs.Cancelled();
        // The cancel callback has two chances to run here, yet cancels must end up with one id: a
        // second call would add another.
        prompts.PumpMessage();
        prompts.PumpMessage();
        prompts.CloseProgress();
    });
    // The opening of the progress window was posted by the job, so it arrives only while this loop
    // processes events.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!(pumpedOnce && window.ProgressIsOpen()) && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(pumpedOnce && window.ProgressIsOpen());
    // The user presses the window's Cancel, as the window's events would.
    window.CancelOnPump(window.PumpCount() + 1);
    // CancelOnPump was given the present count plus one, so this very pump is the one that presses
    // Cancel.
    window.PumpMessage();
    jobs.WaitIdle();

    EXPECT_TRUE(waitedUncancelled) << "nothing was pressed at the first pump";
    EXPECT_TRUE(stopped);
    EXPECT_EQ(cancels, std::vector<std::thread::id>{lineThread}) << "once, on the line's thread";
    // The window closed itself: the job's close finds it gone.
    EXPECT_EQ(window.Kinds(), (std::vector<Kind>{Kind::ProgressOpen, Kind::ProgressCancelled}));
}

} // namespace
