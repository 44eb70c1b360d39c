#include "NetworkBench.h"

#include "DriveBench.h"

#include "comm/DriveProtocol.h"
#include "document/AppState.h"
#include "sim/SimulatedLine.h"

NetworkBench::NetworkBench(Prompts &prompts, int baud)
    : m_prompts(prompts)
    , m_baud(baud)
{}

BenchFigure NetworkBench::ReadAll(int runs)
{
    return Read("ours-tcp", runs, [](DriveBench &drive, int n) { return drive.ReadAll(true, n); });
}

BenchFigure NetworkBench::ReadInBlocks(int runs)
{
    return Read("blocks-tcp", runs, [](DriveBench &drive, int n) { return drive.ReadInBlocks(n); });
}

BenchFigure NetworkBench::Read(const char *rule, int runs,
                               const std::function<BenchFigure(DriveBench &, int)> &read)
{
    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    config.tcpPort = 0;
    SimulatedLine line(config);
    AppState state;
    CDriveProtocol protocol(m_prompts, state);
    BenchFigure figure;
    TransactionBench speed(line, protocol);
    if (!line.Start() || protocol.Open(line.SlavePath(), 2048, 2048) != 0
        || !speed.SetSpeed(m_baud)) {
        figure.figure = "drive-read";
        figure.baud = m_baud;
        figure.failures = runs;
    } else {
        DriveBench drive(protocol, m_prompts, state, m_baud);
        figure = read(drive, runs);
        protocol.Close();
    }
    figure.rule = rule;
    return figure;
}
