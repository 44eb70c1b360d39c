#pragma once

#include "comm/job/JournalRecord.h"
#include "comm/prompt/Prompts.h"

#include <cstdint>

class CDriveProtocol;
struct AppState;

// One parameter written to one station, on record in the journal, with the standard report:
// dialog 263 and nothing sent when no drive is connected, the journal's refusal or the
// transaction's error when it failed, dialog 267 when the drive took it. Holds OperationActive
// for its length, so the monitor poll sends nothing in between. The value before is read in the
// same job and the value written is read back, as every write of ours does.
class CParameterWrite
{
public:
    CParameterWrite(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    // True when the drive took the value (also when it reads back another one, as a factory
    // reset does: the journal says what it holds).
    bool Write(PromptOwner owner, int station, int paramId, std::uint16_t value);

private:
    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
    CJournalRecord m_record{""};
};
