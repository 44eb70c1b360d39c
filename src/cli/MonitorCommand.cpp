// qx725ctl monitor: polls drives as the multi monitor does (limits, outputs, status and one
// chosen parameter) and prints one line a station a cycle, optionally into a CSV file as well,
// until Ctrl+C or the number of cycles asked for.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/ColumnLines.h"
#include "cli/Interrupt.h"
#include "cli/OutputCheck.h"

#include "comm/log/SpreadsheetCsv.h"
#include "monitor/StationPoll.h"
#include "params/ParamCatalogue.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

namespace {

using Clock = std::chrono::system_clock;

constexpr int kDefaultIntervalMs = 400; // the desktop program's poll timer

struct MonitorOptions
{
    LineOptions line;
    int intervalMs = kDefaultIntervalMs;
    long cycles = 0; // 0: until stopped
    std::string csv;
    int paramId = 0; // F00, as a monitor window starts
};

int Usage()
{
    std::cerr << "usage: qx725ctl monitor --stations LIST [--interval MS] [--csv FILE]\n"
              << "        [--param CODE] [--count N] " << LineOptionsUsage() << "\n"
              << "  polls limits, outputs, status and one parameter (default F00) of each\n"
              << "  station every MS milliseconds (default 400); Ctrl+C ends it\n";
    return kExitUsage;
}

bool PositiveNumber(const std::string &text, long &number)
{
    if (text.empty() || text.size() > 9
        || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stol(text);
    return number > 0;
}

bool ParseOptions(const CliArgs &args, MonitorOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = ReadLineOption(args, i, options.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::Taken)
            continue;
        std::string value;
        long number = 0;
        const std::string &name = args[i];
        const bool known
            = name == "--interval" || name == "--count" || name == "--csv" || name == "--param";
        if (!known)
            return ArgumentError(name, "is not an option of monitor");
        const char *takes = name == "--interval" ? "takes milliseconds, 1 or more"
                            : name == "--count"  ? "takes a number of cycles, 1 or more"
                            : name == "--csv"    ? "takes the CSV file to write"
                                                 : "takes a parameter code, F00..F54 or C00..C55";
        if (!OptionValue(args, i, value))
            return ArgumentError(name, std::string("needs a value: it ") + takes);
        if (name == "--interval" && PositiveNumber(value, number))
            options.intervalMs = static_cast<int>(number);
        else if (name == "--count" && PositiveNumber(value, number))
            options.cycles = number;
        else if (name == "--csv" && !value.empty())
            options.csv = value;
        else if (name == "--param" && IsParamId(IdOfCodeText(value)) && value.size() == 3)
            options.paramId = IdOfCodeText(value);
        else
            return ArgumentError(std::string(name).append(" ").append(value), takes);
    }
    if (options.line.stations.empty())
        return ArgumentError("--stations LIST", "is missing: monitor needs the stations to poll");
    return true;
}

// Each line goes out as it is polled, to be watched and kept even when the monitor is killed;
// a line that is lost (a full disk) stops the monitor: false then.
bool LinesWritten(std::ofstream &csv, const std::string &csvPath)
{
    // What became of standard output is said once, as the program ends.
    if (!std::cout.flush())
        return false;
    return !csv.is_open() || OutputWritten(csv, csvPath);
}

} // namespace

int RunMonitor(const CliArgs &args)
{
    MonitorOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::vector<int> stations = StationsOf(options.line.stations);

    std::ofstream csv;
    if (!options.csv.empty() && !OpenTableFile(csv, options.csv))
        return kExitUsage;
    CliLine line(options.line);
    if (!line.Open())
        return kExitDriveOrLine;
    // get, set and read of another qx725ctl go through this one while it watches the line.
    line.HoldForOtherPrograms();

    CStationPoll poll(line.Protocol(), line.UserPrompts(), line.State(), options.paramId);
    const std::vector<std::string> headings = poll.Headings();
    const std::vector<std::size_t> widths = ColumnWidths(headings);
    std::cout << ColumnLine(headings, widths) << "\n";
    if (csv.is_open())
        csv << kUtf8Bom << SpreadsheetCsvLine(headings);
    if (!LinesWritten(csv, options.csv))
        return kExitDriveOrLine;
    const auto interval = std::chrono::milliseconds(options.intervalMs);
    long cycle = 0;
    bool anyPolled = false;
    bool anyAnswered = false;
    for (auto next = Clock::now();
         !Interrupted() && (options.cycles == 0 || cycle < options.cycles); ++cycle) {
        for (int station : stations) {
            bool answered = false;
            bool lost = false;
            line.Run([&] {
                answered = poll.Poll(station);
                lost = line.Protocol().DeviceLost();
            });
            // A poll that a stop cut short says nothing of the drive: no line for it.
            if (Interrupted())
                break;
            anyAnswered = answered || anyAnswered;
            anyPolled = true;
            // The protocol has said which device went away; nothing more can be polled.
            if (lost)
                return kExitDriveOrLine;
            const Clock::time_point now = Clock::now();
            std::cout << ColumnLine(poll.Fields(station, ClockTimeText(now, false)), widths)
                      << "\n";
            if (csv.is_open())
                csv << SpreadsheetCsvLine(poll.Fields(station, ClockTimeText(now, true)));
            if (!LinesWritten(csv, options.csv))
                return kExitDriveOrLine;
        }
        next = std::max(next + interval, Clock::now());
        if ((options.cycles == 0 || cycle + 1 < options.cycles) && !Interrupted())
            WaitUnlessInterrupted(
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()));
    }
    if (!options.line.quiet)
        std::cerr << "stopped after " << cycle << " cycle(s)\n";
    // Stopped by a signal before the cycles asked for: interrupted, as every command says it.
    if (Interrupted())
        return kExitInterrupted;
    if (anyPolled && !anyAnswered) {
        std::cerr << "no poll was answered\n";
        return kExitDriveOrLine;
    }
    return kExitOk;
}
