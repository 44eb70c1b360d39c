// qx725ctl: the QX725 drive tool on the command line.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/Interrupt.h"
#include "cli/OutputCheck.h"
#include "journal/JournalPlace.h"

#include <algorithm>
#include <iostream>

namespace {

// One row of the dispatch table: name must equal the command word exactly, run gets the words
// after it, and summary is used only by Usage.
struct Command
{
    const char *name;
    int (*run)(const CliArgs &);
    const char *summary;
    // main returns the larger of this and the command's own code. A params run that returned 0 but
    // lost output ends with kExitDriveOrLine; rows without a fourth entry take this default.
    int lostOutput = kExitDriveOrLine; // at least this exit code when standard output lost text
};

// main looks commands up here and Usage lists them from here in the same order, so a new row is
// enough to make a command both run and appear in the help.
constexpr Command kCommands[] = {
    {"params", RunParams, "params [--model N] [--freq 50|60] [--csv]   the parameter catalogue"},
    {"show", RunShow, "show FILE [--csv|--json]   what a parameter or compare file holds"},
    {"new", RunNew, "new [--model N] [--freq 50|60] -o FILE.qx7   a new parameter file"},
    {"scan", RunScan,
     "scan [--all [--search-wait MS] [--thorough]] [LINE OPTIONS]   the first or every drive"},
    {"read", RunRead, "read -o FILE.qx7 [--groups F,C] [LINE OPTIONS]   drives to files"},
    {"write", RunWrite,
     "write FILE.qx7 [--groups F,C] [--on-error continue|abort] [--only-differences]"
     " [LINE OPTIONS]"},
    // compare keeps diff's codes, where 1 says that rows differ.
    {"compare", RunCompare, "compare A.qx7 B.qx7 | --defaults | --drive   rows that differ",
     kExitUsage},
    {"monitor", RunMonitor,
     "monitor --stations LIST [--interval MS] [--csv FILE] [LINE OPTIONS]   live values"},
    {"listen", RunListen,
     "listen [--csv FILE] [--count N] [--raw] [--port COMn|DEVICE]   another master's traffic,"
     " sending nothing"},
    {"line", RunLine,
     "line backup|verify|restore ... [LINE OPTIONS]   every drive of a line and its folder"},
    {"get", RunGet, "get --station N CODE... [LINE OPTIONS]   parameters as CODE=TEXT"},
    {"set", RunSet, "set --station N CODE=TEXT... [--yes] [LINE OPTIONS]   write parameters"},
    {"history", RunHistory,
     "history [--station N] [--code C] [--since TIME] [--port P] [--csv]   writes on record"},
    {"serve", RunServe,
     "serve [--listen [HOST:]PORT] [--allow-write] [--max-clients N] [LINE OPTIONS]"
     "   Modbus TCP to the line"},
    {"publish", RunPublish,
     "publish --broker mqtt[s]://HOST[:PORT] --topic PREFIX --line NAME --every SECONDS"
     " --stations LIST [--allow-set] ... [LINE OPTIONS]   the drives on an MQTT broker"},
    {"pdf", RunPdf, "pdf FILE OUT.pdf [--no-title] [--groups F,C] [--landscape]   printed list"},
};

int Usage()
{
    std::cerr << "usage: qx725ctl [--trace] COMMAND [ARGS]\n"
              << "  --trace  every frame on the line, and what it means, to stderr\n";
    for (const Command &command : kCommands)
        std::cerr << "  qx725ctl " << command.summary << "\n";
    return 2;
}

} // namespace

// Installs the interrupt handlers first, so that a Ctrl+C during any later step is noticed. The
// first word then picks the command, and its exit code is passed on unless an interruption or lost
// output replaces it.
int main(int argc, char **argv)
{
    InstallInterruptHandlers();
    SetJournalProgram("qx725ctl");
    CliArgs words(argv + 1, argv + argc);
    // Taken out before the command is looked up, so that words.front() is the command and not the
    // flag. The flag is therefore not among the arguments the command sees.
    SetTraceTraffic(TakeFlag(words, "--trace"));
    if (words.empty())
        return Usage();
    // words is not empty here, so begin() + 1 is valid; a command without arguments gets an empty
    // list.
    const CliArgs args(words.begin() + 1, words.end());
    for (const Command &command : kCommands) {
        if (words.front() != command.name)
            continue;
        // The interruption is tested before the output, so a stopped command returns
        // kExitInterrupted even when its output was lost as well.
        const int exitCode = command.run(args);
        // A stopped command did not do what it was asked, whatever it ended with.
        if (Interrupted()) {
            std::cerr << "qx725ctl: 已中断\n";
            return kExitInterrupted;
        }
        // A result that never reached its reader is no success: /dev/full, a full disk.
        if (!OutputWritten(std::cout, "standard output"))
            return std::max(exitCode, command.lostOutput);
        return exitCode;
    }
    // An unknown command gets the same help and code 2 as a call without any command.
    return Usage();
}
