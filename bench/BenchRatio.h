#pragma once

#include "TransactionBench.h"

#include <cstdio>
#include <string>

// How much longer one figure's time is than another's, for figures measured side by side.
inline double TimeRatio(const BenchFigure &figure, const BenchFigure &base)
{
    return base.measuredSeconds > 0 ? figure.measuredSeconds / base.measuredSeconds : 0.0;
}

// "LABEL BAUD times=X", the line that sets the two figures side by side; "ratio" is kept for a
// figure beside its floor.
inline std::string RatioLine(const std::string &label, const BenchFigure &figure,
                             const BenchFigure &base)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s %d times=%.3f", label.c_str(), figure.baud,
                  TimeRatio(figure, base));
    return text;
}
