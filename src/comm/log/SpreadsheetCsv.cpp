/*
 * Turns text fields into CSV cells and lines. SpreadsheetCsvLine passes each field through
 * SpreadsheetCsvField, which settles the apostrophe first and the quotes second, and no state is
 * kept between calls.
 */
#include "comm/log/SpreadsheetCsv.h"

namespace {

bool IsPlainNumber(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A sign or a point alone is no number, so "-" still counts as a formula start.
    return digits;
}

bool StartsLikeAFormula(std::string_view text)
{
    if (text.empty() || IsPlainNumber(text))
        return false;
    const char first = text.front();
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t'
           || first == '\r';
}

} // namespace

std::string SpreadsheetCsvField(std::string_view text)
{
    std::string cell = StartsLikeAFormula(text) ? "'" : "";
    cell += text;
    // The cell goes out bare only without an apostrophe and without a comma, quote, CR or LF: -5
    // stays -5, while -A1 becomes "'-A1" with its quotes.
    if (cell.find_first_of(",\"\r\n") == std::string::npos && cell == text)
        return cell;
    // Quoted also when the apostrophe was added, so the cell reads as the text it is.
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string SpreadsheetCsvLine(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += SpreadsheetCsvField(fields[i]);
    }
    return line + "\r\n";
}
