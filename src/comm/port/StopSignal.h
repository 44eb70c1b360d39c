#pragma once

#include <atomic>
#include <mutex>

// A stop that wakes a poll(): a flag and a self-pipe that becomes readable when it is raised.
// A flag looked at between reads would leave a wait of up to a whole time-out after the stop; a
// pipe in the poll() set ends the wait itself. Raise is safe in a signal handler and from any
// thread. Constant-initialised, so that a stop at namespace scope is there before any handler.
class StopSignal
{
public:
    constexpr StopSignal() = default;
    ~StopSignal();
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;

    // Makes the pipe, once. False when the system gives none: a stop then still ends the waits
    // that look at Raised(), at their time-outs.
    bool Prepare();
    void Raise() noexcept;
    bool Raised() const noexcept { return m_raised.load(); }
    // Back to no stop asked; the pipe is drained.
    void Clear();
    // The end to poll() for POLLIN, or -1 before Prepare.
    int WaitEnd() const noexcept { return m_readEnd.load(); }

private:
    // A signal handler may read these only if no lock is behind them.
    static_assert(std::atomic<bool>::is_always_lock_free);
    static_assert(std::atomic<int>::is_always_lock_free);

    std::atomic<bool> m_raised{false};
    std::atomic<int> m_readEnd{-1};
    std::atomic<int> m_writeEnd{-1};
    std::mutex m_making;
};
