/*
 * Reads one simulated drive directly and then through a network server, and expects the same file
 * either way. SetUp puts the server in front of the line's pseudo-terminal, and the tests choose
 * the way by setting m_port before they call ReadInto. The second test stops the server during a
 * read and starts it again for the other kind of address.
 */
#include "cli/SimCtlFixture.h"
#include "comm/Ser2netServer.h"

#include <filesystem>
#include <thread>

// qx725ctl read through Debian's ser2net in front of the simulator's pseudo-terminal, by raw
// TCP and by RFC 2217.

namespace {

using namespace std::chrono_literals;

class NetworkReadTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        SimCtlFixture::SetUp();
        ASSERT_TRUE(Ser2netServer::Installed()) << "ser2net is missing: run scripts/install-deps";
        StartLine({Drive(1)});
        m_server = std::make_unique<Ser2netServer>(m_folder, m_line->SlavePath());
        StartServer();
    }

    void TearDown() override
    {
        // The server goes before the fixture's own clean-up, since it was started on the
        // pseudo-terminal of the fixture's line.
        m_server.reset();
        SimCtlFixture::TearDown();
    }

    void StartServer()
    {
        std::string error;
        ASSERT_TRUE(m_server->Start(&error)) << error;
    }

    std::vector<std::string> Addresses() const
    {
        return {m_server->RawAddress(), m_server->Rfc2217Address()};
    }

    CtlResult ReadInto(const std::string &name)
    {
        return Ctl("read --stations 1 -o '" + File(name) + "'");
    }

    std::unique_ptr<Ser2netServer> m_server;
};

TEST_F(NetworkReadTest, AWholeDriveReadThroughEitherKindOfServerGivesThePtyFile)
{
    // Must come before m_port is set, as this is the direct read that the others are compared
    // with.
    const CtlResult direct = ReadInto("pty.qx7");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    for (const std::string &address : Addresses()) {
        SCOPED_TRACE(address);
        m_port = address;
        const CtlResult read = ReadInto("net.qx7");
        ASSERT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(Read(File("net.qx7")), Read(File("pty.qx7")));
        // Without this, the second address could pass on the file left by the first.
        std::filesystem::remove(File("net.qx7"));
        Ser2netServer::LetGo();
    }
}

TEST_F(NetworkReadTest, AServerThatStopsMidReadIsReportedAndNothingHalfIsWritten)
{
    for (int kind = 0; kind < 2; ++kind) {
        m_port = Addresses()[static_cast<std::size_t>(kind)];
        SCOPED_TRACE(m_port);
        // The count of 30 below must come from this round's read alone.
        m_line->ClearRequests();
        std::thread stop([this] {
            // The time limit lets the thread end, and the join return, even when the read fails
            // before 30 requests.
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (m_line->Requests().size() < 30 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
            m_server->Stop();
        });
        const CtlResult read = ReadInto("half.qx7");
        stop.join();
        EXPECT_EQ(read.exitCode, 1);
        EXPECT_NE(read.err.find(m_port), std::string::npos) << read.err;
        EXPECT_FALSE(std::filesystem::exists(File("half.qx7")));
        StartServer();
    }
}

} // namespace
