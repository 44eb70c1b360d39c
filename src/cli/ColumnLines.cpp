/*
 * Builds time stamps and aligned rows for tables printed line by line, and opens the file that
 * receives a copy. Widths are fixed from the headings before any row is known, and ColumnLine then
 * pads each row to them.
 */
#include "cli/ColumnLines.h"
#include "cli/CliOutput.h"

#include "params/Gbk.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// Measures as PadToColumns does, so that widths and padding agree.
std::size_t Columns(const std::string &text)
{
    const auto gbk = GbkLength(text);
    return gbk ? *gbk : text.size();
}

} // namespace

std::string ClockTimeText(std::chrono::system_clock::time_point when, bool withDate)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Zone offsets here are whole seconds, so the milliseconds can come straight from the epoch
    // time.
    const auto ms
        = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()) % 1000;
    char text[40];
    std::strftime(text, sizeof text, withDate ? "%Y-%m-%d %H:%M:%S" : "%H:%M:%S", &local);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03d", text, static_cast<int>(ms.count()));
    return full;
}

std::vector<std::size_t> ColumnWidths(const std::vector<std::string> &headings)
{
    std::vector<std::size_t> widths;
    // The first column gets at least 12, the length of "12:00:01.250".
    for (std::size_t i = 0; i < headings.size(); ++i)
        widths.push_back(std::max<std::size_t>(Columns(headings[i]), i == 0 ? 12 : 6));
    return widths;
}

std::string ColumnLine(const std::vector<std::string> &fields,
                       const std::vector<std::size_t> &widths)
{
    std::string line;
    // widths needs an entry for each field but the last.
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += i + 1 < fields.size() ? PadToColumns(fields[i], widths[i]) + "  " : fields[i];
    return line;
}

bool OpenTableFile(std::ofstream &file, const std::string &path)
{
    // Binary mode keeps the CR LF from CsvLine as written.
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file)
        std::cerr << path << ": cannot be written\n";
    return static_cast<bool>(file);
}
