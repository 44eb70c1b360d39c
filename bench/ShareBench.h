#pragma once

#include "TransactionBench.h"

#include <vector>

// Times the line through our own Modbus TCP server (qx725ctl serve's) against the same work
// on the line directly, on a simulated line at 38400 bit/s: `share-poll`, a read of 10
// registers of one drive again and again, and `share-backup`, the backup of a line of 30
// drives, through a client port `modbus-tcp://` to the server. The backup is given its
// stations: a search through a gateway waits out each absent station's time-out at the
// gateway, which is the search's cost, not the server's.
class ShareBench
{
public:
    static constexpr double kPollGoalRatio = 1.3;
    static constexpr double kBackupGoalRatio = 1.5;

    // Direct and served, for the poll and then the backup; none (with the reason on stderr)
    // when the line or the server could not be set up.
    std::vector<BenchFigure> Run(int pollCycles);
};
