/*
 * Merges two copies of the monitor table that have both moved on from a common base. TakeChanges
 * walks the stations, skips the records that did not change, and hands the rest to TakeRecord,
 * which passes each field, or each array element through TakeEach, to TakeField. Only `into` is
 * written.
 */
#include "monitor/MonitorTableMerge.h"

#include "document/FieldMerge.h"
#include "monitor/MonitorTable.h"

#include <array>
#include <cstddef>

namespace {

// Element by element: a value the poll read and a value the user entered may sit side by side.
template<typename T, std::size_t N>
void TakeEach(std::array<T, N> &into, const std::array<T, N> &base, const std::array<T, N> &changed)
{
    // A whole array taken at once would also bring over the elements that `changed` left alone,
    // and so undo what `into` holds there.
    for (std::size_t i = 0; i < N; ++i)
        TakeField(into[i], base[i], changed[i]);
}

void TakeRecord(StationMonitor &into, const StationMonitor &base, const StationMonitor &changed)
{
    // The fields are listed by hand. A field added to StationMonitor needs a line here too, or its
    // changes are noticed by the comparison in TakeChanges but never reach `into`.
    TakeField(into.FreqUpperLimit, base.FreqUpperLimit, changed.FreqUpperLimit);
    TakeField(into.FreqLowerLimit, base.FreqLowerLimit, changed.FreqLowerLimit);
    TakeField(into.SetFrequency, base.SetFrequency, changed.SetFrequency);
    TakeField(into.OutputFrequency, base.OutputFrequency, changed.OutputFrequency);
    TakeField(into.OutputVoltage, base.OutputVoltage, changed.OutputVoltage);
    TakeField(into.BusVoltage, base.BusVoltage, changed.BusVoltage);
    TakeField(into.OutputCurrent, base.OutputCurrent, changed.OutputCurrent);
    TakeField(into.Running, base.Running, changed.Running);
    TakeField(into.Reverse, base.Reverse, changed.Reverse);
    TakeField(into.FaultCode, base.FaultCode, changed.FaultCode);
    TakeEach(into.TerminalOn, base.TerminalOn, changed.TerminalOn);
    TakeField(into.Online, base.Online, changed.Online);
    TakeField(into.SelectedParam, base.SelectedParam, changed.SelectedParam);
    TakeEach(into.ParamValue, base.ParamValue, changed.ParamValue);
    TakeEach(into.PendingValue, base.PendingValue, changed.PendingValue);
    TakeField(into.FreqCommand, base.FreqCommand, changed.FreqCommand);
    TakeField(into.RunRequest, base.RunRequest, changed.RunRequest);
    TakeField(into.StopRequest, base.StopRequest, changed.StopRequest);
    TakeField(into.ForwardRequest, base.ForwardRequest, changed.ForwardRequest);
    TakeField(into.ReverseRequest, base.ReverseRequest, changed.ReverseRequest);
    TakeField(into.ResetRequest, base.ResetRequest, changed.ResetRequest);
    TakeEach(into.ToggleRequest, base.ToggleRequest, changed.ToggleRequest);
}

} // namespace

void TakeChanges(MonitorTable &into, const MonitorTable &base, const MonitorTable &changed)
{
    // Most records are the same on both sides (stations nobody watches): compared whole first.
    for (int station = 1; station < kMonitorRecords; ++station) {
        // The comparison covers m_scratch as well, which is private and not merged: a record that
        // differs there alone goes through TakeRecord with nothing to take.
        if (!(changed[station] == base[station]))
            TakeRecord(into[station], base[station], changed[station]);
    }
}
