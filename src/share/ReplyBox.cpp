/*
 * Passes replies between threads through a locked queue, with an eventfd counter as the wake-up.
 */
#include "share/ReplyBox.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

ReplyBox::ReplyBox()
    : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{}

ReplyBox::~ReplyBox()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ReplyBox::Put(Reply reply)
{
    {
        const std::lock_guard lock(m_mutex);
        m_replies.push_back(std::move(reply));
    }
    Wake();
}

void ReplyBox::Wake()
{
    const std::uint64_t one = 1;
    if (m_fd >= 0)
        (void)!::write(m_fd, &one, sizeof one);
}

std::deque<ReplyBox::Reply> ReplyBox::Take()
{
    // The counter is cleared before the queue is emptied: a reply put in between costs one empty
    // wake, while the other order could lose its wake.
    std::uint64_t count = 0;
    if (m_fd >= 0)
        (void)!::read(m_fd, &count, sizeof count);
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_replies, {});
}
