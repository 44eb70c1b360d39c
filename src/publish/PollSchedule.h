#pragma once

#include <chrono>

// When the next poll cycle starts: a period after the one before, on a fixed beat, so that
// the messages of a station come at a steady rate. A cycle that overran its period starts the
// next one at once and the beat goes on from there: the cycles it missed are dropped, not made
// up in a burst.
class PollSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    PollSchedule(std::chrono::milliseconds period, Clock::time_point start);

    Clock::time_point Next() const { return m_next; }
    // A cycle ended at `now`.
    void CycleDone(Clock::time_point now);

private:
    std::chrono::milliseconds m_period;
    Clock::time_point m_next;
};
