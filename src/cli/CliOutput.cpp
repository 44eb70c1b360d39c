#include "cli/CliOutput.h"

#include "params/Gbk.h"

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

std::string PadToColumns(const std::string &text, std::size_t columns)
{
    // GBK gives every Chinese character two bytes, which is also its width on a terminal.
    const auto gbk = GbkLength(text);
    const std::size_t width = gbk ? *gbk : text.size();
    return width >= columns ? text : text + std::string(columns - width, ' ');
}

bool OptionValue(const std::vector<std::string> &args, std::size_t &i, std::string &value)
{
    if (i + 1 >= args.size())
        return false;
    value = args[++i];
    return true;
}

// The message texts are made for a message box; on a terminal they become one line.
std::string OneLine(const std::string &text)
{
    std::string line;
    for (const char c : text) {
        if (c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}
