#include "publish/PollSchedule.h"

PollSchedule::PollSchedule(std::chrono::milliseconds period, Clock::time_point start)
    : m_period(period)
    , m_next(start)
{}

void PollSchedule::CycleDone(Clock::time_point now)
{
    m_next += m_period;
    // Overran: the beat starts again from here instead of catching up.
    if (m_next < now)
        m_next = now;
}
