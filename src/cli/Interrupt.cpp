#include "cli/Interrupt.h"

#include "comm/port/PortInterrupt.h"

#include <csignal>

namespace {

void OnStopSignal(int)
{
    PortInterrupt::Raise();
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
    // command can end. SA_RESETHAND: should it not end, a second Ctrl+C ends the program.
    action.sa_flags = SA_RESETHAND;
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
