/*
 * Reads the line options shared by the commands and sets up the line that a command talks through.
 * ReadLineOption fills a LineOptions one argument at a time, and a CliLine built from it lays
 * those values over the user's settings file. The port is used on the owner's thread alone, so
 * binding, opening and closing it all go through Run, which waits for the job to end. The trace
 * flag is global to the process and is read while a CliLine is constructed, so SetTraceTraffic has
 * to come before that.
 */
#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/job/LinkSequence.h"
#include "comm/job/StationList.h"
#include "comm/port/HeldPort.h"
#include "document/SettingsFile.h"

#include <algorithm>
#include <iostream>
#include <unistd.h>

namespace {

bool g_traceTraffic = false;

const char *const kStationsTaken
    = "takes stations 1..254 and ranges of them joined by commas (1,3,5-12), or all";

// The value of a line option into its code; false after saying what the option takes.
bool ReadChoice(const CliArgs &args, std::size_t &i,
                std::initializer_list<std::pair<const char *, int>> names, int &code)
{
    // The accepted words are taken from the same table as the codes, so the check and the mapping
    // below cannot drift apart.
    std::vector<std::string> choices;
    for (auto [name, number] : names)
        choices.emplace_back(name);
    std::string value;
    if (!ChoiceValue(args, i, choices, value))
        return false;
    // `code` is written only on a match, so a refused value leaves the caller's default in place.
    for (auto [name, number] : names) {
        if (value == name)
            code = number;
    }
    return true;
}

bool ReadStations(const CliArgs &args, std::size_t &i, std::string &stations)
{
    // Bound before the helper is given `i`, so that an error names the option wherever `i` ends
    // up.
    const std::string &name = args[i];
    std::string value;
    if (!OptionValue(args, i, value))
        return ArgumentError(name, std::string("needs a value: it ") + kStationsTaken);
    // Parsed here only as a check; the text itself is kept, and StationsOf turns it into numbers
    // later.
    if (!ParseStationArgument(value))
        return ArgumentError(name + " " + value, kStationsTaken);
    stations = value;
    return true;
}

bool ReadPort(const CliArgs &args, std::size_t &i, std::string &port)
{
    const std::string &name = args[i];
    if (!OptionValue(args, i, port) || port.empty())
        return ArgumentError(name, "needs COMn (1..8) or the path of a serial device");
    return true;
}

ConsolePrompts::Options PromptOptions(const LineOptions &options)
{
    ConsolePrompts::Options prompts;
    // Going on after an error is done by answering yes to the questions, as nobody is asked on the
    // command line.
    prompts.answerYes = options.continueOnError;
    const ProgressLines progress = ProgressOnStderr();
    prompts.showProgress = !options.quiet && progress != ProgressLines::None;
    prompts.progressInPlace = progress == ProgressLines::InPlace;
    return prompts;
}

std::string SettingText(const LineSetting &line)
{
    // Gives texts such as "38400 8 none 1". The settings can come from another program, so a
    // parity outside the table shows as "?" instead of indexing past it.
    static const char *const kParity[] = {"none", "odd", "even"};
    return std::to_string(line.baud) + " " + std::to_string(line.dataBits) + " "
           + (line.parity >= 0 && line.parity <= 2 ? kParity[line.parity] : "?") + " "
           + (line.stopBits == 2 ? "2" : "1");
}

// The line through the program of ours that holds the device, when one answers there; the
// user is told whose line it is, and that its settings are the ones that apply.
std::unique_ptr<LinePort> ThroughHolder(const std::string &device, const LineOptions &options)
{
    auto held = std::make_unique<HeldPort>();
    // Any result but 0 means no holder was reached, and the null return tells the caller so.
    if (held->Open(device, 0, 0) != 0)
        return nullptr;
    const HeldLineWire::Hello &holder = held->Holder();
    std::cerr << device << ": held by " << holder.name << " (pid " << holder.pid
              << "): the requests go through it\n";
    const LineSetting asked{options.baud, options.dataBits, options.parity, options.stopBits};
    // A baud rate of 0 from the holder skips the comparison. Differing settings only bring a
    // notice; the holder's line is used all the same.
    if (holder.line.baud != 0 && holder.line != asked)
        std::cerr << device << ": the line runs at " << SettingText(holder.line) << ", not at "
                  << SettingText(asked) << " as asked\n";
    return held;
}

} // namespace

OptionRead ReadLineOption(const CliArgs &args, std::size_t &i, LineOptions &options)
{
    const std::string &name = args[i];
    if (name == "-q" || name == "--quiet") {
        options.quiet = true;
        return OptionRead::Taken;
    }
    if (name == "--one-by-one") {
        options.oneByOne = true;
        return OptionRead::Taken;
    }
    // Stays true until a reader refuses a value. The codes are not always the words typed: `--stop
    // 1` stores 0, while `--stop 2` stores 2. An unknown name leaves `i` and the options
    // untouched, so the caller can try it as one of its own.
    bool ok = true;
    if (name == "--port")
        ok = ReadPort(args, i, options.port);
    else if (name == "--baud")
        ok = ReadChoice(args, i,
                        {{"4800", 4800}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}},
                        options.baud);
    else if (name == "--data")
        ok = ReadChoice(args, i, {{"7", 7}, {"8", 8}}, options.dataBits);
    else if (name == "--parity")
        ok = ReadChoice(args, i, {{"none", 0}, {"odd", 1}, {"even", 2}}, options.parity);
    else if (name == "--stop")
        ok = ReadChoice(args, i, {{"1", 0}, {"2", 2}}, options.stopBits);
    else if (name == "--stations")
        ok = ReadStations(args, i, options.stations);
    else if (name == "--groups")
        ok = GroupsValue(args, i, options.groups.F, options.groups.C);
    else if (name == "--echo")
        ok = ReadChoice(args, i, {{"off", LocalEchoMode::Off}, {"auto", LocalEchoMode::Automatic}},
                        options.localEcho);
    else if (name == "--on-error") {
        // ReadChoice writes an int, so the answer goes through a local before it becomes the bool.
        int next = 0;
        ok = ReadChoice(args, i, {{"continue", 1}, {"abort", 0}}, next);
        options.continueOnError = next == 1;
    } else
        return OptionRead::NotMine;
    return ok ? OptionRead::Taken : OptionRead::Bad;
}

bool TakeFlag(CliArgs &words, const std::string &flag)
{
    // std::remove only moves the kept words to the front, in their order; the erase below cuts off
    // the rest.
    const auto end = std::remove(words.begin(), words.end(), flag);
    const bool found = end != words.end();
    words.erase(end, words.end());
    return found;
}

ProgressLines ProgressOnStderr()
{
    // Tracing is tested before the terminal, since a line rewritten in place would be mixed up
    // with the traced frames.
    if (TraceTraffic())
        return ProgressLines::EveryText;
    return ::isatty(STDERR_FILENO) ? ProgressLines::InPlace : ProgressLines::None;
}

void SetTraceTraffic(bool on)
{
    g_traceTraffic = on;
}

bool TraceTraffic()
{
    return g_traceTraffic;
}

std::vector<int> StationsOf(const std::string &text)
{
    // An invalid text and an empty result look the same to the caller.
    return ParseStationArgument(text).value_or(std::vector<int>{});
}

std::string LineOptionsUsage()
{
    return "[--port COMn|DEVICE] [--baud 4800|9600|19200|38400] [--data 7|8]\n"
           "        [--parity none|odd|even] [--stop 1|2] [--echo off|auto]\n"
           "        [--stations LIST|all] [--one-by-one] [-q]";
}

CliLine::CliLine(const LineOptions &options)
    : m_options(options)
    , m_prompts(std::cerr, PromptOptions(options))
    , m_protocol(m_prompts)
    , m_link(std::make_unique<CLinkSequence>(m_protocol, m_prompts, m_state))
    , m_owner("qx-line")
{
    // After a cancelled job, as on the desktop; a stop of the command line ends the command.
    m_owner.SetSettle([this] { m_protocol.Settle(); });
    // The port is the owner's alone; a debug build stops at a use from the command's thread.
    Run([this] { m_protocol.BindPortToThisThread(); });
    m_protocol.SetHeldPortMaker(
        [this](const std::string &device) { return ThroughHolder(device, m_options); });
    // COMn means what it means to the desktop program: the user's [Ports] choices apply.
    const std::string unread = LoadSettings(m_state.Settings);
    if (!unread.empty())
        std::cerr << "settings file " << SettingsFilePath() << " not read (" << unread
                  << "): the defaults apply\n";
    AppSettings &line = m_state.Settings;
    line.BaudRate = options.baud;
    line.DataLengthBits = options.dataBits;
    line.ParityBit = options.parity;
    line.StopBits = options.stopBits;
    // -1 means the option was not given, and the file's value stays.
    if (options.localEcho >= 0)
        line.LocalEcho = options.localEcho;
    // The option can only turn block reads off; without it the file's choice stands.
    if (options.oneByOne)
        line.BlockReads = false;
    if (TraceTraffic()) {
        // The protocol gets a bare pointer, so m_trace has to own the recorder for as long as the
        // protocol may write to it.
        m_trace = std::make_unique<CCommTrace>(std::cerr);
        m_protocol.SetRecorder(m_trace.get());
    }
}

CliLine::~CliLine()
{
    // The holder goes first, so that it no longer hands over other programs' transactions when the
    // port closes.
    m_holder.reset();
    Run([this] {
        if (m_protocol.IsOpen())
            m_protocol.Close();
    });
}

bool CliLine::Open()
{
    bool opened = false;
    // Capturing `opened` by reference works because Run returns only after the job has ended.
    Run([this, &opened] { opened = m_link->OpenPort(m_options.port); });
    if (!opened)
        return false;
    // Set only after success, so a failed open does not mark the state as connected.
    m_state.Connected = true;
    return true;
}
