#pragma once

#include "comm/protocol/Framing.h"
#include "document/ValuesRead.h"

class CDriveProtocol;
class Prompts;
struct AppState;

// Reads the parameter set of one drive, in code order F00..F54 then C00..C55, read-only
// parameters included, under the progress window. The values go into the caller's column only
// once the last one has arrived: a read that fails half way leaves the column as it was. The
// read also serves the drive-with-defaults compare and the line's backup.
class CDriveReader
{
public:
    CDriveReader(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    // False after the standard report (or dialog 263 when no drive is connected). Rows of a
    // group not read keep what `values` held.
    bool ReadDriveParameters(int station, bool readF, bool readC, ValueArray &values);

    // F00 and the software version as the last read found them (also when it failed later).
    int LastReadModel() const { return m_lastReadModel; }
    int LastReadVersion() const { return m_lastReadVersion; }

private:
    using Column = ValueArray;

    bool ReadIdentity(int station);
    bool ReadGroup(int station, bool basic, Column &values);
    // Both groups, or the one chosen, in blocks: one stretch of the progress window, a step
    // for each parameter as its value comes.
    bool ReadInBlocks(int station, bool readF, bool readC, Column &values);
    bool Failed(TransactResult result);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
    int m_lastReadModel = 0;
    int m_lastReadVersion = 0;
};
