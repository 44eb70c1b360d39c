#include "cli/SimCtlFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// A serial server on 127.0.0.1 that, once the first request came, floods the line: bytes that
// never end a frame, or well-formed frames without end. get fails within its time, never hangs.

namespace {

using Clock = std::chrono::steady_clock;

class FloodingServer
{
public:
    explicit FloodingServer(std::string flood)
        : m_flood(std::move(flood))
    {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        m_ok = m_listen >= 0 && pipe(m_stop) == 0
               && bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
               && listen(m_listen, 1) == 0
               && getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        m_port = ntohs(address.sin_port);
        if (m_ok)
            m_thread = std::thread([this] { Serve(); });
    }

    ~FloodingServer()
    {
        if (m_thread.joinable()) {
            (void)!write(m_stop[1], "x", 1);
            m_thread.join();
        }
        for (int fd : {m_listen, m_stop[0], m_stop[1]}) {
            if (fd >= 0)
                close(fd);
        }
    }

    bool Ok() const { return m_ok; }
    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(m_port); }

private:
    // Waits for `fd` to be ready for `events`; false when told to stop.
    bool Wait(int fd, short events) const
    {
        pollfd watch[2] = {{fd, events, 0}, {m_stop[0], POLLIN, 0}};
        return poll(watch, 2, -1) > 0 && !(watch[1].revents & POLLIN);
    }

    void Serve()
    {
        if (!Wait(m_listen, POLLIN))
            return;
        const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        char request[64];
        if (client >= 0 && Wait(client, POLLIN) && recv(client, request, sizeof request, 0) > 0) {
            std::string burst;
            while (burst.size() < 4096)
                burst += m_flood;
            while (Wait(client, POLLOUT)
                   && send(client, burst.data(), burst.size(), MSG_NOSIGNAL | MSG_DONTWAIT) > 0) {
            }
        }
        if (client >= 0)
            close(client);
    }

    std::string m_flood;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    int m_port = 0;
    bool m_ok = false;
    std::thread m_thread;
};

class HostileServerTest : public SimCtlFixture
{};

TEST_F(HostileServerTest, AFloodFailsGetWithinTenSeconds)
{
    struct Case
    {
        const char *name;
        std::string flood;
    };
    // F01 = 1 from station 1: a frame that answers the read, again and again.
    for (const Case &c : {Case{"bytes without a frame end", "0123456789ABCDEF:01030200"},
                          Case{"well-formed frames", ":0103020001F9\r\n"}}) {
        SCOPED_TRACE(c.name);
        FloodingServer server(c.flood);
        ASSERT_TRUE(server.Ok());
        m_port = server.Address();
        const Clock::time_point start = Clock::now();
        // A hang is ended by its process id after a minute, and fails the test.
        const CtlResult get = Ctl("get --station 1 F01", "", "timeout -s KILL 60");
        const auto took = Clock::now() - start;
        EXPECT_EQ(get.exitCode, 1) << get.out << get.err;
        EXPECT_LT(took, std::chrono::seconds(10));
        EXPECT_EQ(get.out.find("F01="), std::string::npos) << get.out;
    }
}

} // namespace
