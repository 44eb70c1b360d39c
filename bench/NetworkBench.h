#pragma once

#include "TransactionBench.h"

#include <functional>
#include <string>
#include <vector>

class DriveBench;
class Prompts;

// The whole-drive read through network ports. First the simulator serves its line as a raw
// serial server on the loopback interface (paced at the line speed as on the pseudo-terminal)
// and the drive is read through a tcp:// port, one register a request and in blocks: "drive-read
// ours-tcp BAUD ..." and "drive-read blocks-tcp BAUD ...". Then Debian's ser2net, started here
// with nothing but the line's settings in its configuration, serves the simulator's
// pseudo-terminal as a real serial server would, and the drive is read in blocks through its
// raw TCP port and its RFC 2217 port: "drive-read blocks-ser2net-tcp BAUD ..." and
// "drive-read blocks-ser2net-rfc2217 BAUD ...". Each is to be set beside the pseudo-terminal's.
class NetworkBench
{
public:
    // The simulator's own server may cost this much more than the pseudo-terminal, ser2net
    // this much.
    static constexpr double kGoalRatio = 1.1;
    static constexpr double kSer2netGoalRatio = 1.2;

    NetworkBench(Prompts &prompts, int baud);

    // A figure with failures when the line cannot be served or reached.
    BenchFigure ReadAll(int runs);
    BenchFigure ReadInBlocks(int runs);
    // The raw TCP figure and the RFC 2217 one; both with failures when ser2net is missing.
    std::vector<BenchFigure> ReadInBlocksThroughSer2net(int runs);

private:
    BenchFigure Read(const char *rule, int runs,
                     const std::function<BenchFigure(DriveBench &, int)> &read);
    BenchFigure ReadBlocksAt(const std::string &address, const char *rule, int runs);
    BenchFigure Failed(const char *rule, int runs) const;

    Prompts &m_prompts;
    int m_baud;
};
