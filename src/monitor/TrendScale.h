#pragma once

#include "monitor/TrendHistory.h"

// The top of a curve's own scale over the window shown: the largest value there, in the
// series' units, with a tenth more room, rounded up to 1, 2 or 5 times a power of ten so the
// grid lines fall on round numbers, and never below the series' smallest scale. The bottom is
// always 0: the drives give no negative values.
double TrendScaleTop(const CTrendHistory &history, TrendSeries series,
                     CTrendHistory::Clock::time_point from, CTrendHistory::Clock::time_point to);

// 1, 2 or 5 times a power of ten, the smallest such number at or above `value` (> 0).
double NiceCeiling(double value);

// A raw value in the series' units (5000 -> 50.0 Hz).
double TrendUnits(TrendSeries series, int raw);
