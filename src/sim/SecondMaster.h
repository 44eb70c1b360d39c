#pragma once

#include "sim/SimFrame.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// Another master on the same pair, as a panel or a PLC polls the drives beside the drive tool:
// in turn for each station a block of parameters, the status and the outputs the monitor reads,
// a second block, and now and then a block write (function 10) of two parameters. It writes
// back the values the drive holds, so the drives' settings stay as they were while every byte
// of a write still crosses the line.
class SecondMaster
{
public:
    using Clock = std::chrono::steady_clock;
    // A register's value as the drive holds it now.
    using RegisterRead = std::function<std::uint16_t(int station, std::uint16_t reg)>;

    static constexpr int kDefaultPeriodMs = 200;

    SecondMaster(std::vector<int> stations, std::chrono::milliseconds period,
                 Clock::time_point now);

    bool Active() const { return !m_stations.empty(); }
    // When the next request is due.
    Clock::time_point Due() const { return m_due; }

    // The next request; the one after it is due a period later.
    SimFrame Next(const RegisterRead &read, Clock::time_point now);

private:
    std::vector<int> m_stations;
    std::chrono::milliseconds m_period;
    Clock::time_point m_due;
    std::size_t m_sent = 0;
};
