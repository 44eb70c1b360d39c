#pragma once

#include "TransactionBench.h"

#include <vector>

// qx725ctl line backup of several lines at once, as the command runs it (one thread per line),
// against simulated lines of eight drives each, paced at 38400 bit/s: one line alone, then four
// together. Working the lines in parallel should cost little more than one line.
class LinesBench
{
public:
    static constexpr int kLines = 4;
    static constexpr int kDrivesPerLine = 8;
    // Four lines at once may take this much longer than one.
    static constexpr double kGoalRatio = 1.3;

    // "lines-backup 1-line 38400 ..." and "lines-backup 4-lines 38400 ...".
    std::vector<BenchFigure> Run();
};
