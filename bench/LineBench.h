#pragma once

#include "TransactionBench.h"

#include <vector>

// Times the work on a whole line against a simulated line of its own at 38400 bit/s:
// `discover fast`, the search of stations 1..254 with three drives present and their version
// and model read, as `qx725ctl scan --all` does it, and `line-backup blocks`, the backup of
// a line of 30 drives spread over 1..254: the search and 30 whole reads into a folder.
class LineBench
{
public:
    // The figures, or none (with the reason on stderr) when the line could not be set up.
    std::vector<BenchFigure> Run();
};
