#pragma once

#include <string>
#include <string_view>
#include <vector>

// RFC 4180 field: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(std::string_view text);
std::string CsvLine(const std::vector<std::string> &fields);

// Pads a UTF-8 text to a number of terminal columns; Chinese characters take two columns.
std::string PadToColumns(const std::string &text, std::size_t columns);

// A message made for a message box as one line for the terminal: line breaks become one blank.
std::string OneLine(const std::string &text);

// Reads the value that follows an option ("--model 3"); false when it is missing.
bool OptionValue(const std::vector<std::string> &args, std::size_t &i, std::string &value);
