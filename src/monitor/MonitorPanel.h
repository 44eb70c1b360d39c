#pragma once

#include "monitor/MonitorEntryRules.h"
#include "monitor/MonitorRequestKind.h"
#include "monitor/NumericEntryFilter.h"

#include <functional>
#include <optional>
#include <string>

class MonitorTable;
class Prompts;
struct AppState;
struct StationMonitor;

// What a monitor window's panel works with. `post` hands a request to the main frame, which
// carries it out later (message 3054); `titleOf` gives a station's title from the open
// document, nothing without one.
struct MonitorPanelContext
{
    MonitorTable &table;
    AppState &state;
    Prompts &prompts;
    std::function<void(MonitorRequestKind kind, int station)> post;
    std::function<std::optional<std::string>(int station)> titleOf;
};

enum class PanelCommand { Run, Stop, Forward, Reverse, FaultReset };

// The rules behind the controls of one station's panel, the single monitor's and each of the
// multi monitor's five: the command and terminal buttons, the frequency command, the choice of
// a parameter and its setting data. The panel only records requests in the station's record
// and posts them; it never talks to the drive. Buttons do nothing while another operation or
// a monitor message is under way.
class CMonitorPanel
{
public:
    explicit CMonitorPanel(MonitorPanelContext context);

    void SetStation(int station) { m_station = station; }
    int Station() const { return m_station; }
    StationMonitor &Record() const;

    // Chooses the parameter at a position of the function number list for the station.
    void SelectPosition(int position);
    int SelectedParam() const { return m_param; }
    const SettingLimits &Limits() const { return m_limits; }
    // The last value read of the chosen parameter.
    std::string FunctionDataText() const;

    // False when nothing was done.
    bool Command(PanelCommand command);
    bool ToggleTerminal(int terminal);

    enum class Outcome { Ignored, Refused, Sent };
    struct EntryOutcome
    {
        Outcome outcome = Outcome::Ignored;
        std::string text; // what the entry shows after a value was sent
    };
    EntryOutcome SetFrequency(const std::string &text);
    EntryOutcome SetSetting(const std::string &text);

    EntryFilterResult FilterFrequency(const std::string &text);
    EntryFilterResult FilterSetting(const std::string &text);
    void ClearMemories();

private:
    bool Idle() const;
    void Post(MonitorRequestKind kind);
    void Refuse(const std::string &message);

    MonitorPanelContext m_context;
    int m_station = 1;
    int m_param = 0;
    SettingLimits m_limits;
    std::string m_frequencyMemory;
    std::string m_settingMemory;
};
