#include "cli/CliLine.h"
#include "cli/CliOutput.h"

#include "comm/LinkSequence.h"
#include "comm/StationList.h"
#include "document/SettingsFile.h"

#include <algorithm>
#include <iostream>

namespace {

bool g_traceTraffic = false;

bool ParseChoice(const std::string &value,
                 std::initializer_list<std::pair<const char *, int>> names, int &code)
{
    for (auto [name, number] : names) {
        if (value == name) {
            code = number;
            return true;
        }
    }
    return false;
}

bool ParseGroups(const std::string &value, ParamGroups &groups)
{
    if (value == "F" || value == "C" || value == "F,C" || value == "C,F") {
        groups.F = value.find('F') != std::string::npos;
        groups.C = value.find('C') != std::string::npos;
        return true;
    }
    return false;
}

bool ParseOnError(const std::string &value, bool &continueOnError)
{
    if (value != "continue" && value != "abort")
        return false;
    continueOnError = value == "continue";
    return true;
}

ConsolePrompts::Options PromptOptions(const LineOptions &options)
{
    ConsolePrompts::Options prompts;
    prompts.answerYes = options.continueOnError;
    prompts.showProgress = !options.quiet;
    return prompts;
}

} // namespace

OptionRead ReadLineOption(const CliArgs &args, std::size_t &i, LineOptions &options)
{
    const std::string &name = args[i];
    if (name == "-q" || name == "--quiet") {
        options.quiet = true;
        return OptionRead::Taken;
    }
    const bool known = name == "--port" || name == "--baud" || name == "--data"
                       || name == "--parity" || name == "--stop" || name == "--stations"
                       || name == "--groups" || name == "--on-error" || name == "--echo";
    if (!known)
        return OptionRead::NotMine;
    std::string value;
    if (!OptionValue(args, i, value) || value.empty())
        return OptionRead::Bad;
    bool ok = true;
    if (name == "--port")
        options.port = value;
    else if (name == "--baud")
        ok = ParseChoice(value,
                         {{"4800", 4800}, {"9600", 9600}, {"19200", 19200}, {"38400", 38400}},
                         options.baud);
    else if (name == "--data")
        ok = ParseChoice(value, {{"7", 7}, {"8", 8}}, options.dataBits);
    else if (name == "--parity")
        ok = ParseChoice(value, {{"none", 0}, {"odd", 1}, {"even", 2}}, options.parity);
    else if (name == "--stop")
        ok = ParseChoice(value, {{"1", 0}, {"2", 2}}, options.stopBits);
    else if (name == "--stations")
        options.stations = value;
    else if (name == "--groups")
        ok = ParseGroups(value, options.groups);
    else if (name == "--echo")
        ok = ParseChoice(value, {{"off", LocalEchoMode::Off}, {"auto", LocalEchoMode::Automatic}},
                         options.localEcho);
    else
        ok = ParseOnError(value, options.continueOnError);
    return ok ? OptionRead::Taken : OptionRead::Bad;
}

bool TakeFlag(CliArgs &words, const std::string &flag)
{
    const auto end = std::remove(words.begin(), words.end(), flag);
    const bool found = end != words.end();
    words.erase(end, words.end());
    return found;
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
    return ParseStationList(text, text == "all");
}

std::string LineOptionsUsage()
{
    return "[--port COMn|DEVICE] [--baud 4800|9600|19200|38400] [--data 7|8]\n"
           "        [--parity none|odd|even] [--stop 1|2] [--echo off|auto]\n"
           "        [--stations LIST|all] [-q]";
}

CliLine::CliLine(const LineOptions &options)
    : m_options(options)
    , m_prompts(std::cerr, PromptOptions(options))
    , m_protocol(m_prompts, m_state)
{
    // COMn means what it means to the desktop program: the user's [Ports] choices apply.
    LoadSettings(m_state.Settings);
    AppSettings &line = m_state.Settings;
    line.BaudRate = options.baud;
    line.DataLengthBits = options.dataBits;
    line.ParityBit = options.parity;
    line.StopBits = options.stopBits;
    if (options.localEcho >= 0)
        line.LocalEcho = options.localEcho;
    if (TraceTraffic()) {
        m_trace = std::make_unique<CCommTrace>(std::cerr);
        m_protocol.SetRecorder(m_trace.get());
    }
}

CliLine::~CliLine()
{
    if (m_protocol.IsOpen())
        m_protocol.Close();
}

bool CliLine::Open()
{
    CLinkSequence link(m_protocol, m_prompts, m_state);
    if (!link.OpenPort(m_options.port))
        return false;
    m_state.Connected = true;
    return true;
}
