/*
 * Works out when a read must end from its start, its last byte and up to two extra limits. RuleEnd
 * gives the end by the time-out rule, Ending picks between it and the caller's limit, and Wait
 * turns the choice into a time for poll().
 */
#include "comm/port/ReadDeadline.h"

#include <algorithm>

ReadDeadline::ReadDeadline(bool withTimeouts, int callerLimitMs, Clock::time_point start)
    : m_withTimeouts(withTimeouts)
    , m_callerLimited(callerLimitMs >= 0)
    , m_start(start)
    , m_callerEnd(start + std::chrono::milliseconds(std::max(callerLimitMs, 0)))
{}

void ReadDeadline::ByteArrived(Clock::time_point when)
{
    m_anyByte = true;
    m_lastByte = when;
}

void ReadDeadline::LimitSilence(std::chrono::microseconds limit)
{
    m_silenceLimited = limit.count() >= 0;
    m_silenceEnd = m_start + std::max(limit, std::chrono::microseconds(0));
}

ReadDeadline::Clock::time_point ReadDeadline::RuleEnd() const
{
    const Clock::time_point total = m_start + kTotal;
    // A first byte puts the silence limit out of force. A byte at 370 ms would allow until 420,
    // but the total still ends the read at 400.
    if (m_anyByte)
        return std::min(total, m_lastByte + kByteGap);
    return m_silenceLimited ? std::min(total, m_silenceEnd) : total;
}

ReadDeadline::End ReadDeadline::Ending() const
{
    // When both limits fall on the same instant the rule wins, so the read does not end as the
    // caller's time-out.
    if (m_withTimeouts && (!m_callerLimited || RuleEnd() <= m_callerEnd))
        return End::Rule;
    return m_callerLimited ? End::CallerLimit : End::None;
}

std::chrono::microseconds ReadDeadline::Wait(Clock::time_point now) const
{
    Clock::time_point end;
    switch (Ending()) {
    case End::None:
        return std::chrono::microseconds(-1);
    case End::Rule:
        end = RuleEnd();
        break;
    case End::CallerLimit:
        end = m_callerEnd;
        break;
    }
    if (end <= now)
        return std::chrono::microseconds(0);
    // Rounded up, so that poll() never wakes a little before the limit and spins.
    return std::chrono::ceil<std::chrono::microseconds>(end - now);
}
