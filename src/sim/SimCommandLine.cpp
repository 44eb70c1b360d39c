#include "sim/SimCommandLine.h"

#include "params/DriveModels.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

enum class ArgUse { None, Optional, Required };

struct FaultName
{
    const char *name;
    FaultKind kind;
    ArgUse arg;
};

constexpr FaultName kFaultNames[] = {
    {"silent", FaultKind::Silent, ArgUse::None},
    {"bad-lrc", FaultKind::BadLrc, ArgUse::None},
    {"lower-hex", FaultKind::LowerCaseHex, ArgUse::None},
    {"trailing", FaultKind::TrailingBytes, ArgUse::Optional},
    {"byte-by-byte", FaultKind::ByteByByte, ArgUse::Optional},
    {"other-station", FaultKind::OtherStation, ArgUse::Optional},
    {"silent-after", FaultKind::SilentAfter, ArgUse::Required},
    {"silent-first", FaultKind::SilentFirst, ArgUse::Required},
    {"exception-on", FaultKind::ExceptionOn, ArgUse::Required},
    {"latency", FaultKind::Latency, ArgUse::Required},
    {"echo", FaultKind::Echo, ArgUse::None},
    {"no-block", FaultKind::NoBlock, ArgUse::None},
    {"silent-above", FaultKind::SilentAbove, ArgUse::Required},
    {"refuses-write", FaultKind::RefusesWrite, ArgUse::Required},
};

// A whole-string number in [low, high]; base 0 also takes 0x-prefixed hex.
std::optional<int> Number(const std::string &text, int low, int high, int base = 10)
{
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

std::pair<std::string, std::string> SplitAt(const std::string &text, char separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

bool ParseDrive(const std::string &text, SimDriveConfig &drive, std::string &error)
{
    auto [station, options] = SplitAt(text, ':');
    const std::optional<int> number = Number(station, 1, 254);
    if (!number) {
        error = "a drive's station is 1..254: " + text;
        return false;
    }
    drive.station = *number;
    while (!options.empty()) {
        auto [option, rest] = SplitAt(options, ':');
        options = rest;
        auto [key, value] = SplitAt(option, '=');
        if (key == "model" && Number(value, 0, kMaxModelCode)) {
            drive.model = *Number(value, 0, kMaxModelCode);
        } else if (key == "freq" && (value == "50" || value == "60")) {
            drive.freq50 = value == "50";
        } else if (key == "max-block" && Number(value, 1, SimDriveConfig::kMaxBlock)) {
            drive.maxBlock = *Number(value, 1, SimDriveConfig::kMaxBlock);
        } else {
            error = "unknown drive option (model=0..10, freq=50|60, max-block=1..17): " + option;
            return false;
        }
    }
    return true;
}

std::optional<int> FaultArg(FaultKind kind, const std::string &text, Fault &fault)
{
    if (kind != FaultKind::ExceptionOn && kind != FaultKind::RefusesWrite)
        return Number(text, 0, kind == FaultKind::OtherStation ? 254 : INT_MAX);
    // REG[,CODE]: the register in decimal or 0x hex, the code as it appears on the wire.
    auto [reg, code] = SplitAt(text, ',');
    if (!code.empty()) {
        const std::optional<int> value = Number(code, 0, 0xFF, 16);
        if (!value)
            return std::nullopt;
        fault.exceptionCode = *value;
    }
    return Number(reg, 0, 0xFFFF, 0);
}

bool ParseFault(const std::string &text, int &station, Fault &fault, std::string &error)
{
    auto [stationText, what] = SplitAt(text, ':');
    auto [kindText, argText] = SplitAt(what, '=');
    const std::optional<int> number = Number(stationText, 1, 254);
    const FaultName *name = nullptr;
    for (const FaultName &candidate : kFaultNames) {
        if (kindText == candidate.name)
            name = &candidate;
    }
    if (!number || !name) {
        error = "a fault is STATION:KIND[=ARG] with a known kind: " + text;
        return false;
    }
    station = *number;
    fault.kind = name->kind;
    const bool hasArg = what.find('=') != std::string::npos;
    if ((name->arg == ArgUse::None && hasArg) || (name->arg == ArgUse::Required && !hasArg)) {
        error = std::string(name->arg == ArgUse::None ? "no argument for " : "an argument for ")
                + name->name + ": " + text;
        return false;
    }
    if (hasArg) {
        const std::optional<int> arg = FaultArg(name->kind, argText, fault);
        if (!arg) {
            error = "a bad fault argument: " + text;
            return false;
        }
        fault.arg = *arg;
    }
    return true;
}

SimDriveConfig *DriveAt(SimLineConfig &config, int station)
{
    for (SimDriveConfig &drive : config.drives) {
        if (drive.station == station)
            return &drive;
    }
    return nullptr;
}

} // namespace

bool SimCommandLine::Parse(const std::vector<std::string> &args, std::string &error)
{
    std::vector<std::pair<int, Fault>> faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--no-pace") {
            config.paceAtLineSpeed = false;
        } else if (arg == "--link" && hasValue) {
            config.linkPath = args[++i];
        } else if (arg == "--tcp" && hasValue) {
            const std::optional<int> port = Number(args[++i], 0, 65535);
            if (!port) {
                error = "the TCP port is 0..65535: " + args[i];
                return false;
            }
            config.tcpPort = *port;
        } else if (arg == "--modbus-tcp" && hasValue) {
            const auto [host, portText] = SplitAt(args[++i], ':');
            const std::optional<int> port = Number(portText, 0, 65535);
            if (host.empty() || !port) {
                error = "the gateway's address is HOST:PORT, PORT 0..65535: " + args[i];
                return false;
            }
            gatewayHost = host;
            gatewayPort = *port;
        } else if (arg == "--latency" && hasValue) {
            const std::optional<int> ms = Number(args[++i], 0, 60000);
            if (!ms) {
                error = "the latency is 0..60000 ms: " + args[i];
                return false;
            }
            config.responseLatencyMs = *ms;
        } else if (arg == "--drive" && hasValue) {
            SimDriveConfig drive;
            if (!ParseDrive(args[++i], drive, error))
                return false;
            if (DriveAt(config, drive.station)) {
                error = "two drives at station " + std::to_string(drive.station);
                return false;
            }
            config.drives.push_back(drive);
        } else if (arg == "--fault" && hasValue) {
            std::pair<int, Fault> fault;
            if (!ParseFault(args[++i], fault.first, fault.second, error))
                return false;
            faults.push_back(fault);
        } else {
            error = "unknown or incomplete argument: " + arg;
            return false;
        }
    }
    const int ends = (config.tcpPort >= 0 ? 1 : 0) + (config.linkPath.empty() ? 0 : 1)
                     + (gatewayPort >= 0 ? 1 : 0);
    if (ends > 1) {
        error = "--link, --tcp and --modbus-tcp name ends of the line; give one";
        return false;
    }
    // Faults may come before the drive they belong to.
    for (const auto &[station, fault] : faults) {
        SimDriveConfig *drive = DriveAt(config, station);
        if (!drive) {
            error = "a fault for station " + std::to_string(station) + ", which has no drive";
            return false;
        }
        drive->faults.push_back(fault);
    }
    return true;
}

std::string SimCommandLine::Usage()
{
    return "usage: qx725-sim [--link PATH | --tcp PORT | --modbus-tcp HOST:PORT] [--no-pace]\n"
           "                 [--latency MS]\n"
           "                 --drive STATION[:model=N][:freq=50|60][:max-block=N] ...\n"
           "                 [--fault STATION:KIND[=ARG]] ...\n"
           "Simulates a line of QX725 drives on a new pseudo-terminal (or on the tty PATH),\n"
           "prints the path to open on its first line and serves until SIGTERM or SIGINT.\n"
           "  --tcp PORT    serve the line as a raw serial server on 127.0.0.1:PORT instead\n"
           "                (0: a free port); the first line is then tcp://127.0.0.1:PORT\n"
           "  --modbus-tcp HOST:PORT  serve the drives as a Modbus TCP gateway on HOST:PORT\n"
           "                (an IPv4 address; port 0: a free one), the stations as unit ids,\n"
           "                exception 0B for a station that does not answer; the first line\n"
           "                is then modbus-tcp://HOST:PORT\n"
           "  STATION 1..254, model 0..10 (default 0), freq 50 or 60 (default 50),\n"
           "  max-block 1..17 registers a read or write may ask for (default 17)\n"
           "  --no-pace     send replies at once instead of at the line speed\n"
           "  --latency MS  wait before every reply starts\n"
           "fault kinds:\n"
           "  silent                never answers\n"
           "  bad-lrc               replies with a wrong LRC\n"
           "  lower-hex             replies with lower-case hex digits\n"
           "  trailing[=N]          N bytes after the LF (default 2)\n"
           "  byte-by-byte[=MS]     MS between reply bytes (default 20)\n"
           "  other-station[=S]     replies carry station S (default the next one)\n"
           "  silent-after=N        answers N requests, then falls silent\n"
           "  silent-first=N        leaves the first N requests unanswered, then answers\n"
           "  exception-on=REG[,CODE]  exception CODE (hex, default 52) for requests on REG\n"
           "                        (decimal or 0x hex)\n"
           "  latency=MS            waits MS more before replying\n"
           "  echo                  repeats each request first, like an adapter hearing itself\n"
           "  no-block              a read or write of more than one parameter register draws\n"
           "                        exception 53\n"
           "  silent-above=N        never answers a read or write of more than N registers\n";
}
