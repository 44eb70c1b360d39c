#include "monitor/MonitorStart.h"

#include "comm/job/LineSearch.h"
#include "comm/job/StopCheck.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/Loopback.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "monitor/MonitorTable.h"
#include "monitor/MonitorWindows.h"
#include "monitor/StationTransfers.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

namespace {

constexpr int kF00 = 0;
constexpr int kPanelsPerRow = 5;

} // namespace

CMonitorStart::CMonitorStart(MonitorContext monitor)
    : m_monitor(monitor)
{}

void CMonitorStart::StartMonitor(const StationDialog &showDialog)
{
    const AppState &state = m_monitor.state;
    if (Blocked(state))
        return;
    MonitorChoice choice;
    choice.Station = state.CurrentStation;
    if (showDialog(choice))
        StartChosen(choice);
}

bool CMonitorStart::Blocked(const AppState &state)
{
    return state.MonitorOpen;
}

void CMonitorStart::StartChosen(const MonitorChoice &choice)
{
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
    // A Cancel pressed has closed the progress window already; a cancel from elsewhere (the
    // main window closing) has not, and closing it twice does nothing.
    m_monitor.prompts.CloseProgress();
    if (state.CancelRequested)
        return;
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
    // The read command must not start an exchange of its own between two loopbacks.
    const OperationScope operation(state);
    state.CancelRequested = false;
    Prompts &prompts = m_monitor.prompts;
    prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Cancellable,
                         [&state] { state.CancelRequested = true; });
    prompts.SetProgressText(StationSearchText(MonitorList.front()));
    prompts.SetProgressRange(0, static_cast<int>(MonitorList.size()));
    // The chosen stations get the full time-outs, as a drive slow to answer is still one to
    // watch; the quick search is for finding what is on a whole line.
    for (int station : MonitorList) {
        prompts.SetProgressText(StationSearchText(station));
        prompts.StepProgress();
        if (Stopped())
            break;
        TransactResult result = Loopback(station);
        if (Stopped())
            break;
        if (result == NoReply || result == BadFrame)
            result = Loopback(station);
        if (result == ReplyOk) {
            m_monitor.table[station].Online = true;
            state.CurrentStation = station;
        }
        if (m_monitor.protocol.DeviceLost() || Stopped())
            break;
    }
}

bool CMonitorStart::Stopped()
{
    // The progress window's Cancel stops the job the probe runs in: the wait for a reply ends
    // at once, and the thread's stop stays raised until the job is over.
    return StopRaised(m_monitor.state);
}

// Only a good reply from the station asked counts: a reply that names another station is
// taken as a damaged one and earns the second loopback.
TransactResult CMonitorStart::Loopback(int station)
{
    int replyStation = 0;
    const TransactResult result = SendLoopback(m_monitor.protocol, station, &replyStation);
    if (result == ReplyOk && replyStation != station)
        return BadFrame;
    return result;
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
