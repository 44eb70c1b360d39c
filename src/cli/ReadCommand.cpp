// qx725ctl read: one parameter file per station, read from the drives as the read command
// reads them into a new document.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/OutputFile.h"

#include "comm/DriveReader.h"
#include "document/KestrinDoc.h"

#include <iostream>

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
              << "  -o - puts the file of one station on standard output\n";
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
        if (args[i] == "-o" && OptionValue(args, i, value) && !value.empty())
            options.output = value;
        else if (args[i] == "--freq" && OptionValue(args, i, value)
                 && (value == "50" || value == "60"))
            options.freq = std::stoi(value);
        else
            return false;
    }
    return !options.output.empty();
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

// The new document a read makes, saved; false after saying why.
bool SaveDriveValues(AppState &state, int model, const std::string &path)
{
    state.CurrentModel = model;
    state.Seed.CompareMode = 0;
    state.Seed.LoadFromDrive = true;
    CKestrinDoc doc(state);
    doc.OnNewDocument();
    return SaveDocumentOutput(doc, path);
}

} // namespace

int RunRead(const CliArgs &args)
{
    ReadOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::vector<int> stations = StationsOf(options.line.stations);
    if (stations.empty()
        || (stations.size() > 1 && options.output.find(kStationField) == std::string::npos))
        return Usage();

    CliLine line(options.line);
    AppState &state = line.State();
    if (options.freq != 0)
        state.Settings.Freq50HzFlag = options.freq == 50;
    if (!line.Open())
        return kExitDriveOrLine;
    state.Seed.ReadGroupF = options.line.groups.F;
    state.Seed.ReadGroupC = options.line.groups.C;
    CDriveReader reader(line.Protocol(), line.UserPrompts(), state);
    int exitCode = kExitOk;
    for (int station : stations) {
        if (!reader.ReadDriveParameters(station, state.Seed.ReadGroupF, state.Seed.ReadGroupC)) {
            std::cerr << "station " << station << ": not read\n";
            exitCode = kExitDriveOrLine;
            if (!options.line.continueOnError)
                break;
            continue;
        }
        const std::string path = FileFor(options.output, station);
        if (!SaveDriveValues(state, reader.LastReadModel(), path))
            return kExitUsage;
        // With the file on standard output the report must not go into it.
        (IsStandardOutput(path) ? std::cerr : std::cout)
            << "station " << station << " -> " << path << "\n";
    }
    return exitCode;
}
