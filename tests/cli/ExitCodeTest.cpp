#include "cli/SimCtlFixture.h"

#include "comm/Ser2netServer.h"
#include "comm/protocol/RegisterMap.h"
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Every drive command against the failures the simulator can make, for the README's rule:
// 0 done, 1 a drive, line or output failure, 2 bad arguments or an unusable file, 130 ended by
// SIGINT or SIGTERM; compare as diff (2 for any trouble). A flood is played by a server of the
// test's own on the loopback.

namespace {

constexpr int kF07 = 7;

enum class Failure {
    SilentDrive,  // the station never answers
    LineGone,     // the serial server's port takes no connection
    RefusedValue, // the drive answers a write of F07 with exception 54
    Interrupt,    // SIGINT while the command works
    Terminate,    // SIGTERM while the command works
    Flood,        // a server that floods bytes without a frame end after the first request
};

// Commands that are still at work a second and a half after they start.
constexpr const char *kLongCommands[] = {"scan --all --thorough",
                                         "read --stations 1-254 -o EACH --on-error continue",
                                         "write FILE --stations 1-254 --on-error continue",
                                         "line verify FOLDER --thorough",
                                         "line backup -o FOLDER --thorough",
                                         "monitor --stations 1"};

struct Row
{
    Failure failure;
    const char *command; // FOLDER and FILE stand for the line folder and the drive's file
    int exitCode;
};

class ExitCodeTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        SimCtlFixture::SetUp();
        StartLine({Drive(1)});
        ASSERT_EQ(Ctl("line backup -q -o '" + File("line") + "' --stations 1-2").exitCode, 0);
        ASSERT_EQ(Ctl("read -q --stations 1 -o '" + File("d1.qx7") + "'").exitCode, 0);
    }

    void TearDown() override
    {
        StopFlood();
        SimCtlFixture::TearDown();
    }

    // The flood's client has gone by now, so its sends fail and its thread ends; a flood that
    // was never reached is woken from its accept.
    void StopFlood()
    {
        m_flooding = false;
        if (m_listening >= 0)
            ::shutdown(m_listening, SHUT_RDWR);
        if (m_flood.joinable())
            m_flood.join();
        if (m_listening >= 0)
            ::close(m_listening);
        m_listening = -1;
    }

    std::string Arguments(std::string command) const
    {
        for (const auto &[name, path] :
             {std::pair{"FOLDER", File("line")}, std::pair{"FILE", File("d1.qx7")},
              std::pair{"OUT", File("out.qx7")}, std::pair{"EACH", File("each-{station}.qx7")}}) {
            for (std::size_t at = command.find(name); at != std::string::npos;
                 at = command.find(name))
                command.replace(at, std::string(name).size(), "'" + path + "'");
        }
        return command;
    }

    // The line as the failure leaves it, and what runs the command (a signal after a while).
    std::string Prepare(Failure failure)
    {
        m_line->SetFaults(1, {});
        m_port.clear();
        switch (failure) {
        case Failure::SilentDrive:
            m_line->SetFaults(1, {{FaultKind::Silent}});
            break;
        case Failure::LineGone: // a free port: nothing listens there
            m_port = "tcp://127.0.0.1:" + std::to_string(Ser2netServer::FreePort());
            break;
        case Failure::RefusedValue:
            m_line->SetFaults(1, {{FaultKind::ExceptionOn, RegisterOf(kF07), 0x54}});
            break;
        case Failure::Interrupt:
            return SignalAfterAWhile("INT");
        case Failure::Terminate:
            return SignalAfterAWhile("TERM");
        case Failure::Flood:
            m_port = "tcp://127.0.0.1:" + std::to_string(StartFlood());
            return "timeout -s KILL 60"; // a command that hangs is killed (137), not waited for
        }
        return {};
    }

    void Check(const std::vector<Row> &rows)
    {
        for (const Row &row : rows) {
            const std::string arguments = Arguments(row.command);
            SCOPED_TRACE(arguments + " (failure " + std::to_string(static_cast<int>(row.failure))
                         + ")");
            const std::string prefix = Prepare(row.failure);
            const CtlResult result = Ctl(arguments, "-q", prefix);
            EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
        }
    }

    // A server that answers every connection with bytes that never end a frame.
    int StartFlood()
    {
        StopFlood();
        int port = 0;
        const int s = ListenOnLoopback(4, &port);
        if (s < 0)
            return 0;
        m_flooding = true;
        m_listening = s;
        m_flood = std::thread([this, s] {
            const int client = ::accept(s, nullptr, nullptr);
            char request[256];
            if (client >= 0 && ::recv(client, request, sizeof request, 0) > 0) {
                const std::string junk(1024, '7');
                while (m_flooding && ::send(client, junk.data(), junk.size(), MSG_NOSIGNAL) > 0) {
                }
            }
            if (client >= 0)
                ::close(client);
        });
        return port;
    }

    std::atomic<bool> m_flooding = false;
    int m_listening = -1;
    std::thread m_flood;
};

// What the simulator makes today, for every command that talks to a drive.
TEST_F(ExitCodeTest, EveryDriveCommandFailsByTheRule)
{
    std::vector<Row> rows;
    for (Failure failure : {Failure::SilentDrive, Failure::LineGone}) {
        for (const char *command :
             {"scan --stations 1", "read --stations 1 -o OUT", "write FILE --stations 1",
              "get --station 1 F07", "set --station 1 F07=40.00", "monitor --stations 1 --count 2",
              "line backup -o FOLDER --stations 1-2", "line verify FOLDER --stations 1-2",
              "line restore FOLDER"})
            rows.push_back({failure, command, 1});
        rows.push_back({failure, "compare --drive --station 1 --freq 50", 2});
    }
    for (const char *command :
         {"set --station 1 F07=40.00", "write FILE --stations 1", "line restore FOLDER"})
        rows.push_back({Failure::RefusedValue, command, 1});
    rows.push_back({Failure::RefusedValue, "set --station 1 F07=abc", 2});
    rows.push_back({Failure::RefusedValue, "write '/nonexistent.qx7' --stations 1", 2});
    // Long enough to be under way when the signal comes: a thorough search of the line.
    for (const char *command : kLongCommands)
        rows.push_back({Failure::Interrupt, command, 130});
    for (const char *command : {"get --station 1 F07", "read --stations 1 -o OUT"})
        rows.push_back({Failure::Flood, command, 1});
    Check(rows);
}

// SIGTERM ends every command as SIGINT does, with the same code.
TEST_F(ExitCodeTest, TerminateEndsEveryCommandAsAnInterrupt)
{
    std::vector<Row> rows;
    for (const char *command : kLongCommands)
        rows.push_back({Failure::Terminate, command, 130});
    Check(rows);
}

} // namespace
