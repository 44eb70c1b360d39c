#pragma once

#include "TransactionBench.h"

#include <utility>
#include <vector>

class CDriveProtocol;
class DriveBench;

// The cost of the communication log: the read of one parameter and the read of a whole drive,
// with our end-of-frame rule, while a log records every frame and decodes its meaning, to be
// set beside the same figures without it (read1 and drive-read).
class LogBench
{
public:
    LogBench(CDriveProtocol &protocol, TransactionBench &transactions, DriveBench &drive);

    // read1-log and drive-read-log, each with the number of tries it was timed over.
    std::vector<std::pair<BenchFigure, int>> Run(int count, int runs);

private:
    CDriveProtocol &m_protocol;
    TransactionBench &m_transactions;
    DriveBench &m_drive;
};
