#include "monitor/MonitorErrorReport.h"

#include "comm/port/PortInterrupt.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/OperationScope.h"
#include "monitor/MonitorContext.h"
#include "monitor/MonitorTable.h"
#include "monitor/MonitorWindows.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstdio>

namespace {

std::string NoReplyMessage(int station)
{
    char number[16];
    std::snprintf(number, sizeof number, ": %03d", station);
    return Text(TextId::CommError) + "\n" + Text(TextId::Station) + number;
}

void Abort(MonitorContext &monitor, int station)
{
    if (monitor.windows.HasMulti()) {
        monitor.table[station].Online = false;
        monitor.windows.ClosePanelStation(station);
        return;
    }
    monitor.protocol.Close();
    monitor.state.Connected = false;
    if (monitor.windows.HasSingle())
        monitor.windows.CancelSingle();
}

} // namespace

void ReportMonitorError(MonitorContext &monitor, TransactResult result, const char *reply,
                        int station)
{
    // A cancelled job (its window or the main window closed) was stopped, not refused by the
    // drive: there is nothing to tell, and an abort answered for it would drop the link.
    if (PortInterrupt::Raised())
        return;
    // Ticks and the windows' buttons wait while the user reads the message. The flag is
    // restored, not cleared: a poll cycle that reports one station goes on with the next.
    const OperationScope operation(monitor.state);
    if (result == NoReply && monitor.state.MonitorOpen) {
        const int answer = monitor.prompts.ShowFixedDialog(
            PromptOwner::MainWindow, FixedDialogId::MonitorError, NoReplyMessage(station));
        if (answer == PromptButton::Abort)
            Abort(monitor, station);
        return;
    }
    monitor.protocol.ShowTransactError(result, reply, PromptOwner::MainWindow);
}
