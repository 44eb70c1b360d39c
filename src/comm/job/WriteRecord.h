#pragma once

#include "comm/job/WriteEntry.h"
#include "comm/job/WriteResult.h"

#include <vector>

// Whoever keeps the record of every change a write makes (the journal). The writer tells it
// of each parameter before the first request that carries it goes out, so that the record is
// safe before the drive can change, and of the outcome once the values were read back.
class WriteRecord
{
public:
    virtual ~WriteRecord() = default;

    // False when the record cannot be kept: the request is not sent and the write stops there.
    virtual bool Pending(int station, const std::vector<WriteEntry> &entries) = 0;
    // Every parameter told as pending, with its outcome.
    virtual void Finished(int station, const std::vector<WriteResult> &results) = 0;
};
