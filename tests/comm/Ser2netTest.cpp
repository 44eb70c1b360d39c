#include "comm/port/Rfc2217Port.h"

#include "comm/Ser2netServer.h"
#include "comm/SimLineFixture.h"
#include "support/TempFolder.h"

#include <filesystem>

// Debian's ser2net in front of the simulator's pseudo-terminal: the line settings of the link
// reach the drives through an RFC 2217 server and not through a raw one. The simulated drives
// hear only a line set as they are (the pseudo-terminal shows its speed and stop bits).

namespace {

constexpr std::uint16_t kC50 = 0x0086; // the drive's speed: code 1 is 9600 bit/s
constexpr int kF07 = 7;

class Ser2netTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Ser2netServer::Installed()) << "ser2net is missing: run scripts/install-deps";
        m_folder = m_temp.Path();
        StartLine({Drive(1)});
        m_line->SetRegister(1, kC50, 1);
        // The server's own setting is the drives' default, not theirs.
        m_server = std::make_unique<Ser2netServer>(m_folder, m_line->SlavePath(), "38400n81");
        std::string error;
        ASSERT_TRUE(m_server->Start(&error)) << error;
    }

    void TearDown() override { m_server.reset(); }

    // Declared first, so the server has stopped before its folder goes.
    TempFolder m_temp{"qx725-ser2net"};
    std::string m_folder;
    std::unique_ptr<Ser2netServer> m_server;
};

TEST_F(Ser2netTest, LineSettingsReachTheDrivesThroughRfc2217Only)
{
    struct Case
    {
        bool rfc2217;
        int stopBits;
        bool answered;
    };
    for (const Case &c : {Case{false, 0, false}, Case{true, 2, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(std::string(c.rfc2217 ? "rfc2217" : "raw") + " stop "
                     + std::to_string(c.stopBits));
        const std::string address = c.rfc2217 ? m_server->Rfc2217Address() : m_server->RawAddress();
        ASSERT_EQ(m_protocol.Open(address, 2048, 2048), 0);
        ASSERT_EQ(m_protocol.SetState(9600, 8, 0, c.stopBits), 0);
        std::uint16_t value = 0;
        EXPECT_EQ(m_protocol.ReadParameter(1, kF07, &value), c.answered ? ReplyOk : NoReply);
        if (c.answered) {
            EXPECT_EQ(value, 5000);
        }
        if (c.rfc2217) {
            // The server's own report of its port, read back.
            const auto &server = dynamic_cast<Rfc2217Port &>(m_protocol.Port()).ServerSettings();
            EXPECT_EQ(server.baudRate, 9600);
            EXPECT_EQ(server.dataSize, 8);
            EXPECT_EQ(server.parity, 1) << "none";
            EXPECT_EQ(server.stopSize, c.stopBits == 2 ? 2 : 1);
        }
        m_protocol.Close();
        Ser2netServer::LetGo();
    }
}

} // namespace
