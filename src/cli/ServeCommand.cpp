// qx725ctl serve: a Modbus TCP server in front of the line, so that a control system and this
// program share it. Runs until Ctrl+C or SIGTERM.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/Interrupt.h"

#include "share/OwnerGate.h"
#include "share/ShareEvents.h"
#include "share/ShareServer.h"

#include <iostream>
#include <mutex>

namespace {

constexpr int kDefaultListenPort = 1502; // 502 is the system's to give; the desktop's default too
constexpr int kMostClients = 1000;

struct ServeOptions
{
    LineOptions line;
    std::string host = "127.0.0.1"; // another interface only when named
    int port = kDefaultListenPort;
    bool allowWrite = false;
    ShareLimits limits;
};

int Usage()
{
    std::cerr << "usage: qx725ctl serve [--listen [HOST:]PORT] [--allow-write] [--stations LIST]\n"
              << "        [--max-clients N] [--idle-timeout MS] " << LineOptionsUsage() << "\n"
              << "  serves the line to Modbus TCP clients (functions 03, 06, 10, 08, the unit id\n"
              << "  the station) on 127.0.0.1:" << kDefaultListenPort
              << " unless another address is named; writes\n"
              << "  only with --allow-write, on record in the journal; at most 16 clients unless\n"
              << "  --max-clients says; a client silent for MS milliseconds (default 60000) is\n"
              << "  closed; Ctrl+C or SIGTERM ends it\n";
    return kExitUsage;
}

// "PORT", "HOST:PORT" or "[IPV6]:PORT"; port 0 takes one the system picks.
bool ReadListen(const std::string &text, std::string &host, int &port)
{
    std::string portText = text;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
            host = host.substr(1, host.size() - 2);
        if (host.empty())
            return false;
    }
    if (portText.empty() || portText.size() > 5
        || portText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(portText);
    return port <= 65535;
}

bool ParseOptions(const CliArgs &args, ServeOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = ReadLineOption(args, i, options.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::Taken)
            continue;
        const std::string &name = args[i];
        if (name == "--allow-write") {
            options.allowWrite = true;
        } else if (name == "--listen") {
            const char *takes = "takes [HOST:]PORT, such as 127.0.0.1:1502 or 0.0.0.0:502";
            std::string value;
            if (!OptionValue(args, i, value))
                return ArgumentError(name, std::string("needs a value: it ") + takes);
            if (!ReadListen(value, options.host, options.port))
                return ArgumentError(std::string(name).append(" ").append(value), takes);
        } else if (name == "--max-clients") {
            if (!NumberValue(args, i, 1, kMostClients, "a number of clients, 1..1000",
                             options.limits.maxClients))
                return false;
        } else if (name == "--idle-timeout") {
            int ms = 0;
            if (!NumberValue(args, i, 1, 86400000, "milliseconds, 1 or more", ms))
                return false;
            options.limits.idle = std::chrono::milliseconds(ms);
        } else {
            return ArgumentError(name, "is not an option of serve");
        }
    }
    return true;
}

// A line on stderr for each client that comes or goes, from the server's thread.
class StderrEvents : public ShareEvents
{
public:
    void ClientCame(const std::string &client, int clients) override
    {
        Say("client " + client + " connected (" + Count(clients) + ")");
    }
    void ClientLeft(const std::string &client, const std::string &why, int clients) override
    {
        Say("client " + client + " left: " + why + " (" + Count(clients) + ")");
    }

private:
    static std::string Count(int clients)
    {
        return std::to_string(clients) + (clients == 1 ? " client" : " clients");
    }
    void Say(const std::string &line)
    {
        const std::lock_guard lock(m_mutex);
        std::cerr << line << "\n";
    }

    std::mutex m_mutex;
};

} // namespace

int RunServe(const CliArgs &args)
{
    ServeOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    CliLine line(options.line);
    if (!line.Open())
        return kExitDriveOrLine;
    // A get or set of the technician's on the same PC goes through this line, among the
    // clients' requests, instead of finding the port busy.
    line.HoldForOtherPrograms();
    ServeRules rules;
    rules.allowWrite = options.allowWrite;
    if (!options.line.stations.empty())
        rules.ServeOnly(StationsOf(options.line.stations));
    rules.blocks = line.State().Settings.BlockReads;
    OwnerGate gate(line.Owner(), line.Protocol());
    StderrEvents events;
    ShareServer server(gate, rules, options.limits, &events);
    std::string error;
    if (!server.Start(options.host, options.port, error)) {
        std::cerr << "qx725ctl: cannot listen on " << options.host << ":" << options.port << ": "
                  << error << "\n";
        return kExitDriveOrLine;
    }
    std::cerr << "serving " << TerminalText(options.line.port) << " on " << options.host << ":"
              << server.Port() << (options.allowWrite ? ", writes allowed" : ", writes refused")
              << "\n";
    // The stop wakes the wait at once; the server's thread and the line's job then end within
    // the moment a frame already going out takes.
    while (WaitUnlessInterrupted(std::chrono::hours(1))) {
    }
    server.Stop();
    return kExitOk;
}
