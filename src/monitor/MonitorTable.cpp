/*
 * Looks up station records and their parameter slots, turning an index out of range into one that
 * exists, and puts requests or whole records back to their starting values.
 */
#include "monitor/MonitorTable.h"

void StationMonitor::ClearRequests()
{
    RunRequest = StopRequest = ForwardRequest = ReverseRequest = ResetRequest = false;
    ToggleRequest.fill(false);
}

int &StationMonitor::ParamValueOf(int id)
{
    // Bad ids of one record share m_scratch, also with PendingValueOf: a write through id 200 is
    // what id -1 then reads.
    return id >= 0 && id < kMonitorParamSlots ? ParamValue[static_cast<std::size_t>(id)]
                                              : m_scratch;
}

int &StationMonitor::PendingValueOf(int id)
{
    return id >= 0 && id < kMonitorParamSlots ? PendingValue[static_cast<std::size_t>(id)]
                                              : m_scratch;
}

StationMonitor &MonitorTable::operator[](int station)
{
    return m_records[static_cast<std::size_t>(IsStation(station) ? station : 0)];
}

const StationMonitor &MonitorTable::operator[](int station) const
{
    return m_records[static_cast<std::size_t>(IsStation(station) ? station : 0)];
}

void MonitorTable::Reset()
{
    // Restores the member defaults, so FreqUpperLimit becomes 500, not 0.
    m_records.fill(StationMonitor{});
}

void MonitorTable::ClearRequests()
{
    for (StationMonitor &record : m_records)
        record.ClearRequests();
}
