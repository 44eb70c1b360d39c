#include "monitor/MonitorStart.h"

#include "comm/DriveProtocol.h"
#include "comm/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "monitor/MonitorTable.h"
#include "monitor/MonitorWindows.h"
#include "monitor/StationTransfers.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstdio>

namespace {

constexpr int kF00 = 0;
constexpr int kPanelsPerRow = 5;

std::string ProbeText(int station)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%03d ... ... ...", station);
    return Text(TextId::Station) + suffix;
}

} // namespace

CMonitorStart::CMonitorStart(MonitorContext monitor)
    : m_monitor(monitor)
{}

void CMonitorStart::StartMonitor(const StationDialog &showDialog)
{
    AppState &state = m_monitor.state;
    if (state.MonitorOpen || state.TransferBusy)
        return;
    MonitorChoice choice;
    choice.Station = state.CurrentStation;
    if (!showDialog(choice))
        return;
    if (choice.AllDrives) {
        MonitorList = choice.List;
        StartMultiMonitor();
    } else {
        StartSingleMonitor(choice.Station);
    }
}

void CMonitorStart::ResetMonitorTable()
{
    m_monitor.table.Reset();
}

bool CMonitorStart::ReadIdentity(int station, std::uint16_t reg, int *value)
{
    std::uint16_t word = 0;
    const TransactResult result = ReadStationRegisters(m_monitor.protocol, station, reg, 1, &word);
    if (result != ReplyOk) {
        m_monitor.protocol.ShowTransactError(result, m_monitor.protocol.LastReply(),
                                             PromptOwner::MainWindow);
        return false;
    }
    *value = word;
    return true;
}

void CMonitorStart::StartSingleMonitor(int station)
{
    AppState &state = m_monitor.state;
    if (!state.Connected) {
        m_monitor.prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
        return;
    }
    if (!ReadIdentity(station, DriveRegister::Version, &state.DriveVersion))
        return;
    m_monitor.windows.RefreshStatusPanes();
    if (!ReadIdentity(station, DriveRegister::Model, &state.CurrentModel))
        return;
    state.CurrentStation = station;
    m_monitor.windows.RefreshStatusPanes();
    ResetMonitorTable();
    m_monitor.table[station].ParamValueOf(kF00) = state.CurrentModel;
    if (m_monitor.windows.HasSingle()) {
        m_monitor.windows.Activate();
        return;
    }
    if (m_monitor.windows.OpenSingle(station)) {
        state.MonitorOpen = true;
        m_monitor.windows.RefreshDisplay();
    }
}

void CMonitorStart::StartMultiMonitor()
{
    AppState &state = m_monitor.state;
    if (!state.Connected) {
        m_monitor.prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
        return;
    }
    if (MonitorList.empty())
        return;
    ResetMonitorTable();
    Probe();
    if (state.CancelRequested)
        return; // the progress window has closed itself
    m_monitor.prompts.CloseProgress();
    if (m_monitor.windows.HasMulti()) {
        m_monitor.windows.Activate();
        return;
    }
    if (m_monitor.windows.OpenMulti(FirstRow())) {
        state.MonitorOpen = true;
        m_monitor.windows.RefreshDisplay();
    }
}

void CMonitorStart::Probe()
{
    AppState &state = m_monitor.state;
    // The probe pumps messages for its Cancel button; the menu stays usable meanwhile, and
    // the read command must not start an exchange of its own between two loopbacks.
    const OperationScope operation(state);
    state.TransferBusy = true;
    state.CancelRequested = false;
    Prompts &prompts = m_monitor.prompts;
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                         [&state] { state.CancelRequested = true; });
    prompts.SetProgressText(ProbeText(MonitorList.front()));
    prompts.SetProgressRange(0, static_cast<int>(MonitorList.size()));
    for (int station : MonitorList) {
        prompts.SetProgressText(ProbeText(station));
        prompts.StepProgress();
        if (!PumpTwice())
            break;
        ProbeStation(station);
        if (state.CancelRequested || !PumpTwice())
            break;
    }
    state.TransferBusy = false;
}

void CMonitorStart::ProbeStation(int station)
{
    TransactResult result = Loopback(station);
    if (!PumpTwice())
        return;
    // A second loopback rather than the retry rule's three: a long list of empty stations is
    // slow enough as it is.
    if (result == NoReply || result == BadFrame)
        result = Loopback(station);
    if (result == ReplyOk) {
        m_monitor.table[station].Online = true;
        m_monitor.state.CurrentStation = station;
    }
}

TransactResult CMonitorStart::Loopback(int station)
{
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    const int length = CDriveProtocol::BuildLoopback(request, station);
    const TransactResult result = m_monitor.protocol.Transact(
        request.data(), length, reply.data(), CDriveProtocol::kShortReplyCapacity, 1);
    if (result == ReplyOk && ReplyStation(reply.data()) != station)
        return BadFrame;
    return result;
}

bool CMonitorStart::PumpTwice()
{
    for (int n = 0; n < 2; ++n) {
        m_monitor.prompts.PumpMessage();
        if (m_monitor.state.CancelRequested)
            return false;
    }
    return true;
}

int CMonitorStart::FirstRow() const
{
    int first = MonitorList.front();
    for (int station = 1; station < kMonitorRecords; ++station) {
        if (m_monitor.table[station].Online) {
            first = station;
            break;
        }
    }
    return (first - 1) / kPanelsPerRow;
}
