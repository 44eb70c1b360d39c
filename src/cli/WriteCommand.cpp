// qx725ctl write: a parameter file to drives, as the write command writes it, without asking:
// after a failed station --on-error decides whether the next one is written. Values outside
// their range stop the write before the first frame unless --skip-out-of-range leaves them out.
// --only-differences reads each drive first and writes only the values it does not hold yet.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/job/WriteSequence.h"
#include "document/KestrinDoc.h"

#include <iostream>

namespace {

// file stays empty until an argument names it; ParseOptions relies on that to notice a missing
// file.
struct WriteOptions
{
    LineOptions line;
    std::string file;
    bool skipOutOfRange = false;
    bool onlyDifferences = false;
};

int Usage()
{
    std::cerr << "usage: qx725ctl write FILE.qx7 [--groups F|C|F,C] [--on-error continue|abort]\n"
              << "        [--skip-out-of-range] [--only-differences]\n"
              << "        " << LineOptionsUsage() << "\n"
              << "  stations default: 1\n";
    return kExitUsage;
}

bool ParseOptions(const CliArgs &args, WriteOptions &options)
{
    // Set before the loop so that stations given among the arguments replace it; set afterwards it
    // would overwrite them.
    options.line.stations = "1";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The line options are tried first, then the two flags of write, and whatever is left goes
        // to TakeFileArgument as the file name.
        const OptionRead read = ReadLineOption(args, i, options.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::Taken)
            continue;
        if (args[i] == "--skip-out-of-range") {
            options.skipOutOfRange = true;
            continue;
        }
        if (args[i] == "--only-differences") {
            options.onlyDifferences = true;
            continue;
        }
        if (!TakeFileArgument(args[i], "write", options.file))
            return false;
    }
    if (options.file.empty())
        return ArgumentError("FILE.qx7", "is missing: write needs the parameter file to write");
    return true;
}

} // namespace

// The file is read and checked before the line is opened, so a bad file or a compare file ends the
// command without touching the port.
int RunWrite(const CliArgs &args)
{
    WriteOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::vector<int> stations = StationsOf(options.line.stations);

    CliLine line(options.line);
    // The document and the write sequence below both work on the state held by line, so line has
    // to be declared before them and outlive them.
    CKestrinDoc doc(line.State());
    const FileMessage opened = doc.OnOpenDocument(options.file);
    if (!opened.Ok()) {
        std::cerr << TerminalText(options.file) << ": " << OneLine(opened.FullText()) << "\n";
        return kExitUsage;
    }
    if (doc.CompareMode != 0) {
        std::cerr << options.file << ": a compare file holds no parameter set to write\n";
        return kExitUsage;
    }
    if (!line.Open())
        return kExitDriveOrLine;
    CWriteSequence write(line.Protocol(), line.UserPrompts(), line.State());
    write.OutOfRange = options.skipOutOfRange ? OutOfRangeRule::Skip : OutOfRangeRule::Refuse;
    write.OnlyDifferences = options.onlyDifferences;
    WriteOutcome outcome;
    // The job fills outcome through the reference it captured; it is read only after Run has
    // returned.
    line.Run([&] { outcome = write.WriteStations(doc.Values, stations, options.line.groups); });
    // The same list serves both rules: under Skip it names the values left out, under Refuse the
    // values that stopped the write.
    if (!outcome.OutOfRange.empty()) {
        std::cerr << (options.skipOutOfRange ? "skipped, out of range:\n"
                                             : "values out of range (--skip-out-of-range "
                                               "writes the others):\n")
                  << outcome.OutOfRange;
    }
    if (options.onlyDifferences) {
        std::cout << outcome.ParametersSent << " parameter(s) differed and were sent, "
                  << outcome.ParametersUnchanged << " already held the file's value\n";
    }
    // Counts only stations written completely, so one failure among three stations gives at most
    // "2 of 3".
    std::cout << "written in full to " << outcome.StationsWritten << " of " << stations.size()
              << " station(s)\n";
    // Tested before Failed, so refused values end with the usage code even if the outcome is
    // marked as failed too.
    if (outcome.ValuesRefused)
        return kExitUsage;
    return outcome.Failed ? kExitDriveOrLine : kExitOk;
}
