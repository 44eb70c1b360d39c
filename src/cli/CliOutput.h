#pragma once

#include <string>
#include <string_view>
#include <vector>

// RFC 4180 field: quoted when it holds a comma, a quote or a line break; quotes doubled.
std::string CsvField(std::string_view text);
std::string CsvLine(const std::vector<std::string> &fields);

// Pads a UTF-8 text to a number of terminal columns; Chinese characters take two columns.
std::string PadToColumns(const std::string &text, std::size_t columns);

// A message made for a message box as one line for the terminal: line breaks become one blank
// and every other control character is shown escaped, as TerminalText does, since a message
// may quote a name or a title from a file.
std::string OneLine(const std::string &text);

// Reads the value that follows an option ("--model 3"); false when it is missing.
bool OptionValue(const std::vector<std::string> &args, std::size_t &i, std::string &value);

// Says on stderr which argument is wrong and what it takes ("--model 11: takes 0..10"); false,
// so a parser can return it.
bool ArgumentError(const std::string &argument, const std::string &takes);

// Reads the value of option args[i] when the value is one of `choices`, else says what the
// option takes; false then.
bool ChoiceValue(const std::vector<std::string> &args, std::size_t &i,
                 const std::vector<std::string> &choices, std::string &value);

// Reads the parameter groups that follow option args[i]: F, C, or both as F,C (or C,F); false
// after saying what the option takes.
bool GroupsValue(const std::vector<std::string> &args, std::size_t &i, bool &basic, bool &advanced);

// Takes a word that is not an option as the one file `command` works on; false after saying
// why it cannot be (an option the command does not know, a second file, an empty name).
bool TakeFileArgument(const std::string &word, const std::string &command, std::string &file);

// A parameter's code as the user types it, "F07" or "f07", to its id; -1 for anything that names
// no parameter.
int IdOfCode(std::string code);

inline constexpr const char *kModelTaken = "a model code, 0..10";

// Reads the whole number in low..high that follows option args[i]; false after saying what the
// option takes (`takes`: "a model code, 0..10").
bool NumberValue(const std::vector<std::string> &args, std::size_t &i, int low, int high,
                 const std::string &takes, int &number);

// A text for the terminal: control characters (C0, DEL and C1) shown escaped as \x1b and
// \u009b, so a text from a file cannot drive the user's terminal.
std::string TerminalText(const std::string &text);

// JSON text as a JSON writer makes it, with DEL and the C1 controls also written as \u escapes:
// JSON lets them stand raw in a string, and a terminal would act on them. Only strings hold
// such bytes, so the result is the same JSON value.
std::string JsonControlsEscaped(const std::string &json);
