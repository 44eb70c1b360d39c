#pragma once

#include <vector>

// The widths that make columns sized to their content fill a client width exactly: every
// column changes by the same share of the difference, truncated towards zero, and the pixels
// that leaves over go one each to the first columns when there is room to give, or come one
// each from the first columns when there is too little.
//
// A narrow window would take a small column below zero that way, so a column that would end
// up narrower than `minimumWidth` keeps that width and the others share the rest by the same
// rule; the columns still end at the right edge unless even the minimum widths do not fit.
std::vector<int> SpreadColumnWidths(const std::vector<int> &widths, int clientWidth,
                                    int minimumWidth = 1);
