#include "cli/Interrupt.h"

#include "comm/port/PortInterrupt.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>

namespace {

// A second signal this soon after the first is the same stop sent twice, not a second Ctrl+C:
// timeout(1) signals its child and then the child's process group, and a busy machine may run
// the handler between the two. A person pressing Ctrl+C again takes longer than this.
constexpr std::int64_t kSameStopNs = 500'000'000;

std::atomic<std::int64_t> g_firstStopNs{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

std::int64_t NowNs() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now); // async-signal-safe
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec + 1;
}

void OnStopSignal(int signal)
{
    const std::int64_t now = NowNs();
    std::int64_t first = 0;
    if (g_firstStopNs.compare_exchange_strong(first, now)) {
        PortInterrupt::Raise();
        return;
    }
    if (now - first < kSameStopNs)
        return;
    // The command did not end on the first stop: this one ends the program the system's way,
    // once the handler returns (the signal stays blocked until then).
    struct sigaction fallback
    {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

} // namespace

void InstallInterruptHandlers()
{
    PortInterrupt::Prepare();
    struct sigaction action
    {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a system call that waits (a write to a pipe nobody reads) returns, so the
    // command can end. Should it not end, a second Ctrl+C ends the program (OnStopSignal).
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted()
{
    return PortInterrupt::Raised();
}

bool WaitUnlessInterrupted(std::chrono::milliseconds wait)
{
    // A descriptor poll() ignores: only the stop can end the wait early.
    pollfd nothing{-1, 0, 0};
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        if (PortInterrupt::Poll(nothing, static_cast<int>(left.count())) < 0 && Interrupted())
            return false;
    }
}
