/*
 * Runs the program against a RogueServer made anew for each case, in one of two ways. The flood
 * test uses Run, which waits for the program's end and gives its exit code and output. The signal
 * test uses Start, which returns at once, so that the test can watch the server's connection
 * count, let the program settle into its wait and then stop it.
 */
#include "cli/SimCtlFixture.h"
#include "comm/RogueServer.h"
#include "support/PipedProgram.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

// qx725ctl against serial servers that misbehave on purpose: a flood fails the command in
// bounded time, and SIGTERM or SIGINT end any command within a second, wherever it waits, with
// the interrupt's exit code.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Mode = RogueServer::Mode;

// By shell convention 128 + 2, the number of SIGINT; the test expects it after SIGTERM as well.
constexpr int kExitInterrupted = 130;

long MsSince(Clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class HostileLineTest : public SimCtlFixture
{
protected:
    // qx725ctl with these arguments, beside the test, its output ignored.
    std::unique_ptr<PipedProgram> Start(const std::vector<std::string> &arguments) const
    {
        // env replaces itself with the program and keeps its process id, so a signal sent to that
        // id reaches qx725ctl itself. The variable is set for the child only.
        std::vector<std::string> args
            = {"/usr/bin/env", "QX725_CONFIG_DIR=" + m_folder, QX_CTL_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        return std::make_unique<PipedProgram>(args, true);
    }
};

TEST_F(HostileLineTest, AFloodFailsGetWithinTenSeconds)
{
    struct Case
    {
        Mode mode;
        bool telnet;
    };
    for (const Case &c : {Case{Mode::FloodJunk, false}, Case{Mode::FloodFrames, false},
                          Case{Mode::FloodFrames, true}, Case{Mode::OpenSub, true}}) {
        RogueServer server(c.mode, c.telnet);
        SCOPED_TRACE(server.Address() + " mode " + std::to_string(static_cast<int>(c.mode)));
        // Taken before the launch, so the ten seconds include the program's start.
        const Clock::time_point start = Clock::now();
        const CtlResult get = Run("get --station 1 F07 --port " + server.Address());
        EXPECT_EQ(get.exitCode, 1) << get.err;
        EXPECT_LT(MsSince(start), 10000);
        EXPECT_EQ(get.out, "") << "no value";
    }
}

TEST_F(HostileLineTest, SigtermOrSigintEndsAnyCommandWithinASecond)
{
    struct Case
    {
        const char *name;
        Mode mode;
        bool telnet;
        std::vector<std::string> arguments;
        int signal;
    };
    const std::string backup = File("backup");
    const Case cases[] = {
        {"get, its reads unanswered",
         Mode::Silent,
         false,
         {"get", "--station", "1", "F07"},
         SIGTERM},
        {"get, its connect unanswered",
         Mode::Silent,
         true,
         {"get", "--station", "1", "F07"},
         SIGINT},
        {"monitor of a silent line", Mode::Silent, false, {"monitor", "--stations", "1"}, SIGTERM},
        {"monitor of a flood", Mode::FloodFrames, false, {"monitor", "--stations", "1"}, SIGINT},
        {"line backup searching", Mode::Silent, false, {"line", "backup", "-o", backup}, SIGTERM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RogueServer server(c.mode, c.telnet);
        std::vector<std::string> arguments = c.arguments;
        // The address is known only once the server exists, so the port is added here and not in
        // the table.
        arguments.insert(arguments.end(), {"--port", server.Address()});
        // Declared after the server and therefore destroyed before it, also when an assertion
        // leaves the loop early.
        const auto ctl = Start(arguments);
        const Clock::time_point end = Clock::now() + 20s;
        while (server.Connections() == 0 && Clock::now() < end)
            std::this_thread::sleep_for(5ms);
        // Without a connection the signal could arrive before the program has reached the line,
        // and the case would prove nothing.
        ASSERT_EQ(server.Connections(), 1);
        // Well inside a wait: a read, the Telnet negotiation, a search's loopback.
        std::this_thread::sleep_for(300ms);
        const Clock::time_point signalled = Clock::now();
        EXPECT_EQ(ctl->Stop(c.signal), kExitInterrupted);
        EXPECT_LT(MsSince(signalled), 1000);
    }
    // Only the last case names this folder, so one look after the loop is enough.
    EXPECT_FALSE(std::filesystem::exists(backup)) << "a stopped backup leaves no folder";
}

} // namespace
