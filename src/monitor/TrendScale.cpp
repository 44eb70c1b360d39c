#include "monitor/TrendScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHeadroom = 1.1;

} // namespace

double NiceCeiling(double value)
{
    if (value <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        // A little slack, so 50.0 computed as 49.99999 is still 50.
        if (value <= step * power * (1 + 1e-9))
            return step * power;
    }
    return 10 * power;
}

double TrendUnits(TrendSeries series, int raw)
{
    return raw / std::pow(10.0, InfoOf(series).decimals);
}

double TrendScaleTop(const CTrendHistory &history, TrendSeries series,
                     CTrendHistory::Clock::time_point from, CTrendHistory::Clock::time_point to)
{
    double largest = 0;
    for (std::size_t i = 0; i < history.Size(); ++i) {
        const TrendSample &sample = history.At(i);
        if (sample.time >= from && sample.time <= to)
            largest = std::max(largest,
                               TrendUnits(series, sample.raw[static_cast<std::size_t>(series)]));
    }
    // A little room above the largest value, so a curve at its peak does not run along the
    // chart's top edge where it cannot be told from a clipped one.
    return NiceCeiling(std::max(largest * kHeadroom, InfoOf(series).smallestScale));
}
