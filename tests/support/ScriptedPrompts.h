#pragma once

#include "comm/prompt/Prompts.h"

#include <deque>
#include <string>
#include <vector>

// Prompts for tests: records everything shown, in order, and answers boxes and dialogs from a
// queue. With the queue empty a box is answered with its first button (what Enter presses).
// Cancel of the cancellable progress window is pressed on a chosen PumpMessage call. A test
// that looks at the program while it talks to the user overrides Watch.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind {
        FixedDialog,
        MessageBox,
        ProgressOpen,
        ProgressText,
        ProgressRange,
        ProgressStep,
        ProgressClose,
        ProgressCancelled,
        Pump, // seen by Watch only: pumps are counted, not recorded
    };

    struct Entry
    {
        Kind kind = Kind::FixedDialog;
        PromptOwner owner = PromptOwner::MainWindow;
        int id = 0;          // dialog or progress window id
        std::string caption; // message boxes
        std::string text;    // box text, dialog 268's message, progress text
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        int low = 0, high = 0; // progress range
        int answer = 0;        // the button the box or dialog returned
    };

    // Queues the answer of the next box or dialog shown.
    void Answer(int button) { m_answers.push_back(button); }

    // Presses Cancel of an open cancellable progress window on the n-th PumpMessage call
    // (counting from 1 over the object's life); 0 never.
    void CancelOnPump(int n) { m_cancelOnPump = n; }

    const std::vector<Entry> &Entries() const { return m_entries; }
    std::vector<Entry> EntriesOf(Kind kind) const;
    // The ids of the fixed dialogs shown, in order.
    std::vector<int> FixedDialogs() const;
    // The texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;
    int PumpCount() const { return m_pumps; }
    bool ProgressIsOpen() const { return m_progressOpen; }
    void Clear();

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) override;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) override;
    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void SetProgressText(const std::string &text) override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void PumpMessage() override;

protected:
    // Runs as each call begins, before it is recorded or answered: for a dialog or a box, while
    // it is up.
    virtual void Watch(Kind kind) { static_cast<void>(kind); }

private:
    // Watches a box or dialog coming up and starts its entry.
    Entry BoxComingUp(Kind kind, PromptOwner owner, const std::string &text);
    // Records a box or dialog with its answer: the next queued one, else `fallback`.
    int Answered(Entry entry, int fallback);
    void Record(Kind kind, const std::string &text = {});

    std::vector<Entry> m_entries;
    std::deque<int> m_answers;
    std::function<void()> m_onCancel;
    int m_progressId = 0;
    bool m_progressOpen = false;
    int m_pumps = 0;
    int m_cancelOnPump = 0;
};
