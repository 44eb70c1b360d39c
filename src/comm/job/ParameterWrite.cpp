/*
 * Sends one parameter value through CBlockWriter with the journal record attached and turns the
 * result into one dialog for the user. The checks run in order: connection, journal refusal,
 * result of the parameter, and each one that decides the outcome ends the call.
 */
#include "comm/job/ParameterWrite.h"

#include "comm/job/BlockWriter.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "document/OperationScope.h"

CParameterWrite::CParameterWrite(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

bool CParameterWrite::Write(PromptOwner owner, int station, int paramId, std::uint16_t value)
{
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(owner, FixedDialogId::NotConnected);
        return false;
    }
    const OperationScope operation(m_state);
    // The record is a member that outlives the call and starts with an empty port name, so port
    // and model are set again before each write.
    m_record.SetPort(m_protocol.PortName());
    m_record.SetModel(m_state.CurrentModel);
    CBlockWriter writer(m_protocol, m_state.Settings.BlockReads, &m_record);
    const std::vector<WriteResult> results = writer.Write(station, {{paramId, value}});
    if (writer.Refused()) {
        ShowJournalRefusal(m_prompts, owner, m_record.Error());
        return false;
    }
    // A drive that reads back another value took the frame all the same (a factory reset reads
    // 0 once carried out); the journal says what it holds.
    if (!results.empty() && results.front().outcome != WriteStatus::Failed) {
        m_prompts.ShowFixedDialog(owner, FixedDialogId::WriteDone);
        return true;
    }
    // The result can be missing or Failed while no transaction is noted as failed. ReplyOk is no
    // error to show, so that case is reported as NoReply.
    m_protocol.ShowTransactError(writer.Failure() == ReplyOk ? NoReply : writer.Failure(),
                                 writer.FailureReply().c_str(), owner);
    return false;
}
