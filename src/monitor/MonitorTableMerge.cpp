#include "monitor/MonitorTableMerge.h"

#include "monitor/MonitorTable.h"

#include <array>
#include <cstddef>

namespace {

template<typename T>
void Take(T &into, const T &base, const T &changed)
{
    if (!(changed == base))
        into = changed;
}

// Element by element: a value the poll read and a value the user entered may sit side by side.
template<typename T, std::size_t N>
void Take(std::array<T, N> &into, const std::array<T, N> &base, const std::array<T, N> &changed)
{
    for (std::size_t i = 0; i < N; ++i)
        Take(into[i], base[i], changed[i]);
}

void TakeRecord(StationMonitor &into, const StationMonitor &base, const StationMonitor &changed)
{
    Take(into.FreqUpperLimit, base.FreqUpperLimit, changed.FreqUpperLimit);
    Take(into.FreqLowerLimit, base.FreqLowerLimit, changed.FreqLowerLimit);
    Take(into.SetFrequency, base.SetFrequency, changed.SetFrequency);
    Take(into.OutputFrequency, base.OutputFrequency, changed.OutputFrequency);
    Take(into.OutputVoltage, base.OutputVoltage, changed.OutputVoltage);
    Take(into.BusVoltage, base.BusVoltage, changed.BusVoltage);
    Take(into.OutputCurrent, base.OutputCurrent, changed.OutputCurrent);
    Take(into.Running, base.Running, changed.Running);
    Take(into.Reverse, base.Reverse, changed.Reverse);
    Take(into.FaultCode, base.FaultCode, changed.FaultCode);
    Take(into.TerminalOn, base.TerminalOn, changed.TerminalOn);
    Take(into.Online, base.Online, changed.Online);
    Take(into.SelectedParam, base.SelectedParam, changed.SelectedParam);
    Take(into.ParamValue, base.ParamValue, changed.ParamValue);
    Take(into.PendingValue, base.PendingValue, changed.PendingValue);
    Take(into.FreqCommand, base.FreqCommand, changed.FreqCommand);
    Take(into.RunRequest, base.RunRequest, changed.RunRequest);
    Take(into.StopRequest, base.StopRequest, changed.StopRequest);
    Take(into.ForwardRequest, base.ForwardRequest, changed.ForwardRequest);
    Take(into.ReverseRequest, base.ReverseRequest, changed.ReverseRequest);
    Take(into.ResetRequest, base.ResetRequest, changed.ResetRequest);
    Take(into.ToggleRequest, base.ToggleRequest, changed.ToggleRequest);
}

} // namespace

void TakeChanges(MonitorTable &into, const MonitorTable &base, const MonitorTable &changed)
{
    // Most records are the same on both sides (stations nobody watches): compared whole first.
    for (int station = 1; station < kMonitorRecords; ++station) {
        if (!(changed[station] == base[station]))
            TakeRecord(into[station], base[station], changed[station]);
    }
}
