#pragma once

#include <array>
#include <cstdint>

// The quantities the trend chart of the single monitor draws, each as one curve on a scale of
// its own: raw drive values, shown with the monitor's units and decimals.
enum class TrendSeries { SetFrequency, OutputFrequency, OutputCurrent, OutputVoltage, BusVoltage };
inline constexpr int kTrendSeriesCount = 5;

struct TrendSeriesInfo
{
    const char *name;
    const char *unit;
    int decimals;         // of the raw value: 2 for 0.01 Hz, 1 for 0.1 V and 0.1 A
    std::uint32_t rgb;    // the curve's colour
    double smallestScale; // in units: a nearly flat curve is not blown up to fill the chart
};

inline constexpr std::array<TrendSeriesInfo, kTrendSeriesCount> kTrendSeries{{
    {"设置频率", "Hz", 2, 0x1F4E9C, 10.0},
    {"输出频率", "Hz", 2, 0xD62728, 10.0},
    {"输出电流", "A", 1, 0x2CA02C, 1.0},
    {"输出电压", "V", 1, 0xE08A00, 50.0},
    {"总线电压", "V", 1, 0x8C3FB0, 50.0},
}};

inline const TrendSeriesInfo &InfoOf(TrendSeries series)
{
    return kTrendSeries[static_cast<std::size_t>(series)];
}
