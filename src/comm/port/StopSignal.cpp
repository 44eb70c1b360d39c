#include "comm/port/StopSignal.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

StopSignal::~StopSignal()
{
    if (const int fd = m_readEnd.exchange(-1); fd >= 0)
        ::close(fd);
    if (const int fd = m_writeEnd.exchange(-1); fd >= 0)
        ::close(fd);
}

bool StopSignal::Prepare()
{
    const std::lock_guard lock(m_making);
    if (m_readEnd.load() >= 0)
        return true;
    int ends[2];
    // Non-blocking both ways: a handler never waits on a full pipe, a drain never on an empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_writeEnd.store(ends[1]);
    m_readEnd.store(ends[0]);
    // A stop raised before the pipe was there must still wake the first wait.
    if (m_raised.load())
        Raise();
    return true;
}

void StopSignal::Raise() noexcept
{
    const int savedErrno = errno;
    m_raised.store(true);
    if (const int fd = m_writeEnd.load(); fd >= 0) {
        const char byte = 1;
        // One byte is enough and is never read while the stop stands; a full pipe is as good.
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

void StopSignal::Clear()
{
    m_raised.store(false);
    if (const int fd = m_readEnd.load(); fd >= 0) {
        char bytes[64];
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
    }
}
