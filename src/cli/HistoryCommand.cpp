// qx725ctl history: the journal's rows of parameter writes, as a table or as CSV for scripts.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "journal/Journal.h"
#include "journal/JournalOutcome.h"
#include "journal/JournalPlace.h"
#include "params/DriveModels.h"
#include "params/Gbk.h"
#include "params/ParamCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <regex>

namespace {

// The filter goes to the journal's query as it is, while csv only decides how the rows found are
// printed.
struct HistoryOptions
{
    JournalFilter filter;
    bool csv = false;
};

int Usage()
{
    std::cerr << "usage: qx725ctl history [--station N] [--code C] [--since TIME] [--port P]"
                 " [--csv]\n"
                 "       qx725ctl history undo ID --port P [--yes] [--force]\n"
                 "  TIME: UTC, 2026-12-31 or 2026-12-31T08:30[:00[.000]][Z]\n";
    return kExitUsage;
}

// The journal's times are UTC with a fixed form, compared as text: a leading part of that form
// is the only kind of time that compares right. A blank may stand for the T.
bool SinceValue(const CliArgs &args, std::size_t &i, std::string &since)
{
    const std::string &name = args[i];
    std::string value;
    if (!OptionValue(args, i, value))
        return ArgumentError(name, "needs a value: a UTC time such as 2026-12-31T08:30");
    // Built once, on first use. Each time part is nested in the one before it, so 2026-12-31T08
    // and 2026-12-31T08:30 match, but 2026-12 does not: the date must be whole.
    static const std::regex kLeadingPart(
        R"(\d{4}-\d{2}-\d{2}([T ]\d{2}(:\d{2}(:\d{2}(\.\d{1,3})?)?)?)?Z?)");
    if (!std::regex_match(value, kLeadingPart))
        return ArgumentError(name + " " + value, "takes a UTC time such as 2026-12-31T08:30");
    // A blank sorts before T. Left in, 2026-12-31 08:30 would compare lower than every journal
    // time of that day and let in the rows from before 08:30.
    std::replace(value.begin(), value.end(), ' ', 'T');
    since = value;
    return true;
}

// The code as the journal writes it ("F01"), whichever case it was typed in.
bool CodeValue(const CliArgs &args, std::size_t &i, std::string &code)
{
    const std::string &name = args[i];
    std::string value;
    if (!OptionValue(args, i, value))
        return ArgumentError(name, "needs a value: a parameter code such as F01");
    const int id = IdOfCode(value);
    // An unknown code is an error here. Passed on to the query, it would look like a known
    // parameter that nobody has written.
    if (id < 0)
        return ArgumentError(name + " " + value, "takes a parameter code such as F01");
    code = CodeText(id);
    return true;
}

bool ParseOptions(const CliArgs &args, HistoryOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &name = args[i];
        std::string value;
        if (name == "--csv") {
            options.csv = true;
        } else if (name == "--station") {
            int station = 0;
            if (!NumberValue(args, i, 1, 254, "a station, 1..254", station))
                return false;
            options.filter.station = station;
        } else if (name == "--code") {
            if (!CodeValue(args, i, options.filter.code))
                return false;
        } else if (name == "--since") {
            if (!SinceValue(args, i, options.filter.since))
                return false;
        } else if (name == "--port") {
            if (!OptionValue(args, i, value) || value.empty())
                return ArgumentError(name, "needs a value: the port as it was given");
            options.filter.port = value;
        } else {
            // Stray words end here as well as unknown options. The word undo never does when it
            // comes first, since RunHistory has already split it off.
            return ArgumentError(name, "is not an option of history");
        }
    }
    return true;
}

// The order must match the header line in RunHistory, column for column. Values go out as the
// journal has them: the model as its number and the outcome in the journal's own words.
std::vector<std::string> CsvFields(const JournalRow &row)
{
    return {std::to_string(row.id),
            row.time,
            row.user,
            row.program,
            row.port,
            std::to_string(row.station),
            std::to_string(row.model),
            row.code,
            row.before,
            row.after,
            row.outcome};
}

// The outcome in the words of the table; the journal's own words stay for CSV and queries.
std::string OutcomeText(const std::string &outcome)
{
    if (outcome == kOutcomePending)
        return "未完成";
    if (outcome == kOutcomeConfirmed)
        return "已确认";
    // The prefix is cut off and the rest kept, so the reason stays readable after the translated
    // word.
    if (outcome.starts_with(kFailedPrefix))
        return "失败: " + outcome.substr(kFailedPrefix.size());
    if (outcome.starts_with(kReadBackPrefix))
        return "读回 " + outcome.substr(kReadBackPrefix.size());
    // An outcome of no known form is shown as it stands, so the row still tells what was recorded.
    return outcome;
}

std::vector<std::string> TableFields(const JournalRow &row)
{
    // ModelName is asked only for codes from 0 to kMaxModelCode; a row with another model, such as
    // -1, shows the bare number.
    const bool known = row.model >= 0 && row.model <= kMaxModelCode;
    std::vector<std::string> fields = {std::to_string(row.id),
                                       row.time,
                                       row.user,
                                       row.program,
                                       row.port,
                                       std::to_string(row.station),
                                       known ? ModelName(row.model) : std::to_string(row.model),
                                       row.code,
                                       row.before,
                                       row.after,
                                       OutcomeText(row.outcome)};
    // Names and values came from other programs and users: none may drive the terminal.
    for (std::string &field : fields)
        field = TerminalText(field);
    return fields;
}

// The width on a terminal, taken from the GBK length: a Chinese character has two bytes there and
// fills two columns, so 编号 counts 4 although it has 6 bytes in UTF-8. Where there is no GBK
// length, the byte count is used, which errs on the wide side.
std::size_t Columns(const std::string &text)
{
    const auto gbk = GbkLength(text);
    return gbk ? *gbk : text.size();
}

void PrintTable(const std::vector<JournalRow> &rows)
{
    // The headings are a line like the others, so they are measured with the rows, and with no
    // rows they are printed alone.
    std::vector<std::vector<std::string>> lines = {
        {"编号", "时间", "用户", "程序", "端口", "站号", "机型", "参数", "原值", "新值", "结果"}};
    for (const JournalRow &row : rows)
        lines.push_back(TableFields(row));
    // Sized by the headings: TableFields must not return more fields than there are headings, or
    // the loops below would index past the end.
    std::vector<std::size_t> widths(lines.front().size(), 0);
    for (const auto &line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], Columns(line[i]));
    }
    for (const auto &line : lines) {
        std::string text;
        // Two blanks separate the columns: a column whose widest text takes 5 columns is padded to
        // 7.
        for (std::size_t i = 0; i < line.size(); ++i)
            text += PadToColumns(line[i], widths[i] + 2);
        // The last column was padded too; its blanks are dropped so that lines do not wrap on a
        // narrow terminal for nothing.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        std::cout << text << "\n";
    }
}

} // namespace

int RunHistory(const CliArgs &args)
{
    // Tested before any option is read, and only as the first argument. The rest goes on without
    // the word undo.
    if (!args.empty() && args.front() == "undo")
        return RunHistoryUndo(CliArgs(args.begin() + 1, args.end()));
    HistoryOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::string path = JournalPath();
    std::vector<JournalRow> rows;
    // Reading makes nothing: where no program has written yet, there is no row to list.
    std::error_code missing;
    // This overload reports trouble through the error code instead of throwing. A path that cannot
    // be examined counts as no journal, and the headings are printed alone with kExitOk.
    if (std::filesystem::exists(path, missing)) {
        CJournal journal;
        // The query runs only if the journal opened; whichever of the two failed, Error() has the
        // reason.
        if (!journal.Open(path) || !journal.Query(options.filter, rows)) {
            std::cerr << "qx725ctl: " << OneLine(journal.Error()) << "\n";
            return kExitUsage;
        }
    }
    if (!options.csv) {
        PrintTable(rows);
        return kExitOk;
    }
    std::cout << CsvLine({"id", "time", "user", "program", "port", "station", "model", "code",
                          "before", "after", "outcome"});
    for (const JournalRow &row : rows)
        std::cout << CsvLine(CsvFields(row));
    return kExitOk;
}
