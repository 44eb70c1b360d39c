#include "sim/WirePacer.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSocket(int fd)
{
    struct stat info
    {};
    return ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

WirePacer::WirePacer(int fd, int wakeFd, int tapFd)
    : m_fd(fd)
    , m_wakeFd(wakeFd)
    , m_tapFd(tapFd)
    , m_socket(IsSocket(fd))
{}

bool WirePacer::SleepUntil(Clock::time_point when) const
{
    for (;;) {
        const auto left = when - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<time_t>(seconds.count()),
                               static_cast<long>((left - seconds) / std::chrono::nanoseconds(1))};
        pollfd wake{m_wakeFd, POLLIN, 0};
        // ppoll for its nanosecond time-out: at 38400 bit/s a character lasts 260 us.
        const int ready = ::ppoll(&wake, 1, &timeout, nullptr);
        if (ready > 0)
            return false;
        if (ready < 0 && errno != EINTR)
            return true;
    }
}

bool WirePacer::Send(const std::string &bytes, Clock::time_point start,
                     std::chrono::nanoseconds characterTime, std::chrono::nanoseconds gap) const
{
    auto dueTime = [&](std::size_t i) {
        return start + characterTime * static_cast<long>(i + 1) + gap * static_cast<long>(i);
    };
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!SleepUntil(dueTime(sent)))
            return false;
        // Everything that is due goes out in one write; a late wake-up catches up at once.
        const auto now = Clock::now();
        std::size_t due = sent + 1;
        while (due < bytes.size() && dueTime(due) <= now)
            ++due;
        Write(bytes.data() + sent, due - sent);
        Tap(bytes.data() + sent, due - sent);
        sent = due;
    }
    return true;
}

void WirePacer::Write(const char *bytes, std::size_t count) const
{
    while (count > 0) {
        // On a socket whose client has gone, MSG_NOSIGNAL gives EPIPE instead of SIGPIPE.
        const ssize_t written
            = m_socket ? ::send(m_fd, bytes, count, MSG_NOSIGNAL) : ::write(m_fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        // A full buffer means nobody reads the line; like a real line it drops the bytes.
        if (written <= 0)
            return;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void WirePacer::Tap(const char *bytes, std::size_t count) const
{
    // A tap nobody reads fills up; the listener that comes later starts from a fresh queue.
    if (m_tapFd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(m_tapFd, bytes, count);
    }
}
