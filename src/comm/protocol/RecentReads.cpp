/*
 * Keeps a ring of the last eight reads for each station. Ended overwrites the oldest slot, Counts
 * turns the ring into a bit mask, and FreeAt finds when a count leaves the window.
 */
#include "comm/protocol/RecentReads.h"

#include <algorithm>

std::uint32_t RecentReads::Counts(int station, Clock::time_point now) const
{
    const auto index = static_cast<std::size_t>(station & 0xFF);
    // The last one however long ago: its reply is the one a line plays again before the next.
    const Read &last = m_reads[index][(m_next[index] + kKept - 1) % kKept];
    // With m_next at 0 the last read is in slot (0 + 8 - 1) % 8 = 7. Counts outside 1..31 get no
    // bit, as the mask has 32.
    std::uint32_t counts = last.count > 0 && last.count < 32 ? std::uint32_t{1} << last.count : 0;
    for (const Read &read : m_reads[index]) {
        if (read.count > 0 && read.count < 32 && now - read.when < kWindow)
            counts |= std::uint32_t{1} << read.count;
    }
    return counts;
}

void RecentReads::Ended(int station, int count, Clock::time_point when)
{
    const auto index = static_cast<std::size_t>(station & 0xFF);
    std::uint8_t &next = m_next[index];
    m_reads[index][next] = {when, count};
    next = static_cast<std::uint8_t>((next + 1) % kKept);
}

RecentReads::Clock::time_point RecentReads::FreeAt(int station, int count) const
{
    Clock::time_point free{};
    for (const Read &read : m_reads[static_cast<std::size_t>(station & 0xFF)]) {
        if (read.count == count)
            free = std::max(free, read.when + kWindow);
    }
    return free;
}

void RecentReads::Clear()
{
    m_reads = {};
    m_next = {};
}
