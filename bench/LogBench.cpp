#include "LogBench.h"

#include "DriveBench.h"

#include "comm/log/CommLog.h"
#include "comm/protocol/DriveProtocol.h"

LogBench::LogBench(CDriveProtocol &protocol, TransactionBench &transactions, DriveBench &drive)
    : m_protocol(protocol)
    , m_transactions(transactions)
    , m_drive(drive)
{}

std::vector<std::pair<BenchFigure, int>> LogBench::Run(int count, int runs)
{
    // The log window's own list: bounded, so a long run measures steady state, not growth.
    CCommLog log;
    m_protocol.SetRecorder(&log);
    BenchFigure one = m_transactions.ReadOne(true, count);
    one.figure = "read1-log";
    BenchFigure drive = m_drive.ReadAll(true, runs);
    drive.figure = "drive-read-log";
    m_protocol.SetRecorder(nullptr);
    return {{one, count}, {drive, runs}};
}
