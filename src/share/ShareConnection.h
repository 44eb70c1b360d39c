#pragma once

#include "comm/port/MbapFrame.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One client of the server: its socket, the stream of its frames, the requests that wait for
// the line (a bounded queue: while it is full nothing more is read from the client, so a
// client that sends faster than the line answers is held back by TCP, not by the others), and
// the replies not yet sent.
class ShareConnection
{
public:
    using Clock = std::chrono::steady_clock;

    // Takes the socket (non-blocking) and closes it when going.
    ShareConnection(int fd, std::uint64_t id, std::string client, std::size_t queueLimit,
                    Clock::time_point now);
    ~ShareConnection();
    ShareConnection(const ShareConnection &) = delete;
    ShareConnection &operator=(const ShareConnection &) = delete;

    int Fd() const { return m_fd; }
    std::uint64_t Id() const { return m_id; }
    const std::string &Client() const { return m_client; }

    // Room for more requests and for their replies: the poll asks for input then.
    bool WantsInput() const;
    bool WantsOutput() const { return !m_out.empty(); }
    // Reads what came; false when the client closed or the socket failed (`why` says which).
    bool Receive(Clock::time_point now, std::string &why);
    // The next whole frame the client sent, while there is room for it; Bad once its stream
    // cannot be framed.
    MbapDecoder::Result NextFrame(MbapFrame &frame);

    void Queue(MbapFrame frame) { m_queue.push_back(std::move(frame)); }
    bool HasRequest() const { return !m_queue.empty(); }
    MbapFrame TakeRequest();
    // A request of this client is with the line.
    void SetOnLine(bool onLine) { m_onLine = onLine; }
    // Nothing waits for the line or for the socket.
    bool Quiet() const { return m_queue.empty() && !m_onLine && m_out.empty(); }

    // Queues the reply and sends what the socket takes.
    void Send(std::uint16_t transactionId, std::uint8_t unit, const std::vector<std::uint8_t> &pdu);
    // Sends what waits; false when the socket failed.
    bool Flush(std::string &why);

    // Nothing heard or answered for `idle`, and nothing waiting or owed.
    bool IdleSince(Clock::time_point now, Clock::duration idle) const;
    // When it is idle so long, if nothing comes meanwhile; never while something waits.
    Clock::time_point IdleDeadline(Clock::duration idle) const;

private:
    int m_fd;
    std::uint64_t m_id;
    std::string m_client;
    std::size_t m_queueLimit;
    Clock::time_point m_lastHeard; // or answered
    MbapDecoder m_decoder;
    std::deque<MbapFrame> m_queue;
    bool m_onLine = false;
    std::vector<std::uint8_t> m_out;
};
