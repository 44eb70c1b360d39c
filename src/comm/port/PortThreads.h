#pragma once

// Which threads may use a port. The desktop's window thread must never wait on a line: every
// port call runs on the line's owner thread. The window side says so once, on its thread
// (KeepOffThisThread); from then on each port operation checks where it runs. A port call on
// that thread is a programming error: builds with assertions stop at it with a message naming
// the call (so every test that reaches one fails), release builds say it once on stderr and go
// on, as the user's work matters more than the rule.
class PortThreads
{
public:
    // The calling thread is a window's: no port call may run on it.
    static void KeepOffThisThread() noexcept;
    // Whether the calling thread is one kept off the ports.
    static bool OnKeptOffThread() noexcept;
    // At the start of each port operation; `what` names it for the message.
    static void Check(const char *what) noexcept;
};
