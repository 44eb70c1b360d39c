#pragma once

#include <chrono>
#include <poll.h>

class StopSignal;

// A stop asked for from outside the program's flow. Two kinds, both watched by every wait of
// the ports beside its device:
// - the process-wide one: SIGINT or SIGTERM on the command line. Once raised it stays raised,
//   so every later wait ends too.
// - the stop of one thread: the cancel of the job a line's owner thread runs (LineOwner). It
//   ends that thread's waits only, so other lines go on.
// A read, a connect or the wait before a request that is stopped ends at once with ECANCELED
// instead of after its time-out, and nothing more goes out on the line. A frame whose first
// byte went out is finished whatever the thread's stop says (PollToFinish): a half frame on
// the wire would be heard by the drives as garbage before the next job's request.
class PortInterrupt
{
public:
    // Makes the process-wide pipe, once; before a signal handler that raises the stop is
    // installed. False when the system gives no pipe: a stop then still ends the waits, at
    // their time-outs.
    static bool Prepare();
    // Safe in a signal handler.
    static void Raise() noexcept;
    // The process-wide stop or this thread's.
    static bool Raised() noexcept;
    // Back to no stop asked, for whoever goes on after one (tests).
    static void Clear();

    // The calling thread's waits watch `stop` too from now on (null: none). The owner of a line
    // sets it once on its thread.
    static void WatchOnThisThread(StopSignal *stop) noexcept;

    // poll() on `watch` and the stops together: as poll() for `watch` (its revents set), or -1
    // with errno ECANCELED once a stop is raised, before or during the wait.
    static int Poll(pollfd &watch, int timeoutMs);
    // To the microsecond (negative: no limit), for waits that are part of a transaction's
    // time: a wait rounded up to the millisecond costs up to one a request.
    static int Poll(pollfd &watch, std::chrono::microseconds timeout);
    // The same for the rest of a frame already begun: only the process-wide stop ends it.
    static int PollToFinish(pollfd &watch, int timeoutMs);
};
