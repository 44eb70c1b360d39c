/*
 * Repeats DriveBench's whole-drive read through network ports, so the cost of the transport can be
 * told from that of the read. Read goes to the simulator's own TCP server, while
 * ReadInBlocksThroughSer2net puts a real serial server in front of the simulator's pseudo-terminal
 * and uses ReadBlocksAt for each of its two ports. Each read opens its own protocol and closes it
 * before the next, and then renames the figure's rule to tell the transports apart.
 */
#include "NetworkBench.h"

#include "DriveBench.h"

#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "sim/SimulatedLine.h"

// The tests' ser2net: the same configuration and the same start and stop by process id.
#include "../tests/comm/Ser2netServer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

// Stands in for a read that could not be set up: every run counts as failed, so the figure cannot
// pass for a fast one.
BenchFigure NetworkBench::Failed(const char *rule, int runs) const
{
    BenchFigure figure;
    figure.figure = "drive-read";
    figure.rule = rule;
    figure.baud = m_baud;
    figure.failures = runs;
    return figure;
}

BenchFigure NetworkBench::Read(const char *rule, int runs,
                               const std::function<BenchFigure(DriveBench &, int)> &read)
{
    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    // Setting a port has the simulator serve the line over TCP; SlavePath() is then the address
    // that the protocol opens.
    config.tcpPort = 0;
    SimulatedLine line(config);
    AppState state;
    CDriveProtocol protocol(m_prompts);
    TransactionBench speed(line, protocol);
    if (!line.Start() || protocol.Open(line.SlavePath(), 2048, 2048) != 0
        || !speed.SetSpeed(m_baud))
        return Failed(rule, runs);
    DriveBench drive(protocol, m_prompts, state, m_baud);
    BenchFigure figure = read(drive, runs);
    protocol.Close();
    figure.rule = rule;
    return figure;
}

std::vector<BenchFigure> NetworkBench::ReadInBlocksThroughSer2net(int runs)
{
    const char *tcpRule = "blocks-ser2net-tcp";
    const char *rfc2217Rule = "blocks-ser2net-rfc2217";
    // Both figures are prepared as failures, so each early return still gives the caller two
    // entries in the usual order.
    std::vector<BenchFigure> failed = {Failed(tcpRule, runs), Failed(rfc2217Rule, runs)};
    if (!Ser2netServer::Installed()) {
        std::fprintf(stderr, "qx725-bench: %s is missing: run scripts/install-deps\n",
                     Ser2netServer::kProgram);
        return failed;
    }
    char folder[] = "/tmp/qx725-ser2net-XXXXXX";
    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    SimulatedLine line(config);
    if (::mkdtemp(folder) == nullptr)
        return failed;
    // Stays a copy of the failures unless the server starts; then the raw figure replaces the list
    // and the RFC 2217 one is appended. If only the raw read fails, the second port is still
    // tried.
    std::vector<BenchFigure> figures = failed;
    if (line.Start()) {
        // The device settings are speed and framing in one word, for example "38400n81".
        Ser2netServer server(folder, line.SlavePath(), std::to_string(m_baud) + "n81");
        std::string error;
        if (server.Start(&error)) {
            figures = {ReadBlocksAt(server.RawAddress(), tcpRule, runs)};
            // The server lets go of its device a moment after the client left.
            Ser2netServer::LetGo();
            figures.push_back(ReadBlocksAt(server.Rfc2217Address(), rfc2217Rule, runs));
        } else {
            std::fprintf(stderr, "qx725-bench: %s\n", error.c_str());
        }
        // The server goes before the line whose pseudo-terminal it holds, and both go before the
        // folder is removed.
        server.Stop();
        line.Stop();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return figures;
}

// The speed is set through the opened port with SetState, since this function knows the address
// alone and not the simulated line behind it.
BenchFigure NetworkBench::ReadBlocksAt(const std::string &address, const char *rule, int runs)
{
    AppState state;
    CDriveProtocol protocol(m_prompts);
    if (protocol.Open(address, 2048, 2048) != 0 || protocol.SetState(m_baud, 8, 0, 0) != 0)
        return Failed(rule, runs);
    DriveBench drive(protocol, m_prompts, state, m_baud);
    BenchFigure figure = drive.ReadInBlocks(runs);
    protocol.Close();
    figure.rule = rule;
    return figure;
}
