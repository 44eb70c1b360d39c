/*
 * Waits on a device's descriptor and on the stop signals in one ppoll(), so that a stop ends the
 * wait at once. The process-wide stop is shared by all threads, the other is a pointer kept per
 * thread. Every public wait ends in the first PollWith; PollToFinish passes null for the thread's
 * stop, which leaves only the process-wide one to end it.
 */
#include "comm/port/PortInterrupt.h"

#include "comm/port/StopSignal.h"

#include <cerrno>
#include <ctime>

namespace {

StopSignal g_process;
thread_local StopSignal *t_thread = nullptr;

bool ThreadRaised() noexcept
{
    return t_thread != nullptr && t_thread->Raised();
}

// `timeout` null: no limit.
int PollWith(pollfd &watch, const timespec *timeout, StopSignal *threadStop)
{
    watch.revents = 0;
    // Checked before polling, so a stop raised earlier ends the wait even when the device is
    // ready; revents is already 0 then.
    if (g_process.Raised() || (threadStop != nullptr && threadStop->Raised())) {
        errno = ECANCELED;
        return -1;
    }
    // ppoll() skips an entry whose descriptor is negative, so a thread without a stop needs no
    // shorter array.
    pollfd watches[3] = {watch,
                         {g_process.WaitEnd(), POLLIN, 0},
                         {threadStop != nullptr ? threadStop->WaitEnd() : -1, POLLIN, 0}};
    const int ready = ::ppoll(watches, 3, timeout, nullptr);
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

int PollWith(pollfd &watch, std::chrono::microseconds timeout, StopSignal *threadStop)
{
    if (timeout.count() < 0)
        return PollWith(watch, nullptr, threadStop);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    // Whole seconds and the rest in nanoseconds: 2,500,300 µs become 2 s and 500,300,000 ns, as
    // tv_nsec must stay below one second.
    const timespec limit{static_cast<time_t>(seconds.count()),
                         static_cast<long>((timeout - seconds).count()) * 1000L};
    return PollWith(watch, &limit, threadStop);
}

std::chrono::microseconds FromMs(int timeoutMs)
{
    return timeoutMs < 0 ? std::chrono::microseconds(-1) : std::chrono::milliseconds(timeoutMs);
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
    // Only the pointer is kept, so the stop must outlive this thread's waits or be replaced with
    // null first.
    t_thread = stop;
}

int PortInterrupt::Poll(pollfd &watch, int timeoutMs)
{
    return PollWith(watch, FromMs(timeoutMs), t_thread);
}

int PortInterrupt::Poll(pollfd &watch, std::chrono::microseconds timeout)
{
    return PollWith(watch, timeout, t_thread);
}

int PortInterrupt::PollToFinish(pollfd &watch, int timeoutMs)
{
    return PollWith(watch, FromMs(timeoutMs), nullptr);
}
