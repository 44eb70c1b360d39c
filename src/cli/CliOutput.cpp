/*
 * Turns text into output that CSV readers and terminals take as plain data, and reads option
 * values for the command parsers. The value readers share the caller's index: on entry args[i] is
 * the option, and OptionValue moves i onto the value, so the caller's own loop step then reaches
 * the next argument. Rejected input goes through ArgumentError, whose false the reader passes
 * straight on. Both public escapers run one routine that differs only in its form argument.
 */
#include "cli/CliOutput.h"

#include "params/Gbk.h"
#include "params/ParamCatalogue.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    // For example, a"b comes out as "a""b".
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
    // The record ends in CR LF, so an empty field list still gives one empty record.
    return line + "\r\n";
}

std::string PadToColumns(const std::string &text, std::size_t columns)
{
    // GBK gives every Chinese character two bytes, which is also its width on a terminal.
    const auto gbk = GbkLength(text);
    // Text that GbkLength cannot measure is counted in UTF-8 bytes instead.
    const std::size_t width = gbk ? *gbk : text.size();
    // Text that is too wide is returned uncut, so nothing is lost but the later columns of that
    // row shift right.
    return width >= columns ? text : text + std::string(columns - width, ' ');
}

bool OptionValue(const std::vector<std::string> &args, std::size_t &i, std::string &value)
{
    // A missing value leaves both i and value untouched.
    if (i + 1 >= args.size())
        return false;
    // Whatever comes next is the value, even a word starting with a dash; judging it is left to
    // the caller.
    value = args[++i];
    return true;
}

bool ArgumentError(const std::string &argument, const std::string &takes)
{
    std::cerr << "qx725ctl: " << TerminalText(argument) << ": " << takes << "\n";
    return false;
}

bool ChoiceValue(const std::vector<std::string> &args, std::size_t &i,
                 const std::vector<std::string> &choices, std::string &value)
{
    std::string list;
    // Three choices read "a, b or c" and two read "50 or 60".
    for (std::size_t k = 0; k < choices.size(); ++k)
        list += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + choices[k];
    // The reference is bound before OptionValue moves i, so the messages below still name the
    // option and not its value.
    const std::string &name = args[i];
    if (!OptionValue(args, i, value))
        return ArgumentError(name, "needs a value: " + list);
    for (const std::string &choice : choices) {
        if (value == choice)
            return true;
    }
    return ArgumentError(name + " " + value, "takes " + list);
}

bool GroupsValue(const std::vector<std::string> &args, std::size_t &i, bool &basic, bool &advanced)
{
    const std::string &name = args[i];
    const char *const takes = "F, C or F,C (both groups)";
    std::string value;
    if (!OptionValue(args, i, value))
        return ArgumentError(name, std::string("needs a value: ") + takes);
    // Only these four spellings pass, which is why a plain search for each letter is enough below.
    // Both flags are assigned, so "F" also clears advanced.
    if (value != "F" && value != "C" && value != "F,C" && value != "C,F")
        return ArgumentError(name + " " + value, std::string("takes ") + takes);
    basic = value.find('F') != std::string::npos;
    advanced = value.find('C') != std::string::npos;
    return true;
}

bool TakeFileArgument(const std::string &word, const std::string &command, std::string &file)
{
    if (!word.empty() && word[0] == '-')
        return ArgumentError(word, "is not an option of " + command);
    if (!file.empty())
        return ArgumentError(word, "is one file too many: " + command + " takes one file");
    // An empty file string means that no file has been taken yet, so storing an empty name would
    // let a second file through.
    if (word.empty())
        return ArgumentError("\"\"", "is no file name");
    file = word;
    return true;
}

bool NumberValue(const std::vector<std::string> &args, std::size_t &i, int low, int high,
                 const std::string &takes, int &number)
{
    const std::string &name = args[i];
    std::string value;
    if (!OptionValue(args, i, value))
        return ArgumentError(name, "needs a value: " + takes);
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    // Each test catches its own case: an empty value leaves *end at the terminator, "12x" stops at
    // the x, and errno marks a number too big for long. The range is checked on the long, before
    // the cast to int could change it.
    if (value.empty() || *end || errno != 0 || parsed < low || parsed > high)
        return ArgumentError(name + " " + value, "takes " + takes);
    number = static_cast<int>(parsed);
    return true;
}

int IdOfCode(std::string code)
{
    if (code.size() != 3)
        return -1;
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    const int id = IdOfCodeText(code);
    return IsParamId(id) ? id : -1;
}

namespace {

enum class EscapeForm { Terminal, Json };

// Copies a UTF-8 text with its control characters escaped: for the terminal C0 and DEL as
// \x1b and the C1 controls as \u009b; for JSON (whose writer has escaped C0 already) DEL and
// C1 as \u007f and \u009b.
std::string ControlsEscaped(const std::string &text, EscapeForm form)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the end of the text next is 0, so a last byte 0xc2 is not taken for a C1 control.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool c1 = byte == 0xc2 && next >= 0x80 && next <= 0x9f; // U+0080..U+009F, CSI too
        // In the JSON form bytes below 0x20 pass unchanged, so line breaks between the JSON tokens
        // survive.
        if (!c1 && byte != 0x7f && (byte >= 0x20 || form == EscapeForm::Json)) {
            shown += text[i];
            continue;
        }
        const unsigned code = c1 ? next : byte;
        // The longest escape has six characters, which with the terminator fits.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped,
                      c1 || form == EscapeForm::Json ? "\\u%04x" : "\\x%02x", code);
        shown += escaped;
        // A C1 control takes two bytes, so its second one is skipped here.
        i += c1 ? 1 : 0;
    }
    return shown;
}

} // namespace

std::string JsonControlsEscaped(const std::string &json)
{
    return ControlsEscaped(json, EscapeForm::Json);
}

std::string TerminalText(const std::string &text)
{
    return ControlsEscaped(text, EscapeForm::Terminal);
}

// The message texts are made for a message box; on a terminal they become one line.
std::string OneLine(const std::string &text)
{
    std::string line;
    for (const char c : text) {
        // A run of line breaks gives one blank, so "a\n\nb" becomes "a b", and leading breaks
        // vanish.
        if (c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    // Escaping comes last, since TerminalText would turn a line break into \x0a before it could
    // become a blank.
    return TerminalText(line);
}
