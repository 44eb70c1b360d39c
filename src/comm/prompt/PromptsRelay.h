#pragma once

#include "comm/prompt/Prompts.h"

#include <functional>

// Passes everything on to another Prompts, which can be changed. The port talks to the user
// through one of these, so work that lists its failures itself (the line commands) can take
// the port's messages for the length of its work and give them back afterwards.
//
// Every call reaches the target through one of two primitives: Ask (a box or a dialog, whose
// answer is waited for) and Tell (the progress window, nothing to wait for). A relay that
// passes the calls on some other way (to another thread) overrides those two and keeps the
// rest; here both call the target at once.
class PromptsRelay : public Prompts
{
public:
    explicit PromptsRelay(Prompts &target)
        : m_target(&target)
    {}

    // Returns the one it replaces.
    Prompts &SetTarget(Prompts &target);
    Prompts &Target() const { return *m_target; }

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) final;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) final;
    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void SetProgressText(const std::string &text) final;
    void SetProgressRange(int low, int high) final;
    void StepProgress() final;
    void CloseProgress() override;
    void PumpMessage() override;

protected:
    using Question = std::function<int(Prompts &)>;
    using Notice = std::function<void(Prompts &)>;

    // Puts a box or a dialog to the target and returns its answer; `stoppingAnswer` is the
    // answer that stops the sequence, for a relay that may decline to ask.
    virtual int Ask(const Question &question, int stoppingAnswer);
    // Has the target told something. The notice holds copies of what it tells, so a relay may
    // keep it and run it later.
    virtual void Tell(const Notice &notice);

private:
    Prompts *m_target;
};
