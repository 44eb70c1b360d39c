/*
 * Feeds the trend history samples with made-up times and checks what it keeps. Reads close
 * together fold into one sample, and old samples leave by age or when the ring is full. Because
 * the times are computed from one start point, an hour of polling runs without waiting.
 */
#include "monitor/TrendHistory.h"
#include "monitor/MonitorTable.h"

#include <gtest/gtest.h>

// The trend chart's history: bounded however long the monitor stays open, one sample a poll
// cycle, and its CSV file.

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPollPeriod = 400ms;

TrendSample SampleAt(Clock::time_point time, int outputFrequency)
{
    TrendSample sample;
    sample.time = time;
    // The real clock, independent of the sample's time, so the CSV test cannot predict the first
    // column.
    sample.wallTime = std::chrono::system_clock::now();
    sample.raw[static_cast<std::size_t>(TrendSeries::OutputFrequency)] = outputFrequency;
    return sample;
}

TEST(TrendHistory, AnHourOfPollingNeverGrowsTheMemory)
{
    CTrendHistory history;
    const Clock::time_point start = Clock::now();
    history.Add(SampleAt(start, 0));
    // Taken after the first Add, so that a later change of address would reveal a reallocation.
    const TrendSample *storage = history.Storage();
    const std::size_t capacity = history.Capacity();
    std::size_t largest = 0;

    // Each tick refreshes the window three times, as the single monitor's poll does.
    const int ticks = static_cast<int>(1h / kPollPeriod);
    for (int tick = 1; tick <= ticks; ++tick) {
        const Clock::time_point at = start + tick * kPollPeriod;
        for (auto step : {0ms, 40ms, 80ms})
            history.Add(SampleAt(at + step, tick));
        largest = std::max(largest, history.Size());
    }
    EXPECT_EQ(history.Storage(), storage) << "the ring was never moved";
    EXPECT_EQ(history.Capacity(), capacity) << "nor grown";
    EXPECT_LE(largest, capacity);
    // What it holds is the last ten minutes, one sample a tick.
    const auto kept = static_cast<std::size_t>(CTrendHistory::kDefaultSpan / kPollPeriod) + 1;
    // 600 s at 0.4 s a tick is 1500 steps, and both ends count: 1501 samples.
    EXPECT_EQ(history.Size(), kept);
    EXPECT_EQ(history.Newest().raw[1], ticks);
    // The oldest is tick 9000 - 1501 + 1 = 7500, exactly ten minutes before the newest.
    EXPECT_EQ(history.At(0).raw[1], ticks - static_cast<int>(kept) + 1);
    EXPECT_GE(history.At(0).time, history.Newest().time - CTrendHistory::kDefaultSpan);
}

TEST(TrendHistory, RefreshesOfOneCycleMakeOneSampleWithTheLastValues)
{
    CTrendHistory history;
    const Clock::time_point start = Clock::now();
    history.Add(SampleAt(start, 1));
    history.Add(SampleAt(start + 60ms, 2));
    // Still the first sample's cycle, while the read at 250 ms below starts a new one.
    history.Add(SampleAt(start + 150ms, 3));
    ASSERT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Newest().raw[1], 3);
    EXPECT_EQ(history.Newest().time, start) << "it keeps the time of its first read";
    history.Add(SampleAt(start + 250ms, 4));
    EXPECT_EQ(history.Size(), 2u);
}

TEST(TrendHistory, AFullRingLetsTheOldestGo)
{
    // With an hour's span, five samples a second apart are all young enough; only the capacity of
    // 3 pushes out values 0 and 1.
    CTrendHistory history(3, 1h);
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < 5; ++n)
        history.Add(SampleAt(start + n * 1s, n));
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.At(0).raw[1], 2);
    EXPECT_EQ(history.At(2).raw[1], 4);
    history.Clear();
    EXPECT_TRUE(history.Empty());
}

TEST(TrendHistory, SamplesTakeTheValuesTheChartDraws)
{
    StationMonitor record;
    record.SetFrequency = 5000;
    record.OutputFrequency = 4000;
    record.OutputCurrent = 25;
    record.OutputVoltage = 2200;
    record.BusVoltage = 3110;
    EXPECT_EQ(TrendSample::ValuesOf(record), (std::array<int, 5>{5000, 4000, 25, 2200, 3110}));
}

TEST(TrendHistory, CsvHasAHeadingAndALineASample)
{
    CTrendHistory history;
    const Clock::time_point start = Clock::now();
    TrendSample first = SampleAt(start, 5000);
    first.raw = {5000, 2500, 12, 1100, 3110};
    history.Add(first);
    history.Add(SampleAt(start + 400ms, 5000));
    const std::string csv = history.CsvText();
    // The file opens with the UTF-8 byte order mark, which tells a reader how the Chinese headings
    // are encoded.
    const std::string heading = "\xEF\xBB\xBF时间,秒,设置频率 (Hz),输出频率 (Hz),输出电流 "
                                "(A),输出电压 (V),总线电压 (V)\r\n";
    ASSERT_EQ(csv.rfind(heading, 0), 0u) << csv;
    const std::string first_line
        = csv.substr(heading.size(), csv.find("\r\n", heading.size()) - heading.size());
    // Only the end of the line is compared, as the wall time before it varies. Raw values are
    // scaled by series: 5000 gives 50.00 Hz, 12 gives 1.2 A and 3110 gives 311.0 V.
    EXPECT_TRUE(first_line.ends_with(",0.0,50.00,25.00,1.2,110.0,311.0")) << first_line;
    EXPECT_NE(csv.find(",0.4,0.00,50.00,0.0,0.0,0.0\r\n"), std::string::npos) << csv;
}

} // namespace
