#pragma once

#include "comm/job/JournalWriter.h"
#include "comm/job/WriteResult.h"
#include "comm/protocol/Framing.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDriveProtocol;

// What came of a write of a few parameters to one station on record.
struct StationWriteOutcome
{
    std::vector<WriteResult> results; // one a parameter, as CBlockWriter gives them
    // The journal could not take the rows: nothing was sent; `journalError` names it.
    bool refused = false;
    std::string journalError;
    // The first transaction that failed (ReplyOk when none did) and the reply it left.
    TransactResult failure = ReplyOk;
    std::string failureReply;
};

// Writes a few parameters (the command line's set, an undo) to one station with every value on
// record in the journal: the drive's model is read first for the rows, the values before are
// read in the same job, and the values written are read back. `blocks`: "成块读写". `onRecordFor`
// names who the rows are for when it is not this program's user.
StationWriteOutcome WriteOnRecord(CDriveProtocol &protocol, bool blocks, int station,
                                  const std::map<int, std::uint16_t> &values,
                                  const JournalWriter &onRecordFor = {});
