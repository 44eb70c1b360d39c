#pragma once

#include <chrono>

// When a serial read must end. With read time-outs on, a drive's reply is taken as complete
// 50 ms after its last byte (the drives leave no gaps that long inside a frame) and a silent
// drive is given up 400 ms after the read started, bytes or not. The caller may add its own
// limit, which ends the read as a time-out instead.
class ReadDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kByteGap{50};
    static constexpr std::chrono::milliseconds kTotal{400};

    enum class End { None, Rule, CallerLimit };

    // callerLimitMs < 0: no limit of the caller's.
    ReadDeadline(bool withTimeouts, int callerLimitMs, Clock::time_point start = Clock::now());

    void ByteArrived(Clock::time_point when = Clock::now());

    // A read that has seen no byte after `ms` ends as a silent one, before the 400 ms are up;
    // once a byte came the reply is read by the usual rule. The line search waits this way for
    // drives that need no more than the wire time and their turnaround.
    void LimitSilence(std::chrono::microseconds limit);

    // How long poll() may wait from `now` (negative: for ever), and which limit ends the read
    // when that wait runs out; a wait of 0 means the read ends now.
    std::chrono::microseconds Wait(Clock::time_point now = Clock::now()) const;
    End Ending() const;

private:
    Clock::time_point RuleEnd() const;

    bool m_withTimeouts;
    bool m_callerLimited;
    bool m_anyByte = false;
    bool m_silenceLimited = false;
    Clock::time_point m_start;
    Clock::time_point m_lastByte;
    Clock::time_point m_callerEnd;
    Clock::time_point m_silenceEnd;
};
