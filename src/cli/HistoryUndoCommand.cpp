// qx725ctl history undo: a journal row's write taken back on its drive, on record as a write of
// its own.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/job/UndoWrite.h"
#include "document/AppState.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

// portGiven is kept apart from line because line.port alone does not tell a port the user typed
// from one that was there by default.
struct UndoOptions
{
    long long id = 0;
    bool yes = false;
    bool force = false;
    bool portGiven = false;
    LineOptions line;
};

int Usage()
{
    std::cerr << "usage: qx725ctl history undo ID --port P [--yes] [--force] " << LineOptionsUsage()
              << "\n";
    return kExitUsage;
}

bool ParseOptions(const CliArgs &args, UndoOptions &options)
{
    bool haveId = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &word = args[i];
        if (word == "--yes") {
            options.yes = true;
        } else if (word == "--force") {
            options.force = true;
        } else if (!word.starts_with("-") && !haveId) {
            std::size_t used = 0;
            try {
                // stoll stops at the first character that is no digit, and used says where: 12abc
                // gives 2, not 5, and is refused. No digits or an overflow throws, and used = 0
                // then fails the same test. An empty word also has size 0, but there the id is
                // still 0.
                options.id = std::stoll(word, &used);
            } catch (const std::exception &) {
                used = 0;
            }
            if (used != word.size() || options.id <= 0)
                return ArgumentError(word, "is not a row of the journal: give its id (history)");
            haveId = true;
        } else {
            // Only noted here; ReadLineOption below takes the port itself. A second word without a
            // dash also comes this way and is refused as no option.
            if (word == "--port")
                options.portGiven = true;
            const OptionRead read = ReadLineOption(args, i, options.line);
            if (read == OptionRead::Bad)
                return false;
            if (read == OptionRead::NotMine)
                return ArgumentError(word, "is not an option of history undo");
        }
    }
    if (!haveId)
        return ArgumentError("history undo", "needs the id of a row (history lists them)");
    if (!options.portGiven)
        return ArgumentError("history undo", "needs --port: the line the row was written on");
    return true;
}

// Asked on the terminal; anything but y, or no terminal to ask on, is no.
bool Confirmed(const JournalRow &row)
{
    // The question goes to stderr, so stdout carries nothing but the result of an undo that was
    // done.
    std::cerr << "撤销记录 " << row.id << ": 站号 " << row.station << " 的 " << row.code << " 由 "
              << TerminalText(row.after) << " 写回 " << TerminalText(row.before) << "? [y/N] "
              << std::flush;
    // Tested after the question is printed, so a script's log shows which write was waiting for
    // --yes.
    if (!::isatty(STDIN_FILENO)) {
        std::cerr << "\nqx725ctl: 没有终端可问: 请加 --yes\n";
        return false;
    }
    std::string answer;
    // At the end of the input the answer stays empty, which counts as no.
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

} // namespace

int RunHistoryUndo(const CliArgs &args)
{
    UndoOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    const std::string path = JournalPath();
    std::error_code missing;
    std::optional<JournalRow> row;
    CJournal journal;
    // Each test guards the next. The last one catches a query that worked but found no such id.
    if (!std::filesystem::exists(path, missing) || !journal.Open(path)
        || !journal.Row(options.id, row) || !row) {
        // An empty error text means that nothing failed and the row just is not there.
        std::cerr << "qx725ctl: "
                  << (journal.Error().empty() ? "修改记录中没有编号 " + std::to_string(options.id)
                                              : OneLine(journal.Error()))
                  << "\n";
        return kExitUsage;
    }
    // The row is held here by value, so the journal need not stay open while the user is asked and
    // the drive is worked.
    journal.Close();
    // The row names its line: a value is never taken back on another.
    if (row->port != options.line.port) {
        // Ports are compared as text: a row written on /dev/ttyUSB0 does not match --port ttyUSB0.
        std::cerr << "qx725ctl: 记录 " << row->id << " 写于 " << TerminalText(row->port)
                  << ", 不是 " << TerminalText(options.line.port) << ": 未撤销\n";
        return kExitUsage;
    }
    // Asked before the port is opened. A no ends with kExitDriveOrLine, so a script does not take
    // it for an undo.
    if (!options.yes && !Confirmed(*row))
        return kExitDriveOrLine;
    options.line.quiet = true;
    CliLine line(options.line);
    if (!line.Open())
        return kExitDriveOrLine;
    UndoOutcome outcome;
    line.Run([&] {
        outcome = UndoWrite(line.Protocol(), line.State().Settings.BlockReads, *row, options.force);
    });
    if (outcome.result == UndoOutcome::Result::Undone) {
        std::cout << TerminalText(outcome.message) << "\n";
        return kExitOk;
    }
    std::cerr << "qx725ctl: " << TerminalText(OneLine(outcome.message));
    // The hint is given for Moved alone; the other results end with their message.
    if (outcome.result == UndoOutcome::Result::Moved)
        std::cerr << " (确要写回 " << TerminalText(row->before) << " 请加 --force)";
    std::cerr << "\n";
    return kExitDriveOrLine;
}
