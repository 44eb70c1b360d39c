#pragma once

#include <string>
#include <string_view>
#include <vector>

// CSV for spreadsheets: UTF-8 with a byte-order mark, so that a spreadsheet shows the Chinese
// names instead of guessing a code page; CR LF line ends; RFC 4180 quoting. A spreadsheet runs
// a cell that starts with "=", "+", "-" or "@" (or a tab or CR before them) as a formula, so
// such a text gets a leading apostrophe and stays text. A plain number such as -5 or 12.50 is
// left alone: it cannot run as a formula and should stay a number.

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string SpreadsheetCsvField(std::string_view text);
// The fields joined by commas, with CR LF.
std::string SpreadsheetCsvLine(const std::vector<std::string> &fields);
