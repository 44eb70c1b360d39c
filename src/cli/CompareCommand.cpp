// qx725ctl compare: the three compares of the desktop program, file with file, files with the
// factory defaults and a drive with the factory defaults. Lists the rows that differ; the exit
// code says whether any did, as diff's does.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/DriveReader.h"
#include "comm/StationList.h"
#include "compare/CompareSeed.h"
#include "compare/FileDifferences.h"
#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr int kExitSame = 0;
constexpr int kExitDiffers = 1;
constexpr int kExitError = 2;

enum class CompareKind { Files, Defaults, Drive };

struct CompareOptions
{
    CompareKind kind = CompareKind::Files;
    bool kindChosen = false;
    std::vector<std::string> files;
    int model = -1;  // -1: not given
    int freq = 0;    // 50, 60, or 0: not given
    int station = 0; // 0: not given
    std::string output;
    LineOptions line;
    bool lineOptionGiven = false;
};

int Usage()
{
    std::cerr << "usage: qx725ctl compare A.qx7 B.qx7 [--model N --freq 50|60] [-o FILE.mqx]\n"
              << "       qx725ctl compare --defaults --model 0..10 --freq 50|60 A.qx7 [B.qx7 "
                 "[C.qx7]]\n"
              << "        [-o FILE.mqx]\n"
              << "       qx725ctl compare --drive --station 1..254 --freq 50|60 [-o FILE.mqx]\n"
              << "        [--port COMn|DEVICE] [--baud 4800|9600|19200|38400] [--data 7|8]\n"
              << "        [--parity none|odd|even] [--stop 1|2] [-q]\n"
              << "  exit code: 0 no row differs, 1 rows differ, 2 an error\n";
    return kExitError;
}

bool ParseNumber(const std::string &text, int low, int high, int &number)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || value < low || value > high)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool ParseKind(const std::string &arg, CompareOptions &options)
{
    if (options.kindChosen)
        return false;
    options.kindChosen = true;
    options.kind = arg == "--drive" ? CompareKind::Drive : CompareKind::Defaults;
    return true;
}

// One option and its value that is not a line option; false when it is none or is bad.
bool ParseOwnOption(const CliArgs &args, std::size_t &i, CompareOptions &options)
{
    const std::string &name = args[i];
    if (name == "--defaults" || name == "--drive")
        return ParseKind(name, options);
    std::string value;
    if (name == "--model")
        return OptionValue(args, i, value) && ParseNumber(value, 0, kMaxModelCode, options.model);
    if (name == "--station")
        return OptionValue(args, i, value)
               && ParseNumber(value, kFirstStation, kLastStation, options.station);
    if (name == "--freq") {
        if (!OptionValue(args, i, value) || (value != "50" && value != "60"))
            return false;
        options.freq = value == "50" ? 50 : 60;
        return true;
    }
    if (name == "-o") {
        if (!OptionValue(args, i, value) || value.empty())
            return false;
        options.output = value;
        return true;
    }
    return false;
}

// A compare covers one station and every parameter, so the list and group options of the other
// drive commands have no meaning here.
bool IsTransferOption(const std::string &arg)
{
    return arg == "--stations" || arg == "--groups" || arg == "--on-error";
}

bool ParseArgument(const CliArgs &args, std::size_t &i, CompareOptions &options)
{
    const std::string &arg = args[i];
    if (arg.empty() || arg[0] != '-') {
        options.files.push_back(arg);
        return true;
    }
    if (IsTransferOption(arg))
        return false;
    const OptionRead read = ReadLineOption(args, i, options.line);
    if (read != OptionRead::NotMine) {
        options.lineOptionGiven = options.lineOptionGiven || (arg != "-q" && arg != "--quiet");
        return read == OptionRead::Taken;
    }
    return ParseOwnOption(args, i, options);
}

// What each kind needs and allows.
bool IsComplete(const CompareOptions &options)
{
    const std::size_t files = options.files.size();
    const bool modelAndFreq = options.model >= 0 && options.freq != 0;
    switch (options.kind) {
    case CompareKind::Files:
        return files == 2 && options.station == 0 && !options.lineOptionGiven
               && (options.model >= 0) == (options.freq != 0);
    case CompareKind::Defaults:
        return files >= 1 && files <= kColumnCount && modelAndFreq && options.station == 0
               && !options.lineOptionGiven;
    case CompareKind::Drive:
        return files == 0 && options.station != 0 && options.freq != 0 && options.model < 0;
    }
    return false;
}

bool ParseOptions(const CliArgs &args, CompareOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ParseArgument(args, i, options))
            return false;
    }
    return IsComplete(options);
}

bool LoadSlots(const std::vector<std::string> &files, std::array<CompareSlot, kColumnCount> &slots)
{
    for (std::size_t k = 0; k < files.size(); ++k) {
        const FileMessage message = slots[k].Load(files[k]);
        if (!message.Ok()) {
            std::cerr << files[k] << ": " << OneLine(message.MessageText()) << "\n";
            return false;
        }
    }
    return true;
}

bool SeedFromFiles(const CompareOptions &options, AppState &state)
{
    std::array<CompareSlot, kColumnCount> slots;
    if (!LoadSlots(options.files, slots))
        return false;
    const DefaultsChoice choice{options.model < 0 ? 0 : options.model, options.freq != 60};
    if (options.kind == CompareKind::Defaults) {
        SeedFilesWithDefaults(state, choice, slots);
        return true;
    }
    // The model and frequency only decide the default column shown and stored.
    state.CurrentModel = choice.Model;
    state.Settings.Freq50HzFlag = choice.Freq50Hz;
    SeedFileWithFile(state.Seed, slots[0], slots[1], FilesDiffer(slots[0], slots[1]));
    return true;
}

bool SeedFromDrive(const CompareOptions &options, CliLine &line)
{
    if (!line.Open())
        return false;
    AppState &state = line.State();
    CDriveReader reader(line.Protocol(), line.UserPrompts(), state);
    if (!reader.ReadDriveParameters(options.station, true, true)) {
        std::cerr << "station " << options.station << ": not read\n";
        return false;
    }
    SeedDriveWithDefaults(state, {options.station, options.freq == 50}, reader.LastReadModel(),
                          reader.LastReadVersion());
    return true;
}

void PrintLine(const std::vector<std::string> &cells)
{
    static const std::size_t widths[] = {5, 40, 10, 14, 14};
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += i + 1 < cells.size() ? PadToColumns(cells[i], widths[i]) + " " : cells[i];
    std::cout << line << "\n";
}

// The header and the rows the compare document lists: code, name, the default the values were
// compared with, and the value of each shown column.
int PrintDifferences(const CKestrinDoc &doc)
{
    const ValueArray *columns[] = {&doc.Values, &doc.Values2, &doc.Values3};
    std::vector<std::string> header
        = {Text(TextId::CodeColumn), Text(TextId::DescriptionColumn), Text(TextId::DefaultColumn)};
    for (int column = 0; column < kColumnCount; ++column) {
        if (doc.ColumnShown[column])
            header.push_back(doc.ColumnTitle[column]);
    }
    int listed = 0;
    for (int row = 0; row < kParamRows; ++row) {
        if (!doc.RowFlags[row])
            continue;
        if (listed++ == 0)
            PrintLine(header);
        const int id = IdOfIndex(row);
        std::vector<std::string> cells
            = {CodeText(id), NameText(id), FormatValue(Flags(id), doc.Defaults[row])};
        for (int column = 0; column < kColumnCount; ++column) {
            if (doc.ColumnShown[column])
                cells.push_back(FormatValue(Flags(id), (*columns[column])[row]));
        }
        PrintLine(cells);
    }
    return listed;
}

int Finish(AppState &state, const std::string &output)
{
    CKestrinDoc doc(state);
    doc.OnNewDocument();
    const int listed = PrintDifferences(doc);
    if (!output.empty()) {
        const SaveResult saved = doc.SaveTo(output);
        if (!saved.Ok) {
            std::cerr << saved.Error << "\n";
            return kExitError;
        }
    }
    return listed == 0 ? kExitSame : kExitDiffers;
}

} // namespace

int RunCompare(const CliArgs &args)
{
    CompareOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    if (options.kind == CompareKind::Drive) {
        CliLine line(options.line);
        if (!SeedFromDrive(options, line))
            return kExitError;
        return Finish(line.State(), options.output);
    }
    AppState state;
    if (!SeedFromFiles(options, state))
        return kExitError;
    return Finish(state, options.output);
}
