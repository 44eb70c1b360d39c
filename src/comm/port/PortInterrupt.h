#pragma once

#include <poll.h>

// A stop asked for from outside the program's flow (SIGINT or SIGTERM on the command line).
// Every wait of the ports watches it beside its device: a read, a write or a connect that
// waits ends at once with ECANCELED instead of after its time-out, and nothing more goes out on
// the line. A flag looked at between reads would leave a wait of up to a whole time-out (or a
// connect's three seconds) after the key; a pipe that becomes readable wakes poll() itself.
// Process-wide, as signals are; once raised it stays raised, so every later wait ends too.
class PortInterrupt
{
public:
    // Makes the pipe, once; before a signal handler that raises the stop is installed. False
    // when the system gives no pipe: a stop then still ends the waits, at their time-outs.
    static bool Prepare();
    // Safe in a signal handler.
    static void Raise() noexcept;
    static bool Raised() noexcept;
    // Back to no stop asked, for whoever goes on after one (tests).
    static void Clear();

    // poll() on `watch` and the stop together: as poll() for `watch` (its revents set), or -1
    // with errno ECANCELED once the stop is raised, before or during the wait.
    static int Poll(pollfd &watch, int timeoutMs);
};
