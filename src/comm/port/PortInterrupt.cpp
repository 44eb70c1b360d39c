#include "comm/port/PortInterrupt.h"

#include "comm/port/StopSignal.h"

#include <cerrno>

namespace {

StopSignal g_process;
thread_local StopSignal *t_thread = nullptr;

bool ThreadRaised() noexcept
{
    return t_thread != nullptr && t_thread->Raised();
}

int PollWith(pollfd &watch, int timeoutMs, StopSignal *threadStop)
{
    watch.revents = 0;
    if (g_process.Raised() || (threadStop != nullptr && threadStop->Raised())) {
        errno = ECANCELED;
        return -1;
    }
    pollfd watches[3] = {watch,
                         {g_process.WaitEnd(), POLLIN, 0},
                         {threadStop != nullptr ? threadStop->WaitEnd() : -1, POLLIN, 0}};
    const int ready = ::poll(watches, 3, timeoutMs);
    // Raised() as well: a signal that interrupted this very poll() may have come before its
    // byte reached the pipe, or with no pipe made at all.
    const bool stopped = (ready > 0 && (watches[1].revents != 0 || watches[2].revents != 0))
                         || g_process.Raised() || (threadStop != nullptr && threadStop->Raised());
    if (stopped) {
        errno = ECANCELED;
        return -1;
    }
    watch.revents = watches[0].revents;
    return ready;
}

} // namespace

bool PortInterrupt::Prepare()
{
    return g_process.Prepare();
}

void PortInterrupt::Raise() noexcept
{
    g_process.Raise();
}

bool PortInterrupt::Raised() noexcept
{
    return g_process.Raised() || ThreadRaised();
}

void PortInterrupt::Clear()
{
    g_process.Clear();
}

void PortInterrupt::WatchOnThisThread(StopSignal *stop) noexcept
{
    t_thread = stop;
}

int PortInterrupt::Poll(pollfd &watch, int timeoutMs)
{
    return PollWith(watch, timeoutMs, t_thread);
}

int PortInterrupt::PollToFinish(pollfd &watch, int timeoutMs)
{
    return PollWith(watch, timeoutMs, nullptr);
}
