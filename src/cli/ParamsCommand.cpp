// qx725ctl params: the parameter catalogue as a table or as CSV for scripts.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdio>
#include <iostream>

namespace {

// Gives the word for the format column that both the table and the CSV print. The switch has no
// default, and the return after it answers for a value outside the four cases.
const char *FormatName(std::uint8_t flags)
{
    switch (FormatOf(flags)) {
    case ValueFormat::Plain:
        return "plain";
    case ValueFormat::ThreeDigits:
        return "digits3";
    case ValueFormat::OneDecimal:
        return "decimal1";
    case ValueFormat::TwoDecimals:
        return "decimal2";
    }
    return "plain";
}

struct ParamsOptions
{
    // With no options the command prints a table for model 0 at 50 Hz.
    int model = 0;
    bool freq50 = true;
    bool csv = false;
};

bool ParseOptions(const CliArgs &args, ParamsOptions &options)
{
    // The value helpers get i itself and move it onto the value they take; otherwise the next pass
    // would refuse that value as an unknown option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        const std::string &name = args[i];
        if (name == "--csv") {
            options.csv = true;
        } else if (name == "--model") {
            if (!NumberValue(args, i, 0, kMaxModelCode, kModelTaken, options.model))
                return false;
        } else if (name == "--freq") {
            if (!ChoiceValue(args, i, {"50", "60"}, value))
                return false;
            options.freq50 = value == "50";
        } else {
            return ArgumentError(name, "is not an option of params");
        }
    }
    return true;
}

// The order of these eleven fields is a contract: the CSV header in RunParams names them in the
// same order, and PrintTable picks them by index. A field put in the middle shifts both.
std::vector<std::string> RowFields(int id, const ParamsOptions &options)
{
    const std::uint8_t flags = Flags(id);
    const int defaultRaw = DefaultValue(id, options.model, options.freq50);
    return {CodeText(id),
            std::to_string(id),
            NameText(id),
            RangeText(id),
            std::to_string(MinRaw(id)),
            std::to_string(MaxRaw(id)),
            std::to_string(Width(id)),
            FormatName(flags),
            IsReadOnly(id) ? "1" : "0",
            DefaultText(id, options.model),
            std::to_string(defaultRaw)};
}

void PrintTable(const ParamsOptions &options)
{
    std::cout << ModelName(options.model) << ", " << (options.freq50 ? "50 Hz" : "60 Hz") << "\n\n";
    // One width per printed column. The print lambda loops over the widths and indexes the fields
    // with the same counter, so the header and each row need at least nine entries.
    const std::size_t widths[] = {5, 52, 14, 6, 6, 3, 9, 3, 12};
    const std::vector<std::string> header = {Text(TextId::CodeColumn),
                                             Text(TextId::DescriptionColumn),
                                             Text(TextId::RangeColumn),
                                             "min",
                                             "max",
                                             "w",
                                             "format",
                                             "ro",
                                             Text(TextId::DefaultColumn)};
    auto print = [&widths](const std::vector<std::string> &fields) {
        std::string line;
        for (std::size_t i = 0; i < std::size(widths); ++i)
            line += PadToColumns(fields[i], widths[i]) + " ";
        // The last column is padded like the others, so its blanks are cut again: a default of
        // four characters in 12 columns, plus the separator, leaves nine to remove.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::cout << line << "\n";
    };
    print(header);
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        std::vector<std::string> f = RowFields(id, options);
        // Leaves out f[1], the numeric id, and f[10], the raw default, which only the CSV shows.
        print({f[0], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]});
    }
}

} // namespace

int RunParams(const CliArgs &args)
{
    ParamsOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: qx725ctl params [--model 0..10] [--freq 50|60] [--csv]\n";
        return 2;
    }
    if (!options.csv) {
        PrintTable(options);
        return 0;
    }
    // CsvLine brings its own line end, so none is added here or for the rows.
    std::cout << CsvLine({"code", "id", "name", "range", "min", "max", "width", "format",
                          "readonly", "default_text", "default_raw"});
    for (int row = 0; row < kParamRows; ++row)
        std::cout << CsvLine(RowFields(IdOfIndex(row), options));
    return 0;
}
