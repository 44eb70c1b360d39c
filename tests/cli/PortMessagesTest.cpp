/*
 * Provokes three port failures and checks what the scan command prints for each: a port locked by
 * another process, a TCP port that refuses the connection, and a server that resets it after the
 * first request. The trace option is what brings the system's English error text into the output,
 * so the tests look for that text with the option and, for the refused connection, also for its
 * absence without it.
 */
#include "cli/SimCtlFixture.h"
#include "comm/Ser2netServer.h"
#include "support/LockHolder.h"
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>

// What qx725ctl says when it cannot have its port: in Chinese under every locale, the system's
// own words only in the trace, and the program that holds a busy port by name and pid.

namespace {

class PortMessagesTest : public SimCtlFixture
{};

bool Has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(PortMessagesTest, ABusyPortNamesTheProgramThatHoldsItAndWhatToDo)
{
    StartLine({Drive(1)});
    LockHolder holder(m_line->SlavePath(), "qx725-holder");
    ASSERT_TRUE(holder.Locked());
    const std::string pid = std::to_string(holder.Pid());

    const CtlResult busy = Ctl("scan --stations 1");
    EXPECT_NE(busy.exitCode, 0);
    EXPECT_TRUE(Has(busy.err, m_line->SlavePath() + ": 端口正被程序 qx725-holder (进程号 " + pid
                                  + ") 使用, 请在该程序中断开连接或退出该程序后重试"))
        << busy.err;
    EXPECT_TRUE(Has(busy.err, "kill " + pid)) << busy.err;

    // The same scan must now succeed, which shows that the lock alone caused the failure.
    holder.Stop();
    const CtlResult free = Ctl("scan --stations 1");
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

TEST_F(PortMessagesTest, ARefusedConnectionIsChineseUnderEveryLocaleAndEnglishOnlyInTheTrace)
{
    // Nothing is started on this port, so the connection is refused.
    const std::string address = "tcp://127.0.0.1:" + std::to_string(Ser2netServer::FreePort());
    // Settings for the child's environment. The last one leaves LC_ALL out, so that LANGUAGE and
    // LANG are tried as well.
    const char *locales[] = {"LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8", "LC_ALL=C LANG=C",
                             "LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "LANGUAGE=en LANG=de_DE.UTF-8"};
    for (const char *locale : locales) {
        SCOPED_TRACE(locale);
        const CtlResult plain = Run("scan --stations 1 --port " + address, locale);
        EXPECT_NE(plain.exitCode, 0);
        EXPECT_TRUE(Has(plain.err, address + ": 服务器拒绝连接")) << plain.err;
        EXPECT_TRUE(Has(plain.err, "请检查服务器地址")) << plain.err;
        EXPECT_FALSE(Has(plain.err, "refused")) << plain.err;

        const CtlResult traced = Run("--trace scan --stations 1 --port " + address, locale);
        EXPECT_TRUE(Has(traced.err, "端口错误: " + address + ": 服务器拒绝连接")) << traced.err;
        EXPECT_TRUE(Has(traced.err, "[ECONNREFUSED: Connection refused]")) << traced.err;
    }
}

// A serial server that takes the connection and resets it at the first request, as one does
// whose line was unplugged: the client's read fails with ECONNRESET.
class ResettingServer
{
public:
    // Without a listener no thread is started, and the destructor copes with that through
    // joinable(). The thread serves a single connection and then ends.
    ResettingServer()
    {
        m_listener = ListenOnLoopback(1, &m_port);
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] {
            const int peer = ::accept(m_listener, nullptr, nullptr);
            if (peer < 0)
                return;
            char request[64];
            // Waiting for a request makes sure the client is already connected and talking, so the
            // failure falls on its exchange and not on its connect.
            if (::recv(peer, request, sizeof request, 0) > 0) {
                // Lingering switched on with a time of zero makes close() send a reset instead of
                // an orderly end, which the client would see as end of stream.
                const linger reset{1, 0};
                ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            }
            ::close(peer);
        });
    }
    // The thread holds `this` and the destructor closes the descriptor, so a copy would close it
    // twice.
    ResettingServer(const ResettingServer &) = delete;
    ResettingServer &operator=(const ResettingServer &) = delete;
    // The order matters: the shutdown wakes a thread still waiting in accept(), the join waits for
    // its end, and only then is the descriptor closed, so the thread never uses a closed or reused
    // one.
    ~ResettingServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }

    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(PortMessagesTest, ALinkResetByTheServerIsToldInChineseAndLoggedInTheSystemsWords)
{
    ResettingServer server;
    const CtlResult result = Run("--trace scan --stations 1 --port " + server.Address());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(Has(result.err, "与串口服务器的连接已中断: " + server.Address()
                                    + " (连接被服务器断开, 请检查网线和串口服务器)"))
        << result.err;
    EXPECT_TRUE(Has(result.err, "[ECONNRESET: Connection reset by peer]")) << result.err;
    // The system's words stand only in the trace's line of the port error.
    std::istringstream lines(result.err);
    // Other lines may report the failure too, but only in the Chinese wording.
    for (std::string line; std::getline(lines, line);) {
        if (Has(line, "reset by peer")) {
            EXPECT_TRUE(Has(line, "端口错误: ")) << line;
        }
    }
}

} // namespace
