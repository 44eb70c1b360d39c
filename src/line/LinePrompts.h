#pragma once

#include "comm/prompt/Prompts.h"

#include <string>

class LineEvents;

// The prompts of the drive sequences while they work for a line: nothing is shown, since the
// line lists its failures itself. Each box or dialog becomes the station's reason (the last one
// shown wins) and is answered with its first button; a question to go on with the next station
// never arises, because the sequences are given one station at a time. Progress steps reach
// the line's events, and pumping asks them whether the user wants to stop.
class LinePrompts : public Prompts
{
public:
    explicit LinePrompts(LineEvents &events);

    // A new station: `total` steps expected, the reason cleared.
    void BeginStation(int total);
    // A search of `total` stations: its steps are the search's progress.
    void BeginSearch(int total);
    const std::string &Reason() const { return m_reason; }
    // Whether a time-out dialog (155) was the reason.
    bool TimedOut() const { return m_timedOut; }

    int ShowFixedDialog(PromptOwner owner, int dialogId, const std::string &message) override;
    int ShowMessageBox(PromptOwner owner, const std::string &text, const std::string &caption,
                       PromptIcon icon, PromptButtons buttons) override;
    void OpenProgress(PromptOwner owner, int progressId, std::function<void()> onCancel) override;
    void SetProgressText(const std::string &text) override;
    void SetProgressRange(int low, int high) override;
    void StepProgress() override;
    void CloseProgress() override;
    void PumpMessage() override;

private:
    void Note(const std::string &text);

    LineEvents &m_events;
    std::function<void()> m_onCancel;
    std::string m_reason;
    bool m_timedOut = false;
    bool m_searching = false;
    int m_done = 0;
    int m_total = 0;
};
