#pragma once

#include <string>

class CDriveProtocol;
class SimulatedLine;

// One benchmark figure: the mean time of one transaction against the simulator, beside the
// time its characters need on the wire.
struct BenchFigure
{
    std::string figure; // read1, write1, drive-read, drive-write
    std::string rule;   // ours (the read ends at a good frame) or gap (the 50 ms gap)
    int baud = 0;
    double measuredSeconds = 0;
    double wireSeconds = 0;
    int failures = 0;     // transactions (or whole sequences) that did not end well
    int transactions = 1; // in one timed run, each allowed its 2 ms before the attempt

    // "ours" for our end-of-frame rule, "gap" for the plain rule that waits out the gap.
    static const char *RuleName(bool ourRule) { return ourRule ? "ours" : "gap"; }

    // FIGURE RULE BAUD measured_s=X wire_s=Y ratio=Z
    std::string Line() const;
    // Our rule's goal: 1.3 times the wire time plus the 2 ms before every transaction.
    bool MeetsGoal() const;
};

// Times single transactions of the drive protocol on a simulated line, drive at station 1.
class TransactionBench
{
public:
    TransactionBench(SimulatedLine &line, CDriveProtocol &protocol);

    // Sets the line speed on both ends: the port and the drive's own speed code (C50).
    bool SetSpeed(int baud);

    BenchFigure ReadOne(bool ourRule, int count);
    BenchFigure WriteOne(bool ourRule, int count);

private:
    // Runs `count` transactions of the request (after one that is not timed).
    BenchFigure Time(const char *request, int requestLength, int replyLength, int replyCapacity,
                     bool ourRule, int count);

    SimulatedLine &m_line;
    CDriveProtocol &m_protocol;
    int m_baud = 38400;
};
