// qx725ctl show: what a parameter or compare file holds, as a table, as CSV or as JSON.
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "document/DocumentFile.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace {

enum class ShowFormat { Table, Csv, Json };

// path stays empty until a file argument has been taken, and ParseOptions reads an empty path as
// "no file given".
struct ShowOptions
{
    std::string path;
    ShowFormat format = ShowFormat::Table;
};

// Format flags and the file may come in either order, because an argument that is not a flag goes
// to TakeFileArgument. A second format flag is refused even when it repeats the first, so "--csv
// --csv" fails just as "--csv --json" does.
bool ParseOptions(const CliArgs &args, ShowOptions &options)
{
    bool formatChosen = false;
    for (const std::string &arg : args) {
        if (arg == "--csv" || arg == "--json") {
            if (formatChosen)
                return ArgumentError(arg, "goes with no other format: choose --csv or --json");
            formatChosen = true;
            options.format = arg == "--csv" ? ShowFormat::Csv : ShowFormat::Json;
        } else if (!TakeFileArgument(arg, "show", options.path)) {
            return false;
        }
    }
    if (options.path.empty())
        return ArgumentError("FILE", "is missing: show needs a parameter or compare file");
    return true;
}

// Mode 0 is a parameter file and every other mode a compare file. The table, the CSV and the JSON
// output all ask here, so they agree on which columns and sections a file has.
bool IsCompare(const DocumentFileData &data)
{
    return data.CompareMode != 0;
}

// The rows the view lists: every flagged parameter row, in row order.
std::vector<int> ShownRows(const DocumentFileData &data)
{
    std::vector<int> rows;
    for (int row = 0; row < kParamRows; ++row) {
        if (data.RowFlags[row])
            rows.push_back(row);
    }
    return rows;
}

// The three raw numbers of a row, whatever kind of file it comes from. A parameter file therefore
// has three entries in the JSON "values" too, although its table and CSV show only the first.
std::vector<int> RowValues(const DocumentFileData &data, int row)
{
    return {data.Values[row], data.Values2[row], data.Values3[row]};
}

// Formats the numbers of RowValues in the same order, so text i belongs to value i. The flags that
// steer the format belong to the parameter id, not to the row number, hence the detour through
// IdOfIndex.
std::vector<std::string> RowTexts(const DocumentFileData &data, int row)
{
    std::vector<std::string> texts;
    for (int raw : RowValues(data, row))
        texts.push_back(FormatValue(Flags(IdOfIndex(row)), raw));
    return texts;
}

// The value columns a row shows: the setting of a parameter file, the shown columns of a
// compare file (empty where a column is not shown, so the columns stay in place).
std::vector<std::string> ValueCells(const DocumentFileData &data, int row)
{
    // RowTexts gives three texts, so the loop below relies on kColumnCount being no more than 3.
    const std::vector<std::string> texts = RowTexts(data, row);
    if (!IsCompare(data))
        return {texts[0]};
    std::vector<std::string> cells;
    cells.reserve(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column)
        cells.push_back(data.ColumnShown[column] ? texts[column] : std::string());
    return cells;
}

// Four fixed cells, then one value cell for a parameter file or kColumnCount of them for a compare
// file. The headers in PrintCsv and PrintTable follow this order and must change together with it.
std::vector<std::string> RowCells(const DocumentFileData &data, int row)
{
    const int id = IdOfIndex(row);
    std::vector<std::string> cells
        = {std::to_string(row), CodeText(id), NameText(id), DefaultText(id, data.Model)};
    for (std::string &cell : ValueCells(data, row))
        cells.push_back(std::move(cell));
    return cells;
}

template<std::size_t N>
std::vector<std::string> AsVector(const std::array<std::string, N> &texts)
{
    return {texts.begin(), texts.end()};
}

using Json = nlohmann::ordered_json;

// Texts that are not UTF-8 are written with U+FFFD rather than refused.
std::string Dumped(const Json &value)
{
    return JsonControlsEscaped(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// {"key": value, "key": value} on one line: a row reads as one line of the output.
std::string OneLineObject(const Json &object)
{
    // Built by hand because a compact dump puts no space after the colons and commas.
    // {"index":3,"code":"A"} becomes {"index": 3, "code": "A"}; a nested list is still dumped
    // compactly, as [1,2,3].
    std::string text = "{";
    for (auto item = object.begin(); item != object.end(); ++item)
        text += (item == object.begin() ? "" : ", ") + Dumped(item.key()) + ": "
                + Dumped(item.value());
    return text + "}";
}

// The keys reach the output in the order written here, since ordered_json keeps the order of
// insertion.
Json RowJson(const DocumentFileData &data, int row)
{
    const int id = IdOfIndex(row);
    // A braced list of pairs that each start with a string becomes a JSON object. One entry with
    // another shape would turn the whole value into an array.
    return Json{{"index", row},
                {"code", CodeText(id)},
                {"name", NameText(id)},
                {"default_text", DefaultText(id, data.Model)},
                {"values", RowValues(data, row)},
                {"texts", RowTexts(data, row)}};
}

// The file's fields, one a line and each row on a line of its own, so that both scripts and
// people can read it.
void PrintJson(const DocumentFileData &data)
{
    // These fields are in every file's output. column_shown is copied into ints, so it prints as
    // numbers.
    Json fields{
        {"kind", IsCompare(data) ? kCompareKind : kParameterKind},
        {"compare_mode", data.CompareMode},
        {"model", data.Model},
        {"model_name", ModelName(data.Model)},
        {"freq50", data.Freq50Hz},
        {"column_shown", std::vector<int>(data.ColumnShown.begin(), data.ColumnShown.end())},
        {"column_titles", AsVector(data.ColumnTitle)}};
    std::string json = "{\n";
    // Each field can end in a comma because "rows" always follows.
    for (auto item = fields.begin(); item != fields.end(); ++item)
        json += "  " + Dumped(item.key()) + ": " + Dumped(item.value()) + ",\n";
    json += "  \"rows\": [";
    // The comma goes in front of each row but the first, so the last row has none after it.
    // Without rows the bracket closes on the same line, giving "rows": [].
    const std::vector<int> rows = ShownRows(data);
    for (std::size_t i = 0; i < rows.size(); ++i)
        json += std::string(i ? "," : "") + "\n    " + OneLineObject(RowJson(data, rows[i]));
    json += rows.empty() ? "],\n" : "\n  ],\n";
    if (!IsCompare(data))
        json += "  \"station_titles\": " + Dumped(AsVector(data.StationTitles)) + ",\n";
    // print_title is written for both kinds of file and comes last without a comma, so the
    // optional station_titles has to stay in front of it.
    json += "  \"print_title\": " + Dumped(AsVector(data.PrintTitleTexts)) + "\n}\n";
    std::cout << json;
}

void PrintCsv(const DocumentFileData &data)
{
    // The three value headings of a compare file must match the kColumnCount cells of each row. A
    // column that is not shown keeps its heading and gets empty cells, so the number of fields is
    // the same on every line.
    std::vector<std::string> header = {"index", "code", "name", "default_text"};
    if (IsCompare(data))
        header.insert(header.end(), {"value1", "value2", "value3"});
    else
        header.push_back("value");
    std::cout << CsvLine(header);
    for (int row : ShownRows(data))
        std::cout << CsvLine(RowCells(data, row));
}

// The last cell is not padded, so lines carry no trailing blanks and widths may be one entry
// shorter than cells. A parameter row has five cells and needs only the four fixed widths. Padding
// is applied to the TerminalText form, the text that is really printed.
void PrintLine(const std::vector<std::string> &cells, const std::vector<std::size_t> &widths)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i + 1 < cells.size() ? PadToColumns(TerminalText(cells[i]), widths[i]) + " "
                                      : TerminalText(cells[i]));
    std::cout << line << "\n";
}

void PrintSummary(const DocumentFileData &data)
{
    std::cout << "kind:         " << (IsCompare(data) ? kCompareKind : kParameterKind) << "\n"
              << "model:        " << ModelName(data.Model) << " (" << data.Model << ")\n"
              << "frequency:    " << (data.Freq50Hz ? "50 Hz" : "60 Hz") << "\n"
              << "compare mode: " << data.CompareMode << "\n";
    // Only a compare file has column titles to list; they are numbered from 1.
    if (!IsCompare(data))
        return;
    for (int column = 0; column < kColumnCount; ++column) {
        std::cout << "column " << column + 1 << ":     " << TerminalText(data.ColumnTitle[column])
                  << (data.ColumnShown[column] ? "" : " (not shown)") << "\n";
    }
}

// Prints the texts that are not empty, each beside its label, and drops the heading too when there
// are none. labels needs an entry for each of the N texts, since it is indexed without a check.
template<std::size_t N>
void PrintTexts(const char *heading, const std::array<std::string, N> &texts,
                const std::vector<std::string> &labels)
{
    bool any = false;
    for (const std::string &text : texts)
        any = any || !text.empty();
    if (!any)
        return;
    std::cout << "\n" << heading << ":\n";
    for (std::size_t i = 0; i < N; ++i) {
        if (!texts[i].empty())
            std::cout << "  " << PadToColumns(labels[i], 12) << TerminalText(texts[i]) << "\n";
    }
}

// Labels count from 1 while the titles are indexed from 0, so title 0 gets label "1".
std::vector<std::string> StationLabels()
{
    std::vector<std::string> labels;
    for (int station = 1; station <= kStationTitleCount; ++station)
        labels.push_back(std::to_string(station));
    return labels;
}

void PrintTable(const DocumentFileData &data)
{
    PrintSummary(data);
    std::cout << "\n";
    std::vector<std::string> header = {
        "", Text(TextId::CodeColumn), Text(TextId::DescriptionColumn), Text(TextId::DefaultColumn)};
    // Widths of the index, code, description and default columns. The setting column adds none
    // because PrintLine leaves the last cell unpadded.
    std::vector<std::size_t> widths = {4, 5, 52, 12};
    if (IsCompare(data)) {
        // Titles of columns that are not shown are added as well, to stay in line with the empty
        // cells ValueCells returns for them.
        for (const std::string &title : data.ColumnTitle) {
            header.push_back(title);
            widths.push_back(12);
        }
    } else {
        header.push_back(Text(TextId::SettingColumn));
    }
    PrintLine(header, widths);
    for (int row : ShownRows(data))
        PrintLine(RowCells(data, row), widths);
    if (!IsCompare(data))
        PrintTexts("station titles", data.StationTitles, StationLabels());
    PrintTexts(
        "print title", data.PrintTitleTexts,
        {"title", "company", "programmer", "version", "date", "remark 1", "remark 2", "remark 3"});
}

} // namespace

// Wrong arguments and an unreadable file both end with 2 and a message on stderr, before anything
// goes to standard output, so a redirected result is never half a document.
int RunShow(const CliArgs &args)
{
    ShowOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: qx725ctl show FILE [--csv|--json]\n";
        return 2;
    }
    const DocumentFileRead read = ReadDocumentFile(options.path);
    if (!read.Message.Ok()) {
        std::cerr << TerminalText(options.path) << ": " << OneLine(read.Message.FullText()) << "\n";
        return 2;
    }
    // read.Data is used only from here on, after the message was found to be Ok.
    switch (options.format) {
    case ShowFormat::Json:
        PrintJson(read.Data);
        break;
    case ShowFormat::Csv:
        PrintCsv(read.Data);
        break;
    case ShowFormat::Table:
        PrintTable(read.Data);
        break;
    }
    return 0;
}
