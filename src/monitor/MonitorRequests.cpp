/*
 * Carries out posted monitor requests as register exchanges with the station. A request runs at
 * once when nothing is under way; otherwise it waits in m_held, in order of arrival, until RunHeld
 * is called. It names only kind, station and parameter: the value to write is taken from the
 * station's record when the request runs. Failed exchanges go to ReportMonitorError, whose dialog
 * may deliver further requests, and these are held in turn.
 */
#include "monitor/MonitorRequests.h"

#include "comm/job/JournalRecord.h"
#include "comm/job/StationWrite.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/OperationScope.h"
#include "monitor/CommandWord.h"
#include "monitor/MonitorErrorReport.h"
#include "monitor/MonitorTable.h"
#include "monitor/StationTransfers.h"

#include <algorithm>

CMonitorRequests::CMonitorRequests(MonitorContext monitor)
    : m_monitor(monitor)
{}

void CMonitorRequests::OnMonitorRequest(int kind, int station)
{
    // Both numbers arrive as plain ints, so they are checked before the cast to the enum and
    // before the table is indexed.
    if (kind < static_cast<int>(MonitorRequestKind::CommandRequest)
        || kind > static_cast<int>(MonitorRequestKind::ParameterRequest)
        || !MonitorTable::IsStation(station))
        return;
    const Held request{static_cast<MonitorRequestKind>(kind), station,
                       m_monitor.table[station].SelectedParam};
    if (!m_monitor.state.OperationActive) {
        Run(request);
        return;
    }
    // Dropping a duplicate loses nothing, as the value is read when the request runs: frequencies
    // 3000 and then 4000 entered before the first is carried out leave one held request, which
    // writes 4000.
    if (std::find(m_held.begin(), m_held.end(), request) == m_held.end())
        m_held.push_back(request);
}

void CMonitorRequests::RunHeld()
{
    while (!m_held.empty() && !m_monitor.state.OperationActive) {
        // Copied and removed before it runs: a dialog inside Run can bring in new requests, and
        // push_back may move the vector's elements, which would leave a reference dangling.
        const Held request = m_held.front();
        m_held.erase(m_held.begin());
        Run(request);
    }
}

void CMonitorRequests::Run(const Held &request)
{
    // Marks the exchange as under way, so requests delivered meanwhile are held instead of
    // starting a second one inside it.
    const OperationScope operation(m_monitor.state);
    switch (request.kind) {
    case MonitorRequestKind::CommandRequest:
        SendCommandWord(request.station);
        break;
    case MonitorRequestKind::FrequencyRequest:
        SendFrequencyCommand(request.station);
        break;
    case MonitorRequestKind::ParameterRequest:
        SendParameterValue(request.station, request.paramId);
        break;
    }
}

bool CMonitorRequests::NeedConnected()
{
    if (m_monitor.state.Connected)
        return true;
    // The request ends here and is not held for a later connection; its flags or value stay in the
    // record.
    m_monitor.prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
    return false;
}

void CMonitorRequests::Report(TransactResult result, int station)
{
    ReportMonitorError(m_monitor, result, m_monitor.protocol.LastReply(), station);
}

void CMonitorRequests::SendCommandWord(int station)
{
    if (!NeedConnected())
        return;
    // The command word is read first because the requests are applied to its present value, and
    // the result is written back whole.
    std::uint16_t word = 0;
    TransactResult result
        = ReadStationRegisters(m_monitor.protocol, station, DriveRegister::CommandWord, 1, &word);
    // Until the word has been read the requests wait in the record for the next command.
    if (result != ReplyOk) {
        Report(result, station);
        return;
    }
    word = ApplyCommandRequests(word, m_monitor.table[station]);
    result = WriteStationRegister(m_monitor.protocol, station, DriveRegister::CommandWord, word);
    if (result != ReplyOk)
        Report(result, station);
}

void CMonitorRequests::SendFrequencyCommand(int station)
{
    if (!NeedConnected())
        return;
    // Registers are 16 bits wide, so the cast keeps only the low 16 bits of the command.
    const auto value = static_cast<std::uint16_t>(m_monitor.table[station].FreqCommand);
    const TransactResult result
        = WriteStationRegister(m_monitor.protocol, station, DriveRegister::FrequencyCommand, value);
    if (result != ReplyOk)
        Report(result, station);
}

void CMonitorRequests::SendParameterValue(int station, int paramId)
{
    if (!NeedConnected())
        return;
    const auto value = static_cast<std::uint16_t>(m_monitor.table[station].PendingValueOf(paramId));
    // A parameter is a setting of the drive: its change goes on record like every other write.
    const StationWriteOutcome written = WriteOnRecord(
        m_monitor.protocol, m_monitor.state.Settings.BlockReads, station, {{paramId, value}});
    // A journal refusal has a message of its own and ends the request. A failed write is reported
    // with the reply carried in the outcome, not with LastReply as Report does.
    if (written.refused) {
        ShowJournalRefusal(m_monitor.prompts, PromptOwner::MainWindow, written.journalError);
        return;
    }
    if (written.failure != ReplyOk)
        ReportMonitorError(m_monitor, written.failure, written.failureReply.c_str(), station);
}
