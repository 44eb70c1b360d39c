#pragma once

#include "line/LineOutcome.h"

#include <string>
#include <vector>

class CLineSession;
struct LineFolder;

struct RestoreRequest
{
    std::string folder;
    std::vector<int> stations; // of the folder's; empty: all of them
    bool continueOnError = true;
};

// Writes each station's file back to its drive by the write sequence: the drive's model is
// checked first and a drive of another model is refused; then F01..F51 and C00..C47. After a
// refused or failed station the rest go on, or (abort) are left as they are. A drive being
// written is always finished before a cancel takes effect: a drive half restored is in a state
// nobody chose.
class CLineRestore
{
public:
    explicit CLineRestore(CLineSession &session);

    LineOutcome Run(const RestoreRequest &request);
    LineOutcome Run(const LineFolder &folder, const RestoreRequest &request);

private:
    StationOutcome RestoreStation(int station, const LineFolder &folder);

    CLineSession &m_session;
};
