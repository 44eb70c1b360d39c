/*
 * Turns the button presses and entries of one panel into request flags and values in the station's
 * record, then posts only the kind of request and the station number. The values stay in the
 * record, where whoever carries out the request picks them up. Commands and entries are ignored
 * while an operation is active. SelectPosition has to follow a change of station, because
 * SetStation leaves the panel's parameter and limits as they were.
 */
#include "monitor/MonitorPanel.h"

#include "comm/prompt/Prompts.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "monitor/MonitorFormat.h"
#include "monitor/MonitorTable.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <utility>

CMonitorPanel::CMonitorPanel(MonitorPanelContext context)
    : m_context(std::move(context))
    , m_limits(SettingLimits::Of(0))
{}

StationMonitor &CMonitorPanel::Record() const
{
    return m_context.table[m_station];
}

void CMonitorPanel::SelectPosition(int position)
{
    m_param = ParamOfPosition(position);
    // The record needs the choice too: the poll reads the parameter named there, and a posted
    // request takes its parameter id from there.
    Record().SelectedParam = m_param;
    m_limits = SettingLimits::Of(m_param);
}

std::string CMonitorPanel::FunctionDataText() const
{
    StationMonitor &record = Record();
    // The format flags come from the panel and the value from the record, so both must stand for
    // the same parameter; SelectPosition sets them together.
    return FormatValue(m_limits.flags, record.ParamValueOf(record.SelectedParam));
}

bool CMonitorPanel::Idle() const
{
    return !m_context.state.OperationActive;
}

void CMonitorPanel::Post(MonitorRequestKind kind)
{
    // Calling an empty std::function would throw, so without a receiver the request just stays in
    // the record.
    if (m_context.post)
        m_context.post(kind, m_station);
}

bool CMonitorPanel::Command(PanelCommand command)
{
    if (!Idle())
        return false;
    StationMonitor &record = Record();
    switch (command) {
    case PanelCommand::Run:
    case PanelCommand::Stop:
        // Both flags of the pair are assigned, so the last press wins: Run followed by Stop leaves
        // only StopRequest set. The direction pair below works the same way and does not touch
        // this one.
        record.RunRequest = command == PanelCommand::Run;
        record.StopRequest = command == PanelCommand::Stop;
        break;
    case PanelCommand::Forward:
    case PanelCommand::Reverse:
        record.ForwardRequest = command == PanelCommand::Forward;
        record.ReverseRequest = command == PanelCommand::Reverse;
        break;
    case PanelCommand::FaultReset:
        record.ResetRequest = true;
        break;
    }
    Post(MonitorRequestKind::CommandRequest);
    return true;
}

bool CMonitorPanel::ToggleTerminal(int terminal)
{
    if (!Idle() || terminal < 0 || terminal >= kTerminalCount)
        return false;
    // Set, not flipped: a second press while the flag still stands does not cancel the first.
    Record().ToggleRequest[static_cast<std::size_t>(terminal)] = true;
    Post(MonitorRequestKind::CommandRequest);
    return true;
}

void CMonitorPanel::Refuse(const std::string &message)
{
    const OperationScope operation(m_context.state);
    m_context.prompts.ShowMessageBox(PromptOwner::MainWindow, message, Text(TextId::ErrorCaption),
                                     PromptIcon::Information, PromptButtons::Ok);
}

CMonitorPanel::EntryOutcome CMonitorPanel::SetFrequency(const std::string &text)
{
    if (!Idle())
        return {};
    const int value = ParseFrequency(text);
    StationMonitor &record = Record();
    // The limits are those PollLimits last stored for this station. A refused text goes back
    // unchanged and FreqCommand keeps its former value; an accepted one is shown again from the
    // parsed number, so 5000 reads 050.00.
    if (auto refusal = FrequencyRefusal(value, record.FreqLowerLimit, record.FreqUpperLimit)) {
        Refuse(*refusal);
        return {Outcome::Refused, text};
    }
    record.FreqCommand = value;
    Post(MonitorRequestKind::FrequencyRequest);
    return {Outcome::Sent, FrequencyText(value)};
}

CMonitorPanel::EntryOutcome CMonitorPanel::SetSetting(const std::string &text)
{
    if (!Idle())
        return {};
    const int value = ParseValue(m_limits.flags, text);
    if (auto refusal = SettingRefusal(m_param, m_limits, value)) {
        Refuse(*refusal);
        return {Outcome::Refused, text};
    }
    // Stored under the parameter's own id, so choosing another parameter before the write does not
    // redirect the value.
    Record().PendingValueOf(m_param) = value;
    Post(MonitorRequestKind::ParameterRequest);
    return {Outcome::Sent, FormatValue(m_limits.flags, value)};
}

EntryFilterResult CMonitorPanel::FilterFrequency(const std::string &text)
{
    EntryFilterResult result
        = NumericEntryFilter(text, m_frequencyMemory, kFrequencyIntDigits, kFrequencyDecimals);
    // The filtered text becomes the memory that the next call compares against, so each entry
    // needs a memory of its own.
    m_frequencyMemory = result.text;
    return result;
}

EntryFilterResult CMonitorPanel::FilterSetting(const std::string &text)
{
    EntryFilterResult result
        = NumericEntryFilter(text, m_settingMemory, m_limits.intDigits, m_limits.decimals);
    m_settingMemory = result.text;
    return result;
}

void CMonitorPanel::ClearMemories()
{
    m_frequencyMemory.clear();
    m_settingMemory.clear();
}
