#include "monitor/TrendScale.h"

#include <gtest/gtest.h>

// Each curve of the trend chart has a scale of its own, set by what the window shows.

namespace {

using namespace std::chrono_literals;

TEST(TrendScale, RoundsUpToOneTwoOrFive)
{
    const std::pair<double, double> cases[] = {
        {0.3, 0.5}, {1, 1},       {1.01, 2}, {2, 2},     {3.1, 5},
        {50, 50},   {50.01, 100}, {60, 100}, {311, 500}, {0, 1},
    };
    for (auto [value, top] : cases)
        EXPECT_DOUBLE_EQ(NiceCeiling(value), top) << value;
}

TEST(TrendScale, FollowsTheLargestValueShownButNoFlatterThanItsSmallestScale)
{
    CTrendHistory history;
    const auto start = CTrendHistory::Clock::now();
    auto add = [&](std::chrono::milliseconds at, int outputFrequency, int current) {
        TrendSample sample;
        sample.time = start + at;
        sample.raw[static_cast<std::size_t>(TrendSeries::OutputFrequency)] = outputFrequency;
        sample.raw[static_cast<std::size_t>(TrendSeries::OutputCurrent)] = current;
        history.Add(sample);
    };
    add(0ms, 9000, 3);     // 90 Hz, then out of the window
    add(1000ms, 4500, 2);  // 45 Hz, 0.2 A
    add(2000ms, 3000, 14); // 30 Hz, 1.4 A
    const auto from = start + 500ms;
    const auto to = start + 2000ms;
    EXPECT_DOUBLE_EQ(TrendScaleTop(history, TrendSeries::OutputFrequency, from, to), 50);
    EXPECT_DOUBLE_EQ(TrendScaleTop(history, TrendSeries::OutputFrequency, start, to), 100);
    EXPECT_DOUBLE_EQ(TrendScaleTop(history, TrendSeries::OutputCurrent, from, to), 2);
    // Nothing shown: the smallest scale.
    EXPECT_DOUBLE_EQ(TrendScaleTop(history, TrendSeries::BusVoltage, from, to), 50);
    EXPECT_DOUBLE_EQ(TrendUnits(TrendSeries::BusVoltage, 3110), 311.0);
}

} // namespace
