#include "NetworkBench.h"

#include "DriveBench.h"

#include "comm/DriveProtocol.h"
#include "document/AppState.h"
#include "sim/SimulatedLine.h"

#include <cstdio>

NetworkBench::NetworkBench(Prompts &prompts, int baud)
    : m_prompts(prompts)
    , m_baud(baud)
{}

BenchFigure NetworkBench::ReadAll(int runs)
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
        figure.rule = "ours-tcp";
        figure.baud = m_baud;
        figure.failures = runs;
        return figure;
    }
    figure = DriveBench(protocol, m_prompts, state, m_baud).ReadAll(true, runs);
    figure.rule = "ours-tcp";
    protocol.Close();
    return figure;
}

double NetworkBench::Ratio(const BenchFigure &network, const BenchFigure &pty)
{
    return pty.measuredSeconds > 0 ? network.measuredSeconds / pty.measuredSeconds : 0.0;
}

std::string NetworkBench::RatioLine(const BenchFigure &network, const BenchFigure &pty)
{
    char text[96];
    std::snprintf(text, sizeof text, "drive-read tcp/pty %d ratio=%.3f", network.baud,
                  Ratio(network, pty));
    return text;
}
