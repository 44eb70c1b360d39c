// qx725ctl get and set: single parameters of one drive by their codes, for scripts.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/job/StationList.h"
#include "comm/job/StationWrite.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "params/ParamCatalogue.h"
#include "params/SettingCheck.h"
#include "params/ValueCodec.h"

#include <algorithm>
#include <iostream>
#include <map>

namespace {

// Both verbs are parsed into this. ParseArgs leaves the words as typed, so RunGet and RunSet each
// check the form they expect.
struct ParamArgs
{
    LineOptions line;
    int station = 0; // none given
    bool yes = false;
    std::vector<std::string> words; // codes, or CODE=TEXT
};

int Usage(const char *verb)
{
    // Compared through std::string, because == between two char pointers would compare addresses
    // and not the text.
    if (std::string(verb) == "get")
        std::cerr << "usage: qx725ctl get --station N CODE... " << LineOptionsUsage() << "\n"
                  << "  prints CODE=TEXT for each parameter, as the grid shows it\n";
    else
        std::cerr << "usage: qx725ctl set --station N CODE=TEXT... [--yes] " << LineOptionsUsage()
                  << "\n  writes each value after the cell editor's checks; F52 needs --yes\n";
    return kExitUsage;
}

// Stops at the first bad argument with its reason already printed, so the callers only add the
// usage text and its exit code.
bool ParseArgs(const CliArgs &args, ParamArgs &parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &name = args[i];
        // Refused before ReadLineOption sees it: LineOptions has room for a station list, and
        // these commands work on one drive.
        if (name == "--stations")
            return ArgumentError(name, "is not an option here: one drive, --station N");
        const OptionRead read = ReadLineOption(args, i, parsed.line);
        if (read == OptionRead::Bad)
            return false;
        if (read == OptionRead::Taken)
            continue;
        std::string value;
        if (name == "--station") {
            const std::optional<std::vector<int>> station
                = OptionValue(args, i, value) ? ParseStationArgument(value) : std::nullopt;
            // A list that happens to hold one station, such as 7-7, could pass the size test, so
            // the text itself must also be free of commas and dashes.
            if (!station || station->size() != 1
                || value.find_first_of(",-") != std::string::npos) {
                std::string argument = name;
                argument += ' ';
                argument += value;
                return ArgumentError(argument, "takes one station, 1..254");
            }
            parsed.station = station->front();
        } else if (name == "--yes") {
            parsed.yes = true;
        } else if (!name.empty() && name[0] != '-') {
            // F01 and F01=50 both land here unchecked. An empty argument or an unknown one with a
            // dash goes on to the error below.
            parsed.words.push_back(name);
        } else {
            return ArgumentError(name, "is not an option here");
        }
    }
    // Options and words may come in any order, so a missing --station shows only after the loop,
    // by the 0 it started with.
    if (parsed.station == 0)
        return ArgumentError("--station", "is needed: the drive to ask");
    if (parsed.words.empty())
        return ArgumentError("CODE", "is needed: at least one parameter");
    return true;
}

// One CODE=TEXT after its checks: the parameter's id and the raw number to send. raw is filled
// only when CheckSettingText finds no fault.
struct Setting
{
    int id = 0;
    int raw = 0;
};

// The cell editor's checks (CheckSettingText); F52 (the factory reset) only when the user said
// yes. False after saying why.
bool CheckSetting(const std::string &word, bool yes, Setting &setting)
{
    // The first = splits the word: F01=a=b gives the code F01 and the text a=b. Without any =, the
    // whole word becomes the code.
    const auto eq = word.find('=');
    const std::string code = word.substr(0, eq);
    setting.id = IdOfCode(code);
    // Must come before eq + 1 is used below: npos + 1 wraps to 0, which would make the whole word
    // the text.
    if (eq == std::string::npos || setting.id < 0) {
        std::cerr << word << ": not CODE=TEXT\n";
        return false;
    }
    const std::string text = word.substr(eq + 1);
    const int id = setting.id;
    const SettingCheck check = CheckSettingText(id, text, yes);
    switch (check.fault) {
    case SettingFault::None:
        setting.raw = check.raw;
        return true;
    case SettingFault::ReadOnly:
        std::cerr << CodeText(id) << ": read-only\n";
        return false;
    case SettingFault::FactoryReset:
        std::cerr << CodeText(id) << ": resets the drive to its factory values; give --yes\n";
        return false;
    // These two leave the switch because the check brings its own message, which is printed below
    // the switch on one line.
    case SettingFault::NotAValue:
    case SettingFault::OutOfRange:
        break;
    }
    std::cerr << CodeText(id) << "=" << text << ": " << OneLine(check.message) << "\n";
    return false;
}

} // namespace

int RunGet(const CliArgs &args)
{
    ParamArgs parsed;
    if (!ParseArgs(args, parsed))
        return Usage("get");
    // Codes are resolved before the port is opened, so a typo in the last one ends the command
    // with nothing read.
    std::vector<int> ids;
    for (const std::string &code : parsed.words) {
        const int id = IdOfCode(code);
        if (id < 0) {
            std::cerr << code << ": no such parameter\n";
            return kExitUsage;
        }
        ids.push_back(id);
    }
    parsed.line.quiet = true;
    CliLine line(parsed.line);
    if (!line.Open())
        return kExitDriveOrLine;
    CDriveProtocol &protocol = line.Protocol();
    std::string out;
    bool allRead = true;
    // Reads one parameter after another and stops at the first failure. The return leaves only the
    // lambda: with F01 F02 F03 and a failure on F02, RunGet still prints the line of F01 and then
    // exits with kExitDriveOrLine.
    line.Run([&] {
        for (int id : ids) {
            std::uint16_t raw = 0;
            const TransactResult result = protocol.ReadParameter(parsed.station, id, &raw);
            if (result != ReplyOk) {
                protocol.ShowTransactError(result, protocol.LastReply(), PromptOwner::MainWindow);
                allRead = false;
                return;
            }
            out += CodeText(id) + "=" + FormatValue(Flags(id), raw) + "\n";
        }
    });
    std::cout << out;
    return allRead ? kExitOk : kExitDriveOrLine;
}

int RunSet(const CliArgs &args)
{
    ParamArgs parsed;
    if (!ParseArgs(args, parsed))
        return Usage("set");
    // The whole command line is checked first, so one bad value keeps the good ones from being
    // written too.
    std::vector<Setting> settings;
    for (const std::string &word : parsed.words) {
        Setting setting;
        if (!CheckSetting(word, parsed.yes, setting))
            return kExitUsage; // nothing has been sent
        settings.push_back(setting);
    }
    parsed.line.quiet = true;
    CliLine line(parsed.line);
    if (!line.Open())
        return kExitDriveOrLine;
    CDriveProtocol &protocol = line.Protocol();
    // Keyed by id, so a code given twice keeps its last value, and the map runs in order of id and
    // not in the order typed.
    std::map<int, std::uint16_t> values;
    for (const Setting &setting : settings)
        values[setting.id] = static_cast<std::uint16_t>(setting.raw);
    StationWriteOutcome written;
    line.Run([&] {
        written = WriteOnRecord(protocol, line.State().Settings.BlockReads, parsed.station, values);
        // A bad reply is shown while the protocol is at hand. A refusal has no reply to show and
        // is reported after the run by its journal error.
        if (!written.refused && written.failure != ReplyOk)
            protocol.ShowTransactError(written.failure, written.failureReply.c_str(),
                                       PromptOwner::MainWindow);
    });
    if (written.refused) {
        std::cerr << "qx725ctl: 未写入变频器: " << OneLine(written.journalError) << "\n";
        return kExitDriveOrLine;
    }
    bool all = true;
    // Each setting gets its own line, in the order typed: taken values on stdout, the others on
    // stderr.
    for (const Setting &setting : settings) {
        const auto result = std::find_if(written.results.begin(), written.results.end(),
                                         [&](const WriteResult &r) { return r.id == setting.id; });
        // A setting with no entry among the results counts as not written, just like a failed one,
        // only without a reason in brackets.
        if (result == written.results.end() || result->outcome == WriteStatus::Failed) {
            std::cerr << CodeText(setting.id) << ": not written"
                      << (result == written.results.end() ? "" : " (" + result->reason + ")")
                      << "\n";
            all = false;
            continue;
        }
        // The value the drive took; one it reads back otherwise (a reset reads 0 once carried
        // out) is on record in the journal.
        std::cout << CodeText(setting.id) << "=" << FormatValue(Flags(setting.id), setting.raw)
                  << "\n";
    }
    if (!all)
        return kExitDriveOrLine;
    return kExitOk;
}
