#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// Where the line's owner thread leaves the answers of served requests for the server's thread,
// and what wakes that thread's poll: an eventfd, readable while anything waits. Shared by the
// server and the jobs it posted, so that a job that ends after the server went still has
// somewhere to put its answer.
class ReplyBox
{
public:
    struct Reply
    {
        std::uint64_t connection = 0;
        std::uint16_t transactionId = 0;
        std::uint8_t unit = 0;
        std::vector<std::uint8_t> pdu;
    };

    ReplyBox();
    ~ReplyBox();
    ReplyBox(const ReplyBox &) = delete;
    ReplyBox &operator=(const ReplyBox &) = delete;

    // -1 when the system gave no eventfd.
    int WakeFd() const { return m_fd; }
    void Put(Reply reply);
    // Wakes the poll without an answer (a stop).
    void Wake();
    // Every answer that came; the wake is cleared.
    std::deque<Reply> Take();

private:
    int m_fd;
    std::mutex m_mutex;
    std::deque<Reply> m_replies;
};
