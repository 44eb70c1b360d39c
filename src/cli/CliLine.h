#pragma once

#include "cli/CliCommands.h"
#include "cli/ConsolePrompts.h"
#include "comm/job/LineHolder.h"
#include "comm/job/LineOwner.h"
#include "comm/job/ParamGroups.h"
#include "comm/log/CommTrace.h"
#include "comm/protocol/DriveIdentity.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"

#include <memory>
#include <string>
#include <vector>

class CLinkSequence;

// Exit codes of the drive commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDriveOrLine = 1;
inline constexpr int kExitUsage = 2; // bad arguments or a file that cannot be used
// Ended by SIGINT or SIGTERM before the work was done: kExitInterrupted, in cli/Interrupt.h.

// How the progress texts of a transfer show on stderr: each on a line of its own, on one line
// that is rewritten in place (for a terminal), or not at all.
enum class ProgressLines { EveryText, InPlace, None };

// A terminal watches one line move; a log or a pipe would get a line per parameter, so it gets
// none (the commands say a line a station). --trace keeps a line per parameter among the frames.
ProgressLines ProgressOnStderr();

// The options the drive commands share: the port and its line settings (the link dialog's
// defaults), the stations and groups, and what to do when a station fails.
struct LineOptions
{
    std::string port = "COM1"; // "COMn" as the desktop program maps it, or a device path
    int baud = 38400;
    int dataBits = 8;
    int parity = 0;   // 0 none, 1 odd, 2 even
    int stopBits = 0; // 0 one, 2 two
    std::string stations;
    ParamGroups groups;
    bool continueOnError = false;
    bool quiet = false;
    int localEcho = -1;    // LocalEchoMode, or -1 for what the settings file says
    bool oneByOne = false; // read parameters one register a request, as without blocks
};

enum class OptionRead { Taken, NotMine, Bad };

// Takes the option at args[i] (and its value) when it is one of the shared options; Bad after
// saying on stderr what the option takes.
OptionRead ReadLineOption(const CliArgs &args, std::size_t &i, LineOptions &options);

// Removes every `flag` from the words; true when there was one.
bool TakeFlag(CliArgs &words, const std::string &flag);

// qx725ctl --trace: the lines of the communication log go to stderr for every command that
// talks to the drives.
void SetTraceTraffic(bool on);
bool TraceTraffic();

// The stations of a list text ("1,3,5-12", or "all"); empty when it is not a valid list.
std::vector<int> StationsOf(const std::string &text);

// "--port COMn|PATH --baud 4800|9600|19200|38400 --data 7|8 --parity none|odd|even
// --stop 1|2 ..." for the usage texts.
std::string LineOptionsUsage();

// The application state, the port and the prompts of one command: progress and every message
// go to stderr, questions are answered by --on-error. The port's COMn names follow the
// desktop program's settings file.
//
// The line has its owner, as a line of the desktop program has: whatever opens the port or
// talks through it is handed to Run, which runs it on the owner's thread and waits. The
// command's own thread reads the files, prints the results and writes the outputs; a stop
// (SIGINT, SIGTERM) ends the owner's waits as it ends every thread's.
class CliLine
{
public:
    explicit CliLine(const LineOptions &options);
    ~CliLine();

    AppState &State() { return m_state; }
    // The protocol and the sequences made on it talk to the port: only inside Run.
    CDriveProtocol &Protocol() { return m_protocol; }
    Prompts &UserPrompts() { return m_prompts; }
    ConsolePrompts &Console() { return m_prompts; }

    // Runs `work` on the line's owner thread and returns once it ended. What `work` changes
    // is seen here afterwards: the owner's end of the job is the hand-over.
    void Run(const LineOwner::Job &work) { m_owner.Run(work); }
    // The owner itself, for work handed over without waiting (a server's requests).
    LineOwner &Owner() { return m_owner; }

    // Opens the port, on the owner's thread; from then on the commands address drives as if
    // linked. False after the reason was printed. A serial device that another program of
    // ours holds is used through that program, as stderr says.
    bool Open();
    // For a command that keeps the line for long (a monitor, a server): the user's other
    // programs that find the port held hand their transactions to this one, which runs them
    // among its own, for as long as the line lives.
    void HoldForOtherPrograms() { m_holder = std::make_unique<LineHolder>(m_owner, m_protocol); }

private:
    LineOptions m_options;
    AppState m_state;
    ConsolePrompts m_prompts;
    CDriveProtocol m_protocol;
    // The owner of the link for the command's length: it takes the link down when the
    // adapter goes away.
    std::unique_ptr<CLinkSequence> m_link;
    std::unique_ptr<CCommTrace> m_trace;
    // Last, so that it goes first: its thread ends before what its jobs used.
    LineOwner m_owner;
    // After the owner, whose jobs it hands over, so that it goes before it.
    std::unique_ptr<LineHolder> m_holder;
};
