// qx725ctl listen: what another master and the drives say on the line (requests and replies,
// as both cross one RS-485 pair), a line a register, until Ctrl+C or the number of lines asked
// for. It sends nothing, ever: the port is opened read-only, its modem lines and handshaking as
// the open left them, and no request or probe is made.
#include "cli/CliCommands.h"
#include "cli/CliLine.h"
#include "cli/CliOutput.h"
#include "cli/ColumnLines.h"
#include "cli/Interrupt.h"
#include "cli/OutputCheck.h"

#include "comm/job/LineOwner.h"
#include "comm/job/LinkSequence.h"
#include "comm/log/SpreadsheetCsv.h"
#include "comm/log/TrafficListener.h"
#include "comm/log/TrafficMeaning.h"
#include "comm/port/CommPort.h"
#include "comm/port/CommResult.h"
#include "comm/port/LinePorts.h"
#include "comm/port/PortNames.h"
#include "document/AppSettings.h"
#include "document/SettingsFile.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct ListenOptions
{
    LineOptions line;
    std::string csv;
    long count = 0; // 0: until stopped
    bool raw = false;
};

int Usage()
{
    std::cerr << "usage: qx725ctl listen [--csv FILE] [--count N] [--raw] [--port COMn|DEVICE]\n"
              << "        [--baud 4800|9600|19200|38400] [--data 7|8] [--parity none|odd|even]\n"
              << "        [--stop 1|2] [-q]\n"
              << "  decodes another master's requests and the drives' replies on the line, a\n"
              << "  line a register; sends nothing; Ctrl+C or N lines end it\n";
    return kExitUsage;
}

bool IsListenLineOption(const std::string &name)
{
    return name == "--port" || name == "--baud" || name == "--data" || name == "--parity"
           || name == "--stop" || name == "-q" || name == "--quiet";
}

bool ParseOptions(const CliArgs &args, ListenOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &name = args[i];
        if (IsListenLineOption(name)) {
            if (ReadLineOption(args, i, options.line) == OptionRead::Bad)
                return false;
            continue;
        }
        if (name == "--raw") {
            options.raw = true;
            continue;
        }
        if (name == "--count") {
            int count = 0;
            if (!NumberValue(args, i, 1, INT_MAX, "a number of lines, 1 or more", count))
                return false;
            options.count = count;
            continue;
        }
        if (name != "--csv")
            return ArgumentError(name, "is not an option of listen");
        if (!OptionValue(args, i, options.csv) || options.csv.empty())
            return ArgumentError(name, "needs a value: it takes the CSV file to write");
    }
    return true;
}

std::vector<std::string> Headings()
{
    return {"时间", "站号", "方向", "寄存器", "代码", "名称", "值"};
}

std::string StationText(int station)
{
    if (station < 0)
        return "-";
    char number[16];
    std::snprintf(number, sizeof number, "%03d", station);
    return number;
}

std::vector<std::string> Fields(const std::string &time, const HeardLine &line)
{
    return {time,
            StationText(line.station),
            HeardKindText(line.kind),
            line.words.reg,
            line.words.code,
            line.words.name,
            line.words.value};
}

// The port, read-only, on a line owner's thread as every port of a line is.
class ListenPort
{
public:
    explicit ListenPort(Prompts &prompts)
        : m_port(prompts)
        , m_owner("qx-listen")
    {
        m_port.SetReceiveOnly(true);
    }
    ~ListenPort()
    {
        m_owner.Run([this] {
            if (m_port.IsOpen())
                m_port.Close();
        });
    }
    ListenPort(const ListenPort &) = delete;
    ListenPort &operator=(const ListenPort &) = delete;

    // 0, or the error that kept the port from opening with these settings.
    int Open(const std::string &device, const LineOptions &line)
    {
        int error = 0;
        m_owner.Run([&] {
            error = m_port.Open(device, 0, 0);
            if (error == 0)
                error = m_port.SetState(line.baud, line.dataBits, line.parity, line.stopBits);
            if (error != 0 && m_port.IsOpen())
                m_port.Close();
        });
        return error;
    }

    // What came within the port's time base; 0 or the error that ended the read.
    int Read(std::string &bytes)
    {
        std::array<char, 512> buffer{};
        int count = 0;
        int result = 0;
        m_owner.Run([&] {
            result = m_port.ReadUntil(buffer.data(), static_cast<int>(buffer.size()), &count, -1,
                                      {}, false);
        });
        bytes.assign(buffer.data(), static_cast<std::size_t>(count));
        return result == CommResult::TimedOut ? 0 : result;
    }

private:
    CCommPort m_port;
    LineOwner m_owner;
};

// Prints the records' lines (and with --raw their frames first), at most `left` lines; false
// once an output lost a line.
class ListenOutput
{
public:
    ListenOutput(const ListenOptions &options, std::ofstream &csv)
        : m_options(options)
        , m_csv(csv)
        , m_widths(ColumnWidths(Headings()))
    {}

    bool Start()
    {
        std::cout << ColumnLine(Headings(), m_widths) << "\n";
        if (m_csv.is_open())
            m_csv << kUtf8Bom << SpreadsheetCsvLine(Headings());
        return Written();
    }

    bool Print(const std::vector<HeardRecord> &records)
    {
        for (const HeardRecord &record : records) {
            if (Done())
                break;
            // The line's own clock says when the bytes came; the user reads the wall clock.
            const auto when = std::chrono::system_clock::now()
                              - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  SteadyClock::now() - record.time);
            const std::string time = ClockTimeText(when, false);
            for (std::size_t i = 0; m_options.raw && i < record.frames.size(); ++i)
                std::cout << ColumnLine(
                    {time, "", "帧", "", "", "", PrintableFrame(record.frames[i])}, m_widths)
                          << "\n";
            for (const HeardLine &line : record.lines) {
                if (Done())
                    return Written();
                std::cout << ColumnLine(Fields(time, line), m_widths) << "\n";
                if (m_csv.is_open())
                    m_csv << SpreadsheetCsvLine(Fields(ClockTimeText(when, true), line));
                ++m_printed;
            }
        }
        return Written();
    }

    bool Done() const { return m_options.count > 0 && m_printed >= m_options.count; }
    long Printed() const { return m_printed; }

private:
    // Each line goes out as it is heard, to be watched and kept even when the listener is
    // killed.
    bool Written()
    {
        // What became of standard output is said once, as the program ends.
        if (!std::cout.flush())
            return false;
        return !m_csv.is_open() || OutputWritten(m_csv, m_options.csv);
    }

    const ListenOptions &m_options;
    std::ofstream &m_csv;
    std::vector<std::size_t> m_widths;
    long m_printed = 0;
};

void ShowOpenFailure(Prompts &prompts, const std::string &device, int error)
{
    prompts.ShowMessageBox(PromptOwner::MainWindow,
                           Text(TextId::CommError) + "\n" + Text(TextId::CannotOpenPort) + "\n"
                               + PortOpenFailureDetail(device, error),
                           Text(TextId::CommCaption), PromptIcon::Error, PromptButtons::Ok);
}

} // namespace

int RunListen(const CliArgs &args)
{
    ListenOptions options;
    if (!ParseOptions(args, options))
        return Usage();
    AppSettings settings;
    if (const std::string unread = LoadSettings(settings); !unread.empty())
        std::cerr << "settings file " << SettingsFilePath() << " not read (" << unread
                  << "): the defaults apply\n";
    const std::string device = PortNames(settings.PortDevices).Resolve(options.line.port);
    // A network port speaks to its server, and some of them only after a request of ours.
    if (KindOfAddress(device) != PortKind::Tty) {
        ArgumentError("--port " + options.line.port, "takes a serial device here: COMn or a path");
        return kExitUsage;
    }
    std::ofstream csv;
    if (!options.csv.empty() && !OpenTableFile(csv, options.csv))
        return kExitUsage;
    ConsolePrompts prompts(std::cerr);
    ListenPort port(prompts);
    if (const int error = port.Open(device, options.line); error != 0) {
        ShowOpenFailure(prompts, device, error);
        return kExitDriveOrLine;
    }
    ListenOutput output(options, csv);
    if (!output.Start())
        return kExitDriveOrLine;
    TrafficListener listener;
    int failure = 0;
    while (!Interrupted() && !output.Done() && failure == 0) {
        std::string bytes;
        failure = port.Read(bytes);
        const SteadyClock::time_point now = SteadyClock::now();
        listener.Feed(bytes, now);
        listener.Expire(now);
        if (Interrupted() || failure != 0)
            listener.Finish(now);
        if (!output.Print(listener.Take()))
            return kExitDriveOrLine;
    }
    if (!options.line.quiet)
        std::cerr << "stopped after " << output.Printed() << " line(s)\n";
    if (Interrupted())
        return kExitInterrupted;
    if (failure != 0) {
        std::cerr << device << ": " << CommResultText(failure) << "\n";
        return kExitDriveOrLine;
    }
    return kExitOk;
}
