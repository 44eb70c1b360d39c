#pragma once

#include <string>

class CDriveProtocol;
class SimulatedLine;
class WireFloor;

// One benchmark figure: the mean time of one transaction (or one whole sequence) against the
// simulator, beside the least time its traffic can take on the line (WireFloor).
struct BenchFigure
{
    std::string figure; // read1, write1, drive-read, drive-write
    std::string rule;   // ours (the read ends at a good frame) or gap (the 50 ms gap)
    int baud = 0;
    double measuredSeconds = 0;
    double wireSeconds = 0;  // the floor: characters and the pauses that must be kept
    double pauseSeconds = 0; // the pauses' part of it
    int failures = 0;        // transactions (or whole sequences) that did not end well

    // "ours" for our end-of-frame rule, "gap" for the plain rule that waits out the gap.
    static const char *RuleName(bool ourRule) { return ourRule ? "ours" : "gap"; }

    // FIGURE RULE BAUD measured_s=X wire_s=Y ratio=Z
    std::string Line() const;
    // Takes the floor of `runs` timed runs.
    void TakeFloor(const WireFloor &floor, int runs);
    // Our rule's goal: 1.3 times the characters' wire time plus the pauses.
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
    BenchFigure Time(const char *request, int requestLength, int replyCapacity, bool ourRule,
                     int count);

    SimulatedLine &m_line;
    CDriveProtocol &m_protocol;
    int m_baud = 38400;
};
