#pragma once

#include <array>
#include <chrono>
#include <cstdint>

// The register counts of the reads each station answered lately. A repeater or a serial server
// may hand a reply over again some tens of milliseconds later, where it would pass for the
// answer to a read of the same station and the same count: a read asks for a count none of
// these has.
class RecentReads
{
public:
    using Clock = std::chrono::steady_clock;
    // Longer than the latest repeat seen on a line (40 ms after the reply).
    static constexpr std::chrono::milliseconds kWindow{50};

    // Bit n set: a read of n registers of the station ended within the window before `now`, or
    // was the station's last.
    std::uint32_t Counts(int station, Clock::time_point now = Clock::now()) const;
    void Ended(int station, int count, Clock::time_point when = Clock::now());
    // When no read of `count` registers of the station is within the window any more.
    Clock::time_point FreeAt(int station, int count) const;
    void Clear();

private:
    struct Read
    {
        Clock::time_point when;
        int count = 0;
    };
    static constexpr std::size_t kKept = 8; // more reads than fit in the window

    std::array<std::array<Read, kKept>, 256> m_reads{};
    std::array<std::uint8_t, 256> m_next{};
};
