#pragma once

#include "comm/port/MbapFrame.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A Modbus TCP client as plain as a test needs: one socket to 127.0.0.1, frames out, frames in.
class MbapTestClient
{
public:
    explicit MbapTestClient(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~MbapTestClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MbapTestClient(const MbapTestClient &) = delete;
    MbapTestClient &operator=(const MbapTestClient &) = delete;

    bool Connected() const { return m_fd >= 0; }

    bool SendBytes(const std::vector<std::uint8_t> &bytes) const
    {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
               == static_cast<ssize_t>(bytes.size());
    }
    bool Send(std::uint16_t tid, std::uint8_t unit, const std::vector<std::uint8_t> &pdu) const
    {
        return SendBytes(EncodeMbap(tid, unit, pdu));
    }

    // The next frame within `wait`; nothing on a time-out or once the server closed.
    std::optional<MbapFrame> Receive(std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        for (;;) {
            MbapFrame frame;
            if (m_decoder.Next(frame) == MbapDecoder::Result::Frame)
                return frame;
            if (!ReadSome(end))
                return std::nullopt;
        }
    }

    // The reply to one request: its PDU, empty when none came.
    std::vector<std::uint8_t> Ask(std::uint8_t unit, const std::vector<std::uint8_t> &pdu)
    {
        const std::uint16_t tid = ++m_tid;
        if (!Send(tid, unit, pdu))
            return {};
        const std::optional<MbapFrame> reply = Receive();
        if (!reply || reply->transactionId != tid || reply->unit != unit)
            return {};
        return reply->pdu;
    }

    // True once the server closed the connection, within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait)
    {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (ReadSome(end)) {
        }
        return m_closed;
    }

private:
    // Reads what comes before `end`; false on a time-out or a close.
    bool ReadSome(std::chrono::steady_clock::time_point end)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd ready{m_fd, POLLIN, 0};
        if (m_closed || left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        std::uint8_t bytes[512];
        const ssize_t count = ::recv(m_fd, bytes, sizeof bytes, 0);
        if (count <= 0) {
            m_closed = true;
            return false;
        }
        m_decoder.Feed(bytes, static_cast<std::size_t>(count));
        return true;
    }

    int m_fd = -1;
    std::uint16_t m_tid = 0;
    bool m_closed = false;
    MbapDecoder m_decoder;
};
