#pragma once

#include "monitor/TrendSeries.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct StationMonitor;

// One moment of the trend: the values of the five curves as a poll left them.
struct TrendSample
{
    std::chrono::steady_clock::time_point time;
    std::chrono::system_clock::time_point wallTime; // for the CSV file
    std::array<int, kTrendSeriesCount> raw{};

    static std::array<int, kTrendSeriesCount> ValuesOf(const StationMonitor &record);
};

// The last minutes of the trend, in a ring of fixed size allocated once: however long the
// monitor stays open, the history never takes more memory than at its start. Samples older
// than the span kept are let go as new ones come.
class CTrendHistory
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::minutes kDefaultSpan{10};
    // Ten minutes of the monitor's 400 ms poll, with room to spare.
    static constexpr std::size_t kDefaultCapacity = 2000;
    // A poll cycle refreshes the window after each of its reads; refreshes this close to the
    // sample before update it instead of making a new one.
    static constexpr std::chrono::milliseconds kMergeWindow{200};

    explicit CTrendHistory(std::size_t capacity = kDefaultCapacity,
                           Clock::duration span = kDefaultSpan);

    void Add(const TrendSample &sample);
    void Clear();

    std::size_t Size() const { return m_count; }
    std::size_t Capacity() const { return m_ring.size(); }
    bool Empty() const { return m_count == 0; }
    // Oldest first.
    const TrendSample &At(std::size_t i) const;
    const TrendSample &Newest() const { return At(m_count - 1); }
    // The ring's storage, which never moves or grows.
    const TrendSample *Storage() const { return m_ring.data(); }

    // All samples under a heading line, as a spreadsheet reads them (UTF-8 with a BOM).
    std::string CsvText() const;

private:
    void DropOlderThan(Clock::time_point limit);

    std::vector<TrendSample> m_ring;
    Clock::duration m_span;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};
