#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

// The lines of the commands that print a table as it grows (monitor, listen): aligned columns
// for the terminal, the local time of each line.

// "12:00:01.250", or with the date "2027-01-01 12:00:01.250".
std::string ClockTimeText(std::chrono::system_clock::time_point when, bool withDate);

// Column widths: each heading's own, or the widest value such a column usually shows.
std::vector<std::size_t> ColumnWidths(const std::vector<std::string> &headings);

// The fields padded to their columns, the last one as it is.
std::string ColumnLine(const std::vector<std::string> &fields,
                       const std::vector<std::size_t> &widths);

// Opens the CSV file the lines also go to, from empty; false after saying that it cannot be
// written.
bool OpenTableFile(std::ofstream &file, const std::string &path);
