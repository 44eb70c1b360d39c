#pragma once

#include "TransactionBench.h"

#include <functional>

class DriveBench;
class Prompts;

// The whole-drive read through a network port: the simulator serves its line as a raw serial
// server on the loopback interface (paced at the line speed as on the pseudo-terminal), and
// the drive protocol reads the drive through a tcp:// port with our end-of-frame rule, one
// register a request and in blocks. The figures are "drive-read ours-tcp BAUD ..." and
// "drive-read blocks-tcp BAUD ...", to be set beside the pseudo-terminal's.
class NetworkBench
{
public:
    // The network may cost this much more than the pseudo-terminal.
    static constexpr double kGoalRatio = 1.1;

    NetworkBench(Prompts &prompts, int baud);

    // A figure with failures when the line cannot be served or reached.
    BenchFigure ReadAll(int runs);
    BenchFigure ReadInBlocks(int runs);

private:
    BenchFigure Read(const char *rule, int runs,
                     const std::function<BenchFigure(DriveBench &, int)> &read);

    Prompts &m_prompts;
    int m_baud;
};
