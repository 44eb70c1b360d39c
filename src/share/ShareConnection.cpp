/*
 * Buffers one client's traffic in both directions without blocking: Receive feeds raw bytes to the
 * decoder, NextFrame hands out whole frames, and Send appends encoded replies that Flush later
 * writes. The request queue and the unsent bytes together decide whether more input is taken. The
 * idle clock counts only while nothing is queued, on the line or unsent.
 */
#include "share/ShareConnection.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Replies owed beyond this (a client that sends but does not read) hold its input back.
constexpr std::size_t kMostUnsent = std::size_t{16} * 1024;

} // namespace

ShareConnection::ShareConnection(int fd, std::uint64_t id, std::string client,
                                 std::size_t queueLimit, Clock::time_point now)
    : m_fd(fd)
    , m_id(id)
    , m_client(std::move(client))
    , m_queueLimit(queueLimit)
    , m_lastHeard(now)
{}

ShareConnection::~ShareConnection()
{
    ::close(m_fd);
}

bool ShareConnection::WantsInput() const
{
    return m_queue.size() < m_queueLimit && m_out.size() < kMostUnsent;
}

bool ShareConnection::Receive(Clock::time_point now, std::string &why)
{
    std::array<std::uint8_t, 4096> bytes{};
    const ssize_t count = ::recv(m_fd, bytes.data(), bytes.size(), 0);
    if (count == 0) {
        why = "closed by the client";
        return false;
    }
    if (count < 0) {
        // Nothing to read just now is no failure, and the idle clock stays as it was.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return true;
        why = std::strerror(errno);
        return false;
    }
    m_lastHeard = now;
    m_decoder.Feed(bytes.data(), static_cast<std::size_t>(count));
    return true;
}

MbapDecoder::Result ShareConnection::NextFrame(MbapFrame &frame)
{
    // With no room, whole frames stay in the decoder for a later call, but a broken stream is
    // still reported at once.
    if (!WantsInput() && !m_decoder.IsBad())
        return MbapDecoder::Result::NeedMore;
    return m_decoder.Next(frame);
}

MbapFrame ShareConnection::TakeRequest()
{
    // The queue must not be empty; callers check HasRequest first.
    MbapFrame frame = std::move(m_queue.front());
    m_queue.pop_front();
    return frame;
}

void ShareConnection::Send(std::uint16_t transactionId, std::uint8_t unit,
                           const std::vector<std::uint8_t> &pdu)
{
    const std::vector<std::uint8_t> frame = EncodeMbap(transactionId, unit, pdu);
    // Answering restarts the idle time, so a slow line does not count against the client.
    m_lastHeard = Clock::now();
    m_out.insert(m_out.end(), frame.begin(), frame.end());
}

bool ShareConnection::Flush(std::string &why)
{
    while (!m_out.empty()) {
        const ssize_t sent = ::send(m_fd, m_out.data(), m_out.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true;
            if (errno == EINTR)
                continue;
            why = std::strerror(errno);
            return false;
        }
        // A partial send drops only the bytes that went, and the rest keeps its order.
        m_out.erase(m_out.begin(), m_out.begin() + sent);
    }
    return true;
}

bool ShareConnection::IdleSince(Clock::time_point now, Clock::duration idle) const
{
    return Quiet() && now - m_lastHeard >= idle;
}

ShareConnection::Clock::time_point ShareConnection::IdleDeadline(Clock::duration idle) const
{
    // The far maximum means no deadline, which lets the caller take a plain minimum over its
    // connections.
    return Quiet() ? m_lastHeard + idle : Clock::time_point::max();
}
