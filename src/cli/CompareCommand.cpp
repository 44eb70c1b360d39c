// qx725ctl compare: the three compares of the desktop program, file with file, files with the
// factory defaults and a drive with the factory defaults. Lists the rows that differ; the exit
// code says whether any did, as diff's does.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/OutputCheck.h"
#include "cli/OutputFile.h"

#include "comm/job/DriveReader.h"
#include "comm/job/StationList.h"
#include "compare/CompareSeed.h"
#include "compare/FileDifferences.h"
#include "document/KestrinDoc.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdlib>
#include <functional>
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
              << "  -o - puts the compare file on standard output and the rows on standard error\n"
              << "  exit code: 0 no row differs, 1 rows differ, 2 an error\n";
    return kExitError;
}

bool ParseKind(const std::string &arg, CompareOptions &options)
{
    if (options.kindChosen)
        return ArgumentError(arg, "goes with no other kind: choose --defaults or --drive");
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
        return NumberValue(args, i, 0, kMaxModelCode, kModelTaken, options.model);
    if (name == "--station")
        return NumberValue(args, i, kFirstStation, kLastStation, "a station, 1..254",
                           options.station);
    if (name == "--freq") {
        if (!ChoiceValue(args, i, {"50", "60"}, value))
            return false;
        options.freq = value == "50" ? 50 : 60;
        return true;
    }
    if (name == "-o") {
        if (!OptionValue(args, i, value) || value.empty())
            return ArgumentError(name, "needs the compare file to write (FILE.mqx)");
        options.output = value;
        return true;
    }
    return ArgumentError(name, "is not an option of compare");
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
        return ArgumentError(arg, "is not an option of compare, which reads one station: "
                                  "--drive --station N");
    const OptionRead read = ReadLineOption(args, i, options.line);
    if (read != OptionRead::NotMine) {
        options.lineOptionGiven = options.lineOptionGiven || (arg != "-q" && arg != "--quiet");
        return read == OptionRead::Taken;
    }
    return ParseOwnOption(args, i, options);
}

// What each kind needs and allows; false after saying what is missing or does not belong.
bool IsComplete(const CompareOptions &options)
{
    const std::size_t files = options.files.size();
    if (options.kind != CompareKind::Drive) {
        if (options.station != 0)
            return ArgumentError("--station", "goes only with --drive");
        if (options.lineOptionGiven)
            return ArgumentError("the line options (--port, --baud ...)", "go only with --drive");
    }
    switch (options.kind) {
    case CompareKind::Files:
        if (files != 2)
            return ArgumentError(std::to_string(files) + " file(s)",
                                 "compare takes two files A.qx7 B.qx7, or --defaults with one "
                                 "to three, or --drive");
        if ((options.model >= 0) != (options.freq != 0))
            return ArgumentError("--model and --freq", "go together");
        return true;
    case CompareKind::Defaults:
        if (files < 1 || files > kColumnCount)
            return ArgumentError(std::to_string(files) + " file(s)",
                                 "--defaults takes one to three files");
        if (options.model < 0 || options.freq == 0)
            return ArgumentError("--defaults", "needs --model 0..10 and --freq 50|60");
        return true;
    case CompareKind::Drive:
        if (files != 0)
            return ArgumentError(options.files.front(), "--drive reads the drive, not a file");
        if (options.station == 0 || options.freq == 0)
            return ArgumentError("--drive", "needs --station 1..254 and --freq 50|60");
        if (options.model >= 0)
            return ArgumentError("--model", "does not go with --drive: the drive's own is used");
        if (!options.output.empty() && !OutputProblem(options.output).empty())
            return ArgumentError("-o " + options.output, OutputProblem(options.output));
        return true;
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
            std::cerr << TerminalText(files[k]) << ": " << OneLine(message.FullText()) << "\n";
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
    ValueArray values{};
    bool read = false;
    line.Run([&] { read = reader.ReadDriveParameters(options.station, true, true, values); });
    if (!read) {
        std::cerr << "station " << options.station << ": not read\n";
        return false;
    }
    SeedDriveWithDefaults(state, {options.station, options.freq == 50}, reader.LastReadModel(),
                          reader.LastReadVersion(), values);
    return true;
}

void PrintLine(std::ostream &out, const std::vector<std::string> &cells)
{
    static const std::size_t widths[] = {5, 40, 10, 14, 14};
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += i + 1 < cells.size() ? PadToColumns(TerminalText(cells[i]), widths[i]) + " "
                                     : TerminalText(cells[i]);
    out << line << "\n";
}

// What the journal knows of the last write of a parameter, for a compare with a drive.
using RowNote = std::function<std::string(int id)>;

// The header and the rows the compare document lists: code, name, the default the values were
// compared with, the value of each shown column and, with a drive, the last write on record.
int PrintDifferences(std::ostream &out, const CKestrinDoc &doc, const RowNote &note)
{
    const ValueArray *columns[] = {&doc.Values, &doc.Values2, &doc.Values3};
    std::vector<std::string> header
        = {Text(TextId::CodeColumn), Text(TextId::DescriptionColumn), Text(TextId::DefaultColumn)};
    for (int column = 0; column < kColumnCount; ++column) {
        if (doc.ColumnShown[column])
            header.push_back(doc.ColumnTitle[column]);
    }
    if (note)
        header.emplace_back("修改记录");
    int listed = 0;
    for (int row = 0; row < kParamRows; ++row) {
        if (!doc.RowFlags[row])
            continue;
        if (listed++ == 0)
            PrintLine(out, header);
        const int id = IdOfIndex(row);
        // The default as the grid shows it: the catalogue's text ("x.x" where no factory table
        // holds the value).
        std::vector<std::string> cells = {CodeText(id), NameText(id), DefaultText(id, doc.Model)};
        for (int column = 0; column < kColumnCount; ++column) {
            if (doc.ColumnShown[column])
                cells.push_back(FormatValue(Flags(id), (*columns[column])[row]));
        }
        if (note)
            cells.push_back(OneLine(note(id)));
        PrintLine(out, cells);
    }
    return listed;
}

int Finish(AppState &state, const std::string &output, const RowNote &note = {})
{
    CKestrinDoc doc(state);
    doc.OnNewDocument();
    // With the compare file on standard output the list goes to standard error.
    std::ostream &list = IsStandardOutput(output) ? std::cerr : std::cout;
    const int listed = PrintDifferences(list, doc, note);
    if (listed == 0)
        list << "no row differs\n";
    if (!output.empty() && !SaveDocumentOutput(doc, output))
        return kExitError;
    return listed == 0 ? kExitSame : kExitDiffers;
}

} // namespace

int RunCompare(const CliArgs &args)
{
    CompareOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    if (!options.output.empty() && !CheckOutput(options.output, options.files))
        return kExitError;
    if (options.kind == CompareKind::Drive) {
        CliLine line(options.line);
        if (!SeedFromDrive(options, line))
            return kExitError;
        // The port as the writes name it in the journal: as the line was opened.
        std::string port;
        line.Run([&] { port = line.Protocol().PortName(); });
        ChangeNotes notes(JournalPath());
        return Finish(line.State(), options.output,
                      [&](int id) { return notes.Note(port, options.station, CodeText(id)); });
    }
    AppState state;
    if (!SeedFromFiles(options, state))
        return kExitError;
    return Finish(state, options.output);
}
