#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "journal/Journal.h"
#include "journal/JournalFilter.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"

#include "SimCtlFixture.h"
#include "support/PipedProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

// qx725ctl serve in front of a simulated line, pymodbus's TCP client as the control system.

namespace {

using namespace std::chrono_literals;

// qx725ctl serve as a child, its standard error on the pipe.
class ServeProgram : public PipedProgram
{
public:
    ServeProgram(const std::string &folder, const std::string &arguments)
        : PipedProgram({"/bin/sh", "-c",
                        "QX725_CONFIG_DIR='" + folder + "' exec " + QX_CTL_PROGRAM + " serve "
                            + arguments + " 2>&1"})
    {}

    // The port it listens on, from its first line; 0 when it did not come up.
    int Port()
    {
        const std::string line = FirstLine(20000);
        m_said += line + "\n";
        const std::size_t on = line.rfind(" on 127.0.0.1:");
        if (line.rfind("serving ", 0) != 0 || on == std::string::npos)
            return 0;
        return std::stoi(line.substr(on + 14));
    }
    // Its lines until one holds `text`; false when none came within the time-out.
    bool Says(const std::string &text)
    {
        for (int lines = 0; lines < 50; ++lines) {
            const std::string line = FirstLine(5000);
            if (line.empty())
                return false;
            m_said += line + "\n";
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    const std::string &Said() const { return m_said; }

private:
    std::string m_said;
};

class ServeCommandTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        SimCtlFixture::SetUp();
        StartLine({Drive(1), Drive(2)});
    }

    std::unique_ptr<ServeProgram> Serve(const std::string &options)
    {
        auto serve = std::make_unique<ServeProgram>(
            m_folder, "--port " + m_line->SlavePath() + " --listen 127.0.0.1:0 " + options);
        m_servePort = serve->Port();
        EXPECT_GT(m_servePort, 0) << serve->Said();
        return serve;
    }

    // pymodbus_client.py with these arguments, its lines.
    std::string Client(const std::string &arguments) const
    {
        return RunProgram(ClientCommand(arguments)).output;
    }
    std::string ClientCommand(const std::string &arguments) const
    {
        return "/usr/bin/python3 " + std::string(QX_TEST_DATA_DIR) + "/pymodbus_client.py "
               + std::to_string(m_servePort) + " " + arguments + " 2>&1";
    }

    // The lines a poll of `count` registers from `start` gives, `cycles` times, and "done".
    std::string Polled(int station, std::uint16_t start, int count, int cycles) const
    {
        std::string values;
        for (int n = 0; n < count; ++n)
            values += (n ? " " : "")
                      + std::to_string(
                          m_line->Register(station, static_cast<std::uint16_t>(start + n)));
        std::string lines;
        for (int cycle = 0; cycle < cycles; ++cycle)
            lines += values + "\n";
        return lines + "done\n";
    }

    int m_servePort = 0;
};

TEST_F(ServeCommandTest, TwoPollersAtOnceBesideOurOwnRead)
{
    const auto serve = Serve("");
    // Both control systems' polls and a read of a whole drive by our own command line at the
    // same time, each through its own connection.
    const std::string first = File("first.txt");
    const std::string second = File("second.txt");
    const std::string file = File("served.qx7");
    const std::string ownRead = "QX725_CONFIG_DIR='" + m_folder + "' " + QX_CTL_PROGRAM
                                + " read -q --port modbus-tcp://127.0.0.1:"
                                + std::to_string(m_servePort) + " -o '" + file + "'";
    const ProgramResult read
        = RunProgram("(" + ClientCommand("read 1 0 10 25") + " >'" + first + "' & "
                     + ClientCommand("read 2 32 10 25") + " >'" + second + "' & " + ownRead
                     + " 2>&1; status=$?; wait; exit $status)");
    EXPECT_EQ(Read(first), Polled(1, 0, 10, 25));
    EXPECT_EQ(Read(second), Polled(2, 32, 10, 25));
    ASSERT_EQ(read.exitCode, 0) << read.output;
    AppState app;
    CKestrinDoc doc(app);
    ASSERT_TRUE(doc.OnOpenDocument(file).Ok());
    for (int row = 0; row < kParamRows; ++row)
        EXPECT_EQ(doc.Values[row], m_line->Register(1, RegisterOf(IdOfIndex(row))))
            << CodeText(IdOfIndex(row));
    EXPECT_TRUE(serve->Says("connected")) << serve->Said();
}

TEST_F(ServeCommandTest, WritesRefusedUnlessAllowedThenOnRecord)
{
    const std::uint16_t f07 = RegisterOf(7);
    const std::uint16_t before = m_line->Register(1, f07);
    const std::uint16_t value = before == 4000 ? 4500 : 4000;
    const std::string write = "write 1 " + std::to_string(f07) + " " + std::to_string(value);
    {
        const auto serve = Serve("");
        EXPECT_EQ(Client(write), "exception 01\ndone\n");
        EXPECT_EQ(m_line->Register(1, f07), before);
    }
    const auto serve = Serve("--allow-write");
    EXPECT_EQ(Client(write), "written\ndone\n");
    EXPECT_EQ(m_line->Register(1, f07), value);
    CJournal journal;
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Open(JournalPath()) && journal.Query(JournalFilter{}, rows))
        << journal.Error();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].program, "qx725ctl serve");
    EXPECT_EQ(rows[0].user.rfind("127.0.0.1:", 0), 0u) << rows[0].user;
    EXPECT_EQ(rows[0].code, "F07");
    EXPECT_EQ(rows[0].port, m_line->SlavePath());
    EXPECT_EQ(rows[0].outcome, "confirmed");
}

TEST_F(ServeCommandTest, SilentStationThenTheLineKilled)
{
    const auto serve = Serve("--stations 1,9");
    EXPECT_EQ(Client("read 9 0 1 1"), "exception 0B\ndone\n");
    EXPECT_EQ(Client("read 2 0 1 1"), "exception 0B\ndone\n"); // not among those served
    EXPECT_EQ(Client("read 1 0 1 1"), Polled(1, 0, 1, 1));
    m_line->Stop();
    EXPECT_EQ(Client("read 1 0 1 2"), "exception 0A\nexception 0A\ndone\n");
}

TEST_F(ServeCommandTest, ClientsOnStderrAndSigtermWithinASecond)
{
    auto serve = Serve("--max-clients 1 --idle-timeout 300");
    // One client stays connected without a word until it is idle; a second one meanwhile is
    // turned away.
    const std::string port = std::to_string(m_servePort);
    const std::string clients
        = "import socket; a = socket.create_connection(('127.0.0.1', " + port
          + ")); b = socket.create_connection(('127.0.0.1', " + port
          + ")); b.settimeout(5); print('second', b.recv(1)); a.settimeout(5); print('first', "
            "a.recv(1))";
    EXPECT_EQ(RunProgram("/usr/bin/python3 -c \"" + clients + "\" 2>&1").output,
              "second b''\nfirst b''\n");
    EXPECT_TRUE(serve->Says("turned away")) << serve->Said();
    EXPECT_TRUE(serve->Says("left: idle")) << serve->Said();
    // A request to a silent station is on the line when the stop comes.
    PipedProgram polling({"/bin/sh", "-c", ClientCommand("read 9 0 1 5")});
    EXPECT_TRUE(serve->Says("connected")) << serve->Said();
    std::this_thread::sleep_for(300ms);
    const auto start = std::chrono::steady_clock::now();
    const int exitCode = serve->Stop(SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(exitCode, 130); // stopped, not killed
}

} // namespace
