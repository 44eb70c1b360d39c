#pragma once

// A serial device server of the test's own on the loopback interface, which answers as a test
// needs it to, and misbehaves on purpose: silent, flooding, with a Telnet subnegotiation it
// never closes or a setting answered with an over-long value. It serves one client at a time on
// a thread of its own, raw or with RFC 2217's side of the Telnet negotiation; it echoes the
// requests it is to answer, which is the right reply to a loopback.

#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class RogueServer
{
public:
    enum class Mode {
        Silent,      // takes everything, says nothing (no Telnet negotiation either)
        Echo,        // echoes every request; the one numbered lateRequest comes 600 ms late
        FloodJunk,   // echoes the first request, then sends hex digits without end, no LF
        FloodFrames, // echoes the first request, then sends well-formed frames of station 99
        OpenSub,     // Telnet: echoes the first request, then opens a subnegotiation and floods
                     // inside it without ever closing it
        LongAnswer,  // Telnet: answers the speed setting with a value of 70 bytes
    };

    static constexpr unsigned char kIac = 255, kSb = 250, kSe = 240, kWill = 251, kDo = 253;
    static constexpr unsigned char kComPort = 44, kPurge = 12;
    static constexpr auto kLateBy = std::chrono::milliseconds(600);
    static constexpr std::size_t kFloodAhead = 1 << 20;

    RogueServer(Mode mode, bool telnet, int lateRequest = -1)
        : m_mode(mode)
        , m_telnet(telnet)
        , m_lateRequest(lateRequest)
    {
        m_listen = ListenOnLoopback(4, &m_port);
        if (m_listen < 0)
            return;
        m_thread = std::thread([this] { Serve(); });
    }
    ~RogueServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
    }
    RogueServer(const RogueServer &) = delete;
    RogueServer &operator=(const RogueServer &) = delete;

    std::string Address() const
    {
        return (m_telnet ? "rfc2217://127.0.0.1:" : "tcp://127.0.0.1:") + std::to_string(m_port);
    }
    int Connections() const { return m_connections; }
    int Requests() const { return m_requests; }
    int Purges() const { return m_purges; }
    // Ends the client's connection from the server's side, as a server that stops does.
    void Hangup() { m_hangup = true; }

private:
    enum class In { Data, Iac, Option, Sub, SubIac };

    void Serve()
    {
        while (!m_stop) {
            pollfd watch{m_listen, POLLIN, 0};
            if (::poll(&watch, 1, 20) <= 0)
                continue;
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                continue;
            ++m_connections;
            Talk(client);
            ::close(client);
        }
    }

    void Talk(int client)
    {
        m_in = In::Data;
        m_frame.clear();
        m_out.clear();
        m_sent = 0;
        m_flooding = false;
        m_hangup = false;
        if (m_telnet && m_mode != Mode::Silent)
            m_out += {char(kIac), char(kDo),  char(kComPort), char(kIac), char(kWill),
                      0,          char(kIac), char(kDo),      0};
        while (!m_stop && !m_hangup) {
            if (m_lateDue && std::chrono::steady_clock::now() >= m_lateAt) {
                m_out += m_late;
                m_lateDue = false;
            }
            // Kept far ahead of the client, so its socket never runs dry.
            if (m_flooding && m_out.size() - m_sent < kFloodAhead)
                m_out += FloodBlock();
            pollfd watch{client, short(POLLIN | (m_out.size() > m_sent ? POLLOUT : 0)), 0};
            if (::poll(&watch, 1, 10) < 0)
                return;
            if ((watch.revents & POLLIN) != 0) {
                char bytes[512];
                const ssize_t n = ::recv(client, bytes, sizeof bytes, 0);
                if (n <= 0)
                    return;
                for (ssize_t i = 0; i < n; ++i)
                    Heard(static_cast<unsigned char>(bytes[i]));
            }
            if ((watch.revents & POLLOUT) != 0 && !m_out.empty()) {
                const ssize_t n
                    = ::send(client, m_out.data() + m_sent, m_out.size() - m_sent, MSG_NOSIGNAL);
                if (n < 0 && errno != EAGAIN)
                    return;
                m_sent += n > 0 ? static_cast<std::size_t>(n) : 0;
                if (m_sent == m_out.size() || m_sent > kFloodAhead) {
                    m_out.erase(0, m_sent);
                    m_sent = 0;
                }
            }
        }
    }

    const std::string &FloodBlock()
    {
        if (m_flood.empty()) {
            // Station 99's reply to a read answers nothing we ask.
            const std::string unit
                = m_mode == Mode::FloodFrames ? ":630302000098\r\n" : "0123456789ABCDEF";
            while (m_flood.size() < kFloodAhead)
                m_flood += unit;
        }
        return m_flood;
    }

    void Heard(unsigned char b)
    {
        if (!m_telnet) {
            Data(b);
            return;
        }
        switch (m_in) {
        case In::Data:
            if (b == kIac)
                m_in = In::Iac;
            else
                Data(b);
            break;
        case In::Iac:
            m_in = b == kSb ? In::Sub : b >= kWill ? In::Option : In::Data;
            m_sub.clear();
            if (b == kIac) {
                Data(b);
                m_in = In::Data;
            }
            break;
        case In::Option:
            m_in = In::Data;
            break;
        case In::Sub:
            if (b == kIac)
                m_in = In::SubIac;
            else
                m_sub += static_cast<char>(b);
            break;
        case In::SubIac:
            m_in = b == kIac ? In::Sub : In::Data;
            if (b == kIac)
                m_sub += static_cast<char>(b);
            else if (b == kSe)
                Subnegotiation();
            break;
        }
    }

    // A COM-PORT-OPTION command: answered with its code plus 100 and its own value.
    void Subnegotiation()
    {
        if (m_mode == Mode::Silent || m_sub.size() < 2 || (unsigned char)m_sub[0] != kComPort)
            return;
        const auto command = static_cast<unsigned char>(m_sub[1]);
        m_purges += command == kPurge;
        std::string value = m_sub.substr(2);
        if (m_mode == Mode::LongAnswer && command == 1)
            value = std::string(70, '\x7f');
        m_out += {char(kIac), char(kSb), char(kComPort), char(command + 100)};
        m_out += value + std::string{char(kIac), char(kSe)};
    }

    void Data(unsigned char b)
    {
        m_frame += static_cast<char>(b);
        if (b != '\n')
            return;
        const int number = m_requests++;
        if (m_mode == Mode::Silent || m_flooding) {
            m_frame.clear();
            return;
        }
        if (number == m_lateRequest) {
            m_late = m_frame;
            m_lateAt = std::chrono::steady_clock::now() + kLateBy;
            m_lateDue = true;
        } else {
            m_out += m_frame;
        }
        m_frame.clear();
        if (m_mode == Mode::OpenSub)
            m_out += {char(kIac), char(kSb), char(kComPort), char(107)};
        m_flooding
            = m_mode == Mode::FloodJunk || m_mode == Mode::FloodFrames || m_mode == Mode::OpenSub;
    }

    const Mode m_mode;
    const bool m_telnet;
    const int m_lateRequest;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangup{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_purges{0};
    // The serving thread's own.
    In m_in = In::Data;
    std::string m_sub;
    std::string m_frame;
    std::string m_out;
    std::size_t m_sent = 0; // of m_out
    std::string m_flood;
    bool m_flooding = false;
    std::string m_late;
    std::chrono::steady_clock::time_point m_lateAt;
    bool m_lateDue = false;
};
