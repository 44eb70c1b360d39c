/*
 * Keeps recent trend samples in a ring and writes them out as CSV text. m_first is the place of
 * the oldest sample and m_count the number in use; positions wrap at the ring's size. Add either
 * refreshes the newest sample or appends one, and appending also drops those that are too old.
 * Ages are measured on the steady clock, and wallTime is only printed.
 */
#include "monitor/TrendHistory.h"

#include "comm/log/SpreadsheetCsv.h"
#include "monitor/MonitorTable.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <cstdio>
#include <ctime>

namespace {

std::string WallTimeText(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    const auto ms
        = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()) % 1000;
    char full[40];
    std::snprintf(full, sizeof full, "%s.%03d", text, static_cast<int>(ms.count()));
    return full;
}

std::string ValueText(TrendSeries series, int raw)
{
    // A series with any count of decimals other than 2 is written with one.
    const int decimals = InfoOf(series).decimals;
    const ValueFormat format = decimals == 2 ? ValueFormat::TwoDecimals : ValueFormat::OneDecimal;
    return FormatValue(FlagsOfFormat(format), raw);
}

} // namespace

std::array<int, kTrendSeriesCount> TrendSample::ValuesOf(const StationMonitor &record)
{
    // Must follow the order of TrendSeries, whose values index this array.
    return {record.SetFrequency, record.OutputFrequency, record.OutputCurrent, record.OutputVoltage,
            record.BusVoltage};
}

// A capacity of 0 becomes 1, since positions are taken modulo the ring's size.
CTrendHistory::CTrendHistory(std::size_t capacity, Clock::duration span)
    : m_ring(capacity > 0 ? capacity : 1)
    , m_span(span)
{}

const TrendSample &CTrendHistory::At(std::size_t i) const
{
    // `i` must be below Size(). In a ring of 4 with m_first 3, sample 2 is at (3 + 2) % 4 = 1.
    return m_ring[(m_first + i) % m_ring.size()];
}

void CTrendHistory::Add(const TrendSample &sample)
{
    if (m_count > 0) {
        // Refreshes at 0, 150 and 250 ms leave two samples: the second updates the first, the
        // third is 250 ms from its start.
        TrendSample &newest = m_ring[(m_first + m_count - 1) % m_ring.size()];
        // The sample keeps the time of its first read, so a steady stream of refreshes cannot
        // hold one sample open for ever.
        if (sample.time >= newest.time && sample.time - newest.time < kMergeWindow) {
            newest.raw = sample.raw;
            return;
        }
    }
    // A full ring gives up its oldest sample, whose slot the new one then takes.
    if (m_count == m_ring.size()) {
        m_first = (m_first + 1) % m_ring.size();
        --m_count;
    }
    m_ring[(m_first + m_count) % m_ring.size()] = sample;
    ++m_count;
    DropOlderThan(sample.time - m_span);
}

void CTrendHistory::DropOlderThan(Clock::time_point limit)
{
    // Stops at the first sample young enough, which relies on time order, and leaves at least the
    // newest.
    while (m_count > 1 && m_ring[m_first].time < limit) {
        m_first = (m_first + 1) % m_ring.size();
        --m_count;
    }
}

void CTrendHistory::Clear()
{
    m_first = 0;
    m_count = 0;
}

std::string CTrendHistory::CsvText() const
{
    std::vector<std::string> headings{"时间", "秒"};
    for (const TrendSeriesInfo &info : kTrendSeries)
        headings.push_back(std::string(info.name) + " (" + info.unit + ")");
    std::string text(kUtf8Bom);
    text += SpreadsheetCsvLine(headings);
    for (std::size_t i = 0; i < m_count; ++i) {
        const TrendSample &sample = At(i);
        char seconds[32];
        // Seconds count from the oldest sample still held, so the first row is 0.0.
        std::snprintf(seconds, sizeof seconds, "%.1f",
                      std::chrono::duration<double>(sample.time - At(0).time).count());
        std::vector<std::string> fields{WallTimeText(sample.wallTime), seconds};
        for (int s = 0; s < kTrendSeriesCount; ++s)
            fields.push_back(
                ValueText(static_cast<TrendSeries>(s), sample.raw[static_cast<std::size_t>(s)]));
        text += SpreadsheetCsvLine(fields);
    }
    return text;
}
