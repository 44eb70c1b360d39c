// qx725ctl read: one parameter file per station, read from the drives as the read command
// reads them into a new document, or into the parameter file that is already there.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/OutputCheck.h"
#include "cli/OutputFile.h"

#include "comm/job/DriveReader.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"

#include <filesystem>
#include <iostream>
#include <utility>

namespace {

constexpr const char *kStationField = "{station}";

struct ReadOptions
{
    LineOptions line;
    std::string output;
    int freq = 0; // 50, 60, or 0: the desktop program's setting
};

int Usage()
{
    std::cerr << "usage: qx725ctl read -o FILE.qx7 [--groups F|C|F,C] [--freq 50|60]\n"
              << "        [--on-error continue|abort] " << LineOptionsUsage() << "\n"
              << "  several stations need {station} in FILE; stations default: 1;\n"
              << "  -o - puts the file of one station on standard output;\n"
              << "  with one group, an existing FILE keeps its other group\n";
    return kExitUsage;
}

bool ParseOptions(const CliArgs &args, ReadOptions &options)
{
    options.line.stations = "1";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRead read = ReadLineOption(args, i, options.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::Taken)
            continue;
        std::string value;
        if (args[i] == "-o") {
            if (!OptionValue(args, i, value) || value.empty())
                return ArgumentError("-o", "needs the file to write (FILE.qx7)");
            options.output = value;
        } else if (args[i] == "--freq") {
            if (!ChoiceValue(args, i, {"50", "60"}, value))
                return false;
            options.freq = std::stoi(value);
        } else {
            return ArgumentError(args[i], "is not an option of read");
        }
    }
    if (options.output.empty())
        return ArgumentError("-o FILE.qx7", "is missing: read needs the file to write");
    if (StationsOf(options.line.stations).size() > 1
        && options.output.find(kStationField) == std::string::npos)
        return ArgumentError("-o " + options.output,
                             "several stations need {station} in the file name");
    return true;
}

std::string FileFor(const std::string &pattern, int station)
{
    std::string path = pattern;
    const std::string number = std::to_string(station);
    for (auto at = path.find(kStationField); at != std::string::npos;
         at = path.find(kStationField, at + number.size()))
        path.replace(at, std::char_traits<char>::length(kStationField), number);
    return path;
}

bool ReadsOneGroup(const ParamGroups &groups)
{
    return groups.F != groups.C;
}

// A read of one group into a file that is there keeps the file's other group, so the file must
// be a parameter file. Why `doc` cannot take the read, or empty.
std::string KeptFileProblem(CKestrinDoc &doc, const std::string &path)
{
    const FileMessage opened = doc.OnOpenDocument(path);
    if (!opened.Ok())
        return OneLine(opened.FullText());
    if (doc.CompareMode != 0)
        return "a compare file, whose other group cannot be kept";
    return {};
}

// Every file the read will write can be written, and the files one group is read into can be
// read, before the port is opened; false after saying which cannot.
bool OutputsUsable(const ReadOptions &options, const std::vector<int> &stations)
{
    for (int station : stations) {
        const std::string path = FileFor(options.output, station);
        std::string problem = OutputProblem(path);
        if (problem.empty() && ReadsOneGroup(options.line.groups) && path != "-"
            && std::filesystem::exists(path)) {
            AppState scratch;
            CKestrinDoc doc(scratch);
            problem = KeptFileProblem(doc, path);
        }
        if (!problem.empty()) {
            std::cerr << TerminalText(path) << ": " << problem << "\n";
            return false;
        }
    }
    return true;
}

std::string ModelText(int model)
{
    return std::to_string(model) + " (" + ModelName(model) + ")";
}

// The group just read replaces the file's own; its other group, station titles and print title
// stay. False after saying why not.
bool SaveIntoKeptFile(const ValuesRead &read, const ReadOptions &options, int model,
                      const std::string &path)
{
    AppState fileState;
    CKestrinDoc doc(fileState);
    std::string problem = KeptFileProblem(doc, path);
    if (problem.empty() && doc.Model != model)
        problem = "holds model " + ModelText(doc.Model) + ", the drive is model " + ModelText(model)
                  + ": its other group cannot be kept";
    if (!problem.empty()) {
        std::cerr << path << ": " << problem << "\n";
        return false;
    }
    for (int row = 0; row < kParamRows; ++row) {
        if (row < kBasicRows ? read.groupF : read.groupC)
            doc.Values[row] = read.values[row];
    }
    if (options.freq != 0)
        doc.Freq50Hz = options.freq == 50;
    return SaveDocumentOutput(doc, path);
}

// The new document a read makes, saved; false after saying why.
bool SaveDriveValues(AppState &state, const ValuesRead &read, int model, const std::string &path)
{
    state.CurrentModel = model;
    read.SeedInto(state.Seed, true);
    CKestrinDoc doc(state);
    doc.OnNewDocument();
    return SaveDocumentOutput(doc, path);
}

std::string GroupsText(const ParamGroups &groups)
{
    return std::string(groups.F ? "F00..F54" : "") + (groups.F && groups.C ? ", " : "")
           + (groups.C ? "C00..C55" : "");
}

} // namespace

int RunRead(const CliArgs &args)
{
    ReadOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::vector<int> stations = StationsOf(options.line.stations);
    if (!OutputsUsable(options, stations))
        return kExitUsage;

    CliLine line(options.line);
    AppState &state = line.State();
    if (options.freq != 0)
        state.Settings.Freq50HzFlag = options.freq == 50;
    if (!line.Open())
        return kExitDriveOrLine;
    const ParamGroups groups = options.line.groups;
    ValuesRead read;
    read.groupF = groups.F;
    read.groupC = groups.C;
    const int steps = (groups.F ? kBasicRows : 0) + (groups.C ? kParamRows - kBasicRows : 0);
    CDriveReader reader(line.Protocol(), line.UserPrompts(), state);
    bool defaultsNoted = false;
    int exitCode = kExitOk;
    for (int station : stations) {
        if (!options.line.quiet && ProgressOnStderr() == ProgressLines::None)
            std::cerr << "station " << station << ": reading " << GroupsText(groups) << "\n";
        line.Console().SetProgressLabel("station " + std::to_string(station), steps);
        bool ok = false;
        line.Run(
            [&] { ok = reader.ReadDriveParameters(station, groups.F, groups.C, read.values); });
        if (!ok) {
            std::cerr << "station " << station << ": not read\n";
            exitCode = kExitDriveOrLine;
            if (!options.line.continueOnError)
                break;
            continue;
        }
        const std::string path = FileFor(options.output, station);
        const bool keep = ReadsOneGroup(groups) && path != "-" && std::filesystem::exists(path);
        if (keep ? !SaveIntoKeptFile(read, options, reader.LastReadModel(), path)
                 : !SaveDriveValues(state, read, reader.LastReadModel(), path))
            return kExitUsage;
        // With the file on standard output the report must not go into it.
        (IsStandardOutput(path) ? std::cerr : std::cout)
            << "station " << station << " -> " << path << "\n";
        if (!keep && ReadsOneGroup(groups) && !std::exchange(defaultsNoted, true))
            std::cerr << "note: only group " << (groups.F ? 'F' : 'C') << " was read: group "
                      << (groups.F ? 'C' : 'F')
                      << " of a new file holds the model's factory defaults, not the drive's "
                         "values\n";
    }
    return exitCode;
}
