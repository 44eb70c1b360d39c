/*
 * Reads the registers of the displayed stations on each timer tick, stores them in the station
 * records and refreshes the window. The frequency limits come first, then outputs, status and the
 * chosen parameter, each as one exchange through Read. A failed read is reported, and the answer
 * to that dialog can close the window or take the station offline, which is why the window is
 * looked for again between steps. One OperationScope spans the whole tick.
 */
#include "monitor/MonitorPoll.h"

#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "monitor/MonitorErrorReport.h"
#include "monitor/MonitorTable.h"
#include "monitor/MonitorWindows.h"
#include "monitor/StationTransfers.h"

#include <array>

namespace {

constexpr int kLimitRegisters = 2;
constexpr int kOutputRegisters = 9; // the drive gives four more words that are not shown
constexpr int kStatusRegisters = 3;
// MonitorStart.cpp divides by a count of its own to find the first row; the two must agree, or the
// row opened and the stations polled for it differ.
constexpr int kPanelsPerRow = 5;

// The TerminalWord bit of each terminal, in Terminal order.
constexpr std::array<std::uint16_t, kTerminalCount> kTerminalBits{0x01, 0x02, 0x04,
                                                                  0x08, 0x40, 0x80};

} // namespace

CMonitorPoll::CMonitorPoll(MonitorContext monitor)
    : m_monitor(monitor)
{}

void CMonitorPoll::OnPollTimer()
{
    AppState &state = m_monitor.state;
    if (!state.Connected || state.OperationActive)
        return;
    // Held over all reads and error dialogs of the tick, so a timer tick delivered while a dialog
    // is open finds OperationActive set and returns.
    const OperationScope operation(state);
    if (!state.MonitorOpen)
        return;
    if (m_monitor.windows.HasSingle())
        PollSingle();
    else if (m_monitor.windows.HasMulti())
        PollMulti();
}

void CMonitorPoll::PollSingle()
{
    const int station = m_monitor.state.CurrentStation;
    if (!PollLimits(station))
        return;
    // An abort in the error dialog closes the window, so it is looked for before each refresh.
    for (bool (CMonitorPoll::*step)(int) :
         {&CMonitorPoll::PollOutputs, &CMonitorPoll::PollStatus, &CMonitorPoll::PollParameter}) {
        const bool ok = (this->*step)(station);
        if (ok && m_monitor.windows.HasSingle())
            m_monitor.windows.RefreshDisplay();
        if (!ok || !m_monitor.windows.HasSingle())
            return;
    }
}

void CMonitorPoll::PollMulti()
{
    // Rows count from 0 and stations from 1: top row 0 polls stations 1 to 5, top row 2 polls 11
    // to 15.
    const int first = m_monitor.windows.TopRow() * kPanelsPerRow + 1;
    for (int station = first; station < first + kPanelsPerRow; ++station) {
        if (!m_monitor.windows.HasMulti())
            return;
        // The last row may reach past the table, so the number is checked before it is used as an
        // index. Online is set by the probe and cleared when the user aborts a silent station.
        if (!MonitorTable::IsStation(station) || !m_monitor.table[station].Online)
            continue;
        // A station that does not answer its first read ends the tick: a silent drive costs
        // three time-outs, and the panels after it wait for the next tick.
        if (!PollLimits(station))
            return;
        // False means that the window is gone, not that a read failed.
        if (!PollRestOfStation(station))
            return;
    }
}

bool CMonitorPoll::PollRestOfStation(int station)
{
    for (bool (CMonitorPoll::*step)(int) :
         {&CMonitorPoll::PollOutputs, &CMonitorPoll::PollStatus, &CMonitorPoll::PollParameter}) {
        const bool ok = (this->*step)(station);
        if (!m_monitor.windows.HasMulti())
            return false;
        // A failure after the limits gives up this station only; true lets the loop go on to the
        // next panel.
        if (!ok)
            return true;
        m_monitor.windows.RefreshDisplay();
    }
    return true;
}

// `values` must have room for `count` words. The callers copy into the record only after success,
// so a failed read leaves the last good values on display.
bool CMonitorPoll::Read(int station, std::uint16_t start, int count, std::uint16_t *values)
{
    const TransactResult result
        = ReadStationRegisters(m_monitor.protocol, station, start, count, values);
    if (result == ReplyOk)
        return true;
    ReportMonitorError(m_monitor, result, m_monitor.protocol.LastReply(), station);
    return false;
}

bool CMonitorPoll::PollLimits(int station)
{
    std::array<std::uint16_t, kLimitRegisters> values{};
    if (!Read(station, DriveRegister::FrequencyLimits, kLimitRegisters, values.data()))
        return false;
    StationMonitor &record = m_monitor.table[station];
    // The upper limit is the first word of the block, the lower one the second.
    record.FreqUpperLimit = values[0];
    record.FreqLowerLimit = values[1];
    return true;
}

bool CMonitorPoll::PollOutputs(int station)
{
    std::array<std::uint16_t, kOutputRegisters> values{};
    if (!Read(station, DriveRegister::StatusBlock2, kOutputRegisters, values.data()))
        return false;
    StationMonitor &record = m_monitor.table[station];
    record.SetFrequency = values[0];
    record.OutputFrequency = values[1];
    record.OutputVoltage = values[2];
    // The bus voltage stands before the output current in the block, unlike the order in which
    // MonitorTexts lists them. Only the first five of the nine words are kept.
    record.BusVoltage = values[3];
    record.OutputCurrent = values[4];
    return true;
}

bool CMonitorPoll::PollStatus(int station)
{
    std::array<std::uint16_t, kStatusRegisters> values{};
    if (!Read(station, DriveRegister::StatusBlock1, kStatusRegisters, values.data()))
        return false;
    StationMonitor &record = m_monitor.table[station];
    // Bit 0 is running and bit 1 is reverse, so 0x0003 means running in reverse and 0x0001 running
    // forward.
    record.Running = (values[0] & 0x0001) != 0;
    record.Reverse = (values[0] & 0x0002) != 0;
    record.FaultCode = values[1];
    // A word of 0x0042 turns on the terminals at index 1 (0x02) and index 4 (0x40); the bits are
    // not contiguous, so the index cannot serve as a shift.
    for (std::size_t t = 0; t < kTerminalBits.size(); ++t)
        record.TerminalOn[t] = (values[2] & kTerminalBits[t]) != 0;
    return true;
}

bool CMonitorPoll::PollParameter(int station)
{
    StationMonitor &record = m_monitor.table[station];
    // Taken once before the read, so the value is stored under the parameter that was asked for
    // even if the choice changes during the exchange.
    const int id = record.SelectedParam;
    std::uint16_t value = 0;
    if (!Read(station, RegisterOf(id), 1, &value))
        return false;
    record.ParamValueOf(id) = value;
    return true;
}
