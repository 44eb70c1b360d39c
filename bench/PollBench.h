#pragma once

#include "TransactionBench.h"

#include <vector>

class CDriveProtocol;
class CMonitorControl;

// Times the monitor's poll cycle against a simulated line of five drives (stations 1..5) at
// one line speed: poll1, the single monitor's cycle of one station, and poll5, the multi
// monitor's cycle of the five stations of its row, each with our end-of-frame rule and with
// the plain 50 ms gap rule. A cycle of one station is four reads: 2, 9, 3 and 1 registers.
class PollBench
{
public:
    explicit PollBench(int baud);

    // The four figures, or none (with the reason on stderr) when the line could not be set up.
    std::vector<BenchFigure> Run(int cycles);

private:
    BenchFigure Time(CMonitorControl &monitor, CDriveProtocol &protocol, int stations, bool ourRule,
                     int cycles, const int &refreshes);

    int m_baud;
};
