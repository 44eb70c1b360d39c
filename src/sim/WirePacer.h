#pragma once

#include <chrono>
#include <string>

// Writes bytes (to a tty or a socket) no faster than a UART at the line speed would deliver them,
// so the drive tool's time-outs see the timing of a real line. Every wait ends early when the wake
// descriptor becomes readable (the simulator is stopping).
class WirePacer
{
public:
    using Clock = std::chrono::steady_clock;

    // Every byte written also goes to `tapFd` (when >= 0), the line's listener.
    WirePacer(int fd, int wakeFd, int tapFd = -1);

    // False when woken to stop.
    bool SleepUntil(Clock::time_point when) const;

    // Character i is written once start + (i + 1) x characterTime + i x gap has passed. With
    // both times 0 everything goes out at start.
    bool Send(const std::string &bytes, Clock::time_point start,
              std::chrono::nanoseconds characterTime, std::chrono::nanoseconds gap) const;

    // Copies bytes heard from the master's side to the tap, as they cross the line.
    void Tap(const char *bytes, std::size_t count) const;

private:
    void Write(const char *bytes, std::size_t count) const;

    int m_fd;
    int m_wakeFd;
    int m_tapFd;
    bool m_socket;
};
