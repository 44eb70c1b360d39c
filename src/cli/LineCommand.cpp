// qx725ctl line: back up, verify and restore every drive of a line as one folder.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/CliSearch.h"
#include "cli/Interrupt.h"
#include "cli/LineTable.h"

#include "comm/job/StationList.h"
#include "document/AtomicFile.h"
#include "line/LineBackup.h"
#include "line/LineEvents.h"
#include "line/LineRestore.h"
#include "line/LineSession.h"
#include "line/LineVerify.h"
#include "line/ui/LineReportPrinter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// A progress line per station on a terminal, named by its line when several lines are worked
// at once; Ctrl+C stops the work where it can stop.
class ConsoleLineEvents : public LineEvents
{
public:
    ConsoleLineEvents(bool show, std::string lineName)
        : m_show(show)
        , m_lineName(std::move(lineName))
    {}
    // The index counts from 0 and is shown from 1: station 7 as the first of three prints [1/3]
    // 007.
    void StationStarted(int station, int index, int count) override
    {
        if (!m_show)
            return;
        // One whole line at a time: the threads of the other lines print too.
        std::fprintf(stderr, "%s[%d/%d] %03d ...\n", m_lineName.c_str(), index + 1, count, station);
    }
    // The stop belongs to the whole process, so one Ctrl+C cancels all lines being worked at once.
    bool CancelRequested() override { return Interrupted(); }

private:
    bool m_show;
    // Empty for a single line, otherwise the port with a trailing blank, so it can stand right
    // before the bracket.
    std::string m_lineName;
};

// The folder of a line among several: its port name as one path component, "COM3", "ttyUSB0"
// (a device's path below /dev), "tcp_10.0.0.5_4001", nothing that could climb out of DIR.
std::string LineFolderName(const std::string &port)
{
    std::string name = port.starts_with("/dev/") ? port.substr(5) : port;
    std::string folder;
    // A run of other characters becomes one underscore, and none is put at the start:
    // /dev/serial/by-id gives serial_by-id. A slash is never kept, so the result stays one path
    // component.
    for (const char c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
                           || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
        if (plain)
            folder += c;
        else if (!folder.empty() && folder.back() != '_')
            folder += '_';
    }
    // Dots at the ends go too, so a port named .. ends up empty here and becomes "line" instead of
    // the parent directory.
    while (!folder.empty() && (folder.back() == '_' || folder.back() == '.'))
        folder.pop_back();
    while (!folder.empty() && folder.front() == '.')
        folder.erase(folder.begin());
    return folder.empty() ? "line" : folder;
}

// ParseArgs collects the ports in their own list; line.port is settled only afterwards, from that
// list, one copy of this struct for each line when there are several. folder is then the line's
// own folder below DIR.
struct LineArgs
{
    LineOptions line;
    std::vector<std::string> ports; // every --port, in order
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
              << "  LINE OPTIONS: " << LineOptionsUsage() << "\n"
              << "  --port more than once works the lines at once, each in DIR/<port name>/\n";
    return kExitUsage;
}

// Each argument is offered to the search options, then to --port, then to the line options, and
// last to the verb's own. What nobody takes is an error.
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
        // Caught before ReadLineOption, whose LineOptions holds a single port; here each --port
        // adds a line.
        if (args[i] == "--port") {
            std::string port;
            if (!OptionValue(args, i, port) || port.empty())
                return ArgumentError("--port", "needs a port");
            parsed.ports.push_back(port);
            continue;
        }
        const OptionRead line = ReadLineOption(args, i, parsed.line);
        if (line == OptionRead::Bad)
            return false;
        if (line == OptionRead::Taken)
            continue;
        std::string value;
        const std::string &name = args[i];
        // Every branch names its verb, so --csv with restore runs through to the error at the end,
        // as does a second DIR, because the folder is already set.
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
    // Without --port the default of the line options is the one line, so the list is never empty
    // from here on.
    if (parsed.ports.empty())
        parsed.ports.push_back(parsed.line.port);
    // Folder names are compared, not ports: /dev/ttyUSB0 and ttyUSB0 both give ttyUSB0, and two
    // threads would work in the same folder.
    for (std::size_t i = 0; i < parsed.ports.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (LineFolderName(parsed.ports[i]) == LineFolderName(parsed.ports[j]))
                return ArgumentError(parsed.ports[i], "is a line given twice");
        }
    }
    // One file name cannot take the reports of several lines.
    if (parsed.ports.size() > 1 && (!parsed.csv.empty() || !parsed.report.empty()))
        return ArgumentError(parsed.csv.empty() ? "--report" : "--csv",
                             "is for one line: give one --port");
    return true;
}

// The serial settings the line was worked with, kept with the backup. The frequency flag comes
// from the application's settings, not from an option.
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
    search.characterBits
        = CLineSearch::CharacterBits(args.line.dataBits, args.line.parity, args.line.stopBits);
    // A negative wait stands for no --search-wait, so a given 0 is kept and not replaced by the
    // setting.
    search.waitMs = args.search.waitMs >= 0 ? args.search.waitMs : settings.SearchWaitMs;
    search.thorough = args.search.thorough;
    return search;
}

// The table goes to out and the notes to err, so the table can be piped on its own. A run that did
// not search has no search summary.
void PrintOutcome(const LineOutcome &outcome, const LineArgs &args, std::ostream &out,
                  std::ostream &err)
{
    if (outcome.searched)
        err << SearchSummary(outcome.search, args.line.baud) << "\n";
    PrintLineTable(out, outcome);
    err << FinishText(outcome) << "\n";
}

// The first case that applies wins: a cancel, then an error of the whole run, then the results of
// the stations. For verify, an error gives kExitUsage and a difference kExitDriveOrLine, so
// scripts can tell the two apart.
int ExitOf(const LineOutcome &outcome, bool verify)
{
    // The command line's only cancel is an interrupt.
    if (outcome.cancelled)
        return kExitInterrupted;
    if (!outcome.error.empty())
        return verify ? kExitUsage : kExitDriveOrLine;
    if (verify)
        return outcome.AllSame() ? kExitOk : kExitDriveOrLine;
    return outcome.AnyFailure() ? kExitDriveOrLine : kExitOk;
}

// The line's work on its open port: the backup, the verify or the restore.
LineOutcome RunSession(const std::string &verb, const LineArgs &parsed,
                       const std::vector<int> &stations, CLineSession &session,
                       const AppSettings &settings)
{
    const std::vector<int> all = ParseStationList("", true);
    if (verb == "backup") {
        BackupRequest request;
        request.folder = parsed.folder;
        // The stations are where to search, as for scan --all.
        request.searchStations = stations.empty() ? all : stations;
        request.search = SearchOf(parsed, settings);
        request.line = LineRecord(parsed.line, settings);
        request.titles = CLineBackup::TitlesOf(parsed.folder);
        return CLineBackup(session).Run(request);
    }
    if (verb == "verify") {
        VerifyRequest request;
        request.folder = parsed.folder;
        request.searchStations = stations.empty() ? all : stations;
        request.search = SearchOf(parsed, settings);
        return CLineVerify(session).Run(request);
    }
    // RunLine lets only three verbs through, so this is restore.
    RestoreRequest request;
    request.folder = parsed.folder;
    // Stays empty when no --stations was given: unlike the other two verbs, restore searches
    // nothing and gets no full list in its place.
    request.stations = stations;
    request.continueOnError = parsed.line.continueOnError;
    return CLineRestore(session).Run(request);
}

// One line's work from opening its port to its report; `out` and `err` take the table and the
// notes. The line's own messages (its port cannot be opened, its adapter went) go to stderr
// as they happen.
int RunOneLine(const std::string &verb, const LineArgs &parsed, const std::vector<int> &stations,
               const std::string &lineName, std::ostream &out, std::ostream &err)
{
    // Checked before the port is opened, so a folder that cannot be used costs no traffic on the
    // bus.
    if (verb == "backup") {
        if (const std::string problem = CLineBackup::CheckTarget(parsed.folder); !problem.empty()) {
            err << problem << "\n";
            return kExitUsage;
        }
    }
    CliLine line(parsed.line);
    if (!line.Open())
        return kExitDriveOrLine;
    const AppSettings &settings = line.State().Settings;
    ConsoleLineEvents events(!parsed.line.quiet && ::isatty(STDERR_FILENO), lineName);
    // Declared outside the lambda because the session lives only inside it, while the outcome is
    // reported after the run.
    LineOutcome outcome;
    line.Run([&] {
        CLineSession session(line.Protocol(), settings, events);
        outcome = RunSession(verb, parsed, stations, session, settings);
    });
    // An error may come after some stations were done. Their table is still printed below; only
    // with no station at all does the report end here.
    if (!outcome.error.empty()) {
        err << OneLine(outcome.error) << "\n";
        if (outcome.stations.empty())
            return ExitOf(outcome, verb == "verify");
    }
    PrintOutcome(outcome, parsed, out, err);
    if (verb == "backup" && outcome.Finished())
        err << "-> " << parsed.folder << "\n";
    std::string error;
    // Only verify can have these file names, as ParseArgs refuses them elsewhere. A file that
    // cannot be written decides the exit code, whatever the stations gave.
    if (!parsed.csv.empty() && !WriteFileAtomically(parsed.csv, LineCsv(outcome), &error)) {
        err << parsed.csv << ": " << error << "\n";
        return kExitUsage;
    }
    if (!parsed.report.empty()
        && !WriteLineReportPdf(parsed.report, parsed.folder, outcome, &error)) {
        err << error << "\n";
        return kExitUsage;
    }
    return ExitOf(outcome, verb == "verify");
}

// Several lines at once, one thread each: a line's transactions go strictly one after another
// as its bus requires, and nothing is shared between the lines but the standard streams, to
// which each line's report goes whole once all are done, in the order of the --port options.
int RunLines(const std::string &verb, const LineArgs &parsed, const std::vector<int> &stations)
{
    // All that one thread writes to. The reports are buffered here so that the lines' tables do
    // not mix.
    struct Run
    {
        LineArgs args;
        std::ostringstream out;
        std::ostringstream err;
        int exitCode = kExitOk;
    };
    // Each Run has its own allocation, so the pointers given to the threads stay good.
    std::vector<std::unique_ptr<Run>> runs;
    runs.reserve(parsed.ports.size());
    for (const std::string &port : parsed.ports) {
        auto run = std::make_unique<Run>();
        run->args = parsed;
        run->args.line.port = port;
        // With DIR bk, the port /dev/ttyUSB0 works in bk/ttyUSB0.
        run->args.folder = parsed.folder + "/" + LineFolderName(port);
        runs.push_back(std::move(run));
    }
    // The shared parent is made once, before the threads start, and not by each of them.
    if (verb == "backup") {
        std::error_code error;
        std::filesystem::create_directories(parsed.folder, error);
    }
    std::vector<std::thread> threads;
    threads.reserve(runs.size());
    for (auto &run : runs) {
        // run is captured as a plain pointer by value, since the loop variable changes with each
        // round. verb and stations are only read and outlive the threads, which are all joined
        // before this function returns.
        threads.emplace_back([&verb, &stations, run = run.get()] {
            run->exitCode = RunOneLine(verb, run->args, stations, run->args.line.port + " ",
                                       run->out, run->err);
        });
    }
    int exitCode = kExitOk;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The join must come before the buffers and the exit code are read. Threads and runs share
        // their index, so a line that ends early still waits for its turn.
        threads[i].join();
        const Run &run = *runs[i];
        std::cerr << "== " << run.args.line.port << " (" << run.args.folder << ")\n"
                  << run.err.str();
        std::cout << "== " << run.args.line.port << "\n" << run.out.str();
        // The highest exit code stands for all lines, so one failed line is enough to fail the
        // command.
        exitCode = std::max(exitCode, run.exitCode);
    }
    return exitCode;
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
    // Set before the parsing, so that --on-error abort can still change it.
    parsed.line.continueOnError = true; // restore goes on after a station by default
    if (!ParseArgs(verb, CliArgs(args.begin() + 1, args.end()), parsed))
        return Usage();
    // The search options are read for every verb, so restore has to turn them down here.
    if (verb == "restore" && parsed.search.given) {
        ArgumentError(parsed.search.thorough ? "--thorough" : "--search-wait",
                      "is not an option of line restore: it searches nothing");
        return Usage();
    }
    std::vector<int> stations;
    if (!parsed.line.stations.empty()) {
        stations = StationsOf(parsed.line.stations);
        // A list that yields no station must stop here: further on, an empty list means that none
        // was given, and backup and verify would search the whole line.
        if (stations.empty())
            return Usage();
    }
    // A single line works in DIR itself, without a folder of its own below it, and prints straight
    // to the standard streams.
    if (parsed.ports.size() == 1) {
        parsed.line.port = parsed.ports.front();
        return RunOneLine(verb, parsed, stations, "", std::cout, std::cerr);
    }
    return RunLines(verb, parsed, stations);
}
