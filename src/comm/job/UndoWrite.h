#pragma once

#include "comm/job/StationWrite.h"
#include "journal/JournalRow.h"

#include <string>

class CDriveProtocol;

// What an undo of a journal row came to.
struct UndoOutcome
{
    enum class Result {
        Undone,   // the row's value before is on the drive again (a row of its own on record)
        Moved,    // the drive no longer holds the row's value after: nothing was written
        NotUndone // the row cannot be undone, the drive did not answer, or the write failed
    };
    Result result = Result::NotUndone;
    std::string holds;   // Moved: what the drive holds now
    std::string message; // what the user is told, in the command line's and the window's words
    StationWriteOutcome written;
};

// Takes back the write a journal row records: the drive must still hold the row's value after
// (unless `force`), then the row's value before is written with its own row on record, through
// the same path every write takes (WriteOnRecord). The row's port is not checked here: the
// caller runs this on the line the row names.
UndoOutcome UndoWrite(CDriveProtocol &protocol, bool blocks, const JournalRow &row, bool force);
