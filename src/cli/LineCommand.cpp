// qx725ctl line: back up, verify and restore every drive of a line as one folder.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/CliSearch.h"
#include "cli/LineTable.h"

#include "comm/StationList.h"
#include "document/AtomicFile.h"
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineRestore.h"
#include "line/LineSession.h"
#include "line/LineVerify.h"
#include "line/ui/LineReportPrinter.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int)
{
    g_interrupted = 1;
}

// A progress line per station on a terminal; Ctrl+C stops the work where it can stop.
class ConsoleLineEvents : public LineEvents
{
public:
    explicit ConsoleLineEvents(bool show)
        : m_show(show)
    {}
    void StationStarted(int station, int index, int count) override
    {
        if (m_show)
            std::fprintf(stderr, "[%d/%d] %03d ...\n", index + 1, count, station);
    }
    bool CancelRequested() override { return g_interrupted != 0; }

private:
    bool m_show;
};

struct LineArgs
{
    LineOptions line;
    SearchOptions search;
    std::string folder; // -o DIR for backup, DIR for the others
    std::string csv;
    std::string report;
};

int Usage()
{
    std::cerr << "usage: qx725ctl line backup -o DIR [--stations LIST] [--search-wait MS]"
                 " [--thorough] [LINE OPTIONS]\n"
              << "       qx725ctl line verify DIR [--csv FILE] [--report FILE.pdf]"
                 " [--stations LIST] [LINE OPTIONS]\n"
              << "       qx725ctl line restore DIR [--stations LIST]"
                 " [--on-error continue|abort] [LINE OPTIONS]\n"
              << "  LINE OPTIONS: " << LineOptionsUsage() << "\n";
    return kExitUsage;
}

bool ParseArgs(const std::string &verb, const CliArgs &args, LineArgs &parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead search = ReadSearchOption(args, i, parsed.search);
        if (search == OptionRead::Bad)
            return false;
        if (search == OptionRead::Taken && parsed.search.all)
            return ArgumentError("--all", "is an option of scan: line searches the whole line");
        if (search == OptionRead::Taken)
            continue;
        const OptionRead line = ReadLineOption(args, i, parsed.line);
        if (line == OptionRead::Bad)
            return false;
        if (line == OptionRead::Taken)
            continue;
        std::string value;
        const std::string &name = args[i];
        if (verb == "backup" && name == "-o" && OptionValue(args, i, value) && !value.empty())
            parsed.folder = value;
        else if (verb == "verify" && name == "--csv" && OptionValue(args, i, value))
            parsed.csv = value;
        else if (verb == "verify" && name == "--report" && OptionValue(args, i, value))
            parsed.report = value;
        else if (verb != "backup" && !name.empty() && name[0] != '-' && parsed.folder.empty())
            parsed.folder = name;
        else
            return ArgumentError(name, "is not an option of line " + verb);
    }
    if (parsed.folder.empty())
        return ArgumentError("line " + verb, verb == "backup" ? "needs -o DIR" : "needs DIR");
    return true;
}

ManifestLine LineRecord(const LineOptions &options, const AppSettings &settings)
{
    ManifestLine line;
    line.port = options.port;
    line.baud = options.baud;
    line.dataBits = options.dataBits;
    line.parity = options.parity;
    line.stopBits = options.stopBits;
    line.freq50 = settings.Freq50HzFlag;
    return line;
}

SearchSettings SearchOf(const LineArgs &args, const AppSettings &settings)
{
    SearchSettings search;
    search.baud = args.line.baud;
    search.waitMs = args.search.waitMs >= 0 ? args.search.waitMs : settings.SearchWaitMs;
    search.thorough = args.search.thorough;
    return search;
}

void PrintOutcome(const LineOutcome &outcome, const LineArgs &args)
{
    if (outcome.searched)
        std::cerr << SearchSummary(outcome.search, args.line.baud) << "\n";
    PrintLineTable(std::cout, outcome);
    if (outcome.cancelled)
        std::cerr << "cancelled\n";
}

int ExitOf(const LineOutcome &outcome, bool verify)
{
    if (!outcome.error.empty())
        return verify ? kExitUsage : kExitDriveOrLine;
    if (verify)
        return outcome.AllSame() ? kExitOk : kExitDriveOrLine;
    return outcome.AnyFailure() ? kExitDriveOrLine : kExitOk;
}

} // namespace

int RunLine(const CliArgs &args)
{
    if (args.empty())
        return Usage();
    const std::string &verb = args.front();
    if (verb != "backup" && verb != "verify" && verb != "restore") {
        ArgumentError(verb, "is not a line command: backup, verify or restore");
        return Usage();
    }
    LineArgs parsed;
    parsed.line.continueOnError = true; // restore goes on after a station by default
    if (!ParseArgs(verb, CliArgs(args.begin() + 1, args.end()), parsed))
        return Usage();
    if (verb == "restore" && parsed.search.given) {
        ArgumentError(parsed.search.thorough ? "--thorough" : "--search-wait",
                      "is not an option of line restore: it searches nothing");
        return Usage();
    }
    std::vector<int> stations;
    if (!parsed.line.stations.empty()) {
        stations = StationsOf(parsed.line.stations);
        if (stations.empty())
            return Usage();
    }

    CliLine line(parsed.line);
    if (!line.Open())
        return kExitDriveOrLine;
    const AppSettings &settings = line.State().Settings;
    std::signal(SIGINT, OnInterrupt);
    ConsoleLineEvents events(!parsed.line.quiet && ::isatty(STDERR_FILENO));
    CLineSession session(line.Protocol(), settings, events);
    const std::vector<int> all = ParseStationList("", true);
    LineOutcome outcome;
    if (verb == "backup") {
        BackupRequest request;
        request.folder = parsed.folder;
        // The stations are where to search, as for scan --all.
        request.searchStations = stations.empty() ? all : stations;
        request.search = SearchOf(parsed, settings);
        request.line = LineRecord(parsed.line, settings);
        request.titles = CLineBackup::TitlesOf(parsed.folder);
        outcome = CLineBackup(session).Run(request);
    } else if (verb == "verify") {
        VerifyRequest request;
        request.folder = parsed.folder;
        request.searchStations = stations.empty() ? all : stations;
        request.search = SearchOf(parsed, settings);
        outcome = CLineVerify(session).Run(request);
    } else {
        RestoreRequest request;
        request.folder = parsed.folder;
        request.stations = stations;
        request.continueOnError = parsed.line.continueOnError;
        outcome = CLineRestore(session).Run(request);
    }
    if (!outcome.error.empty()) {
        std::cerr << OneLine(outcome.error) << "\n";
        if (outcome.stations.empty())
            return ExitOf(outcome, verb == "verify");
    }
    PrintOutcome(outcome, parsed);
    if (verb == "backup" && outcome.error.empty() && !outcome.cancelled)
        std::cerr << "-> " << parsed.folder << "\n";
    std::string error;
    if (!parsed.csv.empty() && !WriteFileAtomically(parsed.csv, LineCsv(outcome), &error)) {
        std::cerr << parsed.csv << ": " << error << "\n";
        return kExitUsage;
    }
    if (!parsed.report.empty()
        && !WriteLineReportPdf(parsed.report, parsed.folder, outcome, &error)) {
        std::cerr << parsed.report << ": " << error << "\n";
        return kExitUsage;
    }
    return ExitOf(outcome, verb == "verify");
}
