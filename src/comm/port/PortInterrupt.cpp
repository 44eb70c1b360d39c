#include "comm/port/PortInterrupt.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// A signal handler may read these only if no lock is behind them.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<bool> g_raised{false};
std::atomic<int> g_readEnd{-1};
std::atomic<int> g_writeEnd{-1};
std::mutex g_making;

} // namespace

bool PortInterrupt::Prepare()
{
    const std::lock_guard lock(g_making);
    if (g_readEnd.load() >= 0)
        return true;
    int ends[2];
    // Non-blocking both ways: a handler never waits on a full pipe, a drain never on an empty one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_writeEnd.store(ends[1]);
    g_readEnd.store(ends[0]);
    // A stop raised before the pipe was there must still wake the first wait.
    if (g_raised.load())
        Raise();
    return true;
}

void PortInterrupt::Raise() noexcept
{
    const int savedErrno = errno;
    g_raised.store(true);
    if (const int fd = g_writeEnd.load(); fd >= 0) {
        const char byte = 1;
        // One byte is enough and is never read while the stop stands; a full pipe is as good.
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

bool PortInterrupt::Raised() noexcept
{
    return g_raised.load();
}

void PortInterrupt::Clear()
{
    g_raised.store(false);
    if (const int fd = g_readEnd.load(); fd >= 0) {
        char bytes[64];
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
    }
}

int PortInterrupt::Poll(pollfd &watch, int timeoutMs)
{
    watch.revents = 0;
    if (Raised()) {
        errno = ECANCELED;
        return -1;
    }
    pollfd watches[2] = {watch, {g_readEnd.load(), POLLIN, 0}};
    const int ready = ::poll(watches, 2, timeoutMs);
    // Raised() as well: a signal that interrupted this very poll() may have come before its
    // byte reached the pipe, or with no pipe made at all.
    if ((ready > 0 && watches[1].revents != 0) || Raised()) {
        errno = ECANCELED;
        return -1;
    }
    watch.revents = watches[0].revents;
    return ready;
}
