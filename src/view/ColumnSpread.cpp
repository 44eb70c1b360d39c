/*
 * Spreads a width difference over columns in passes. Share computes one pass, SpreadColumnWidths
 * pins the columns that came out too narrow and starts again from the content widths of the rest.
 */
#include "view/ColumnSpread.h"

#include <cstdlib>
#include <numeric>

namespace {

// The plain rule over the columns not pinned to the minimum.
std::vector<int> Share(std::vector<int> widths, const std::vector<bool> &pinned, int clientWidth)
{
    int count = 0;
    for (const bool isPinned : pinned)
        count += isPinned ? 0 : 1;
    if (count == 0)
        return widths;
    const int difference = clientWidth - std::accumulate(widths.begin(), widths.end(), 0);
    // For widths 100, 50, 30 and client width 200 the difference is 20: share 6, left over 2,
    // giving 107, 57, 36. At client width 160 it is -20, giving 93, 43, 24.
    const int share = difference / count;
    int leftOver = std::abs(difference) % count;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (pinned[column])
            continue;
        widths[column] += share;
        if (leftOver > 0) {
            widths[column] += difference > 0 ? 1 : -1;
            --leftOver;
        }
    }
    return widths;
}

} // namespace

std::vector<int> SpreadColumnWidths(const std::vector<int> &widths, int clientWidth,
                                    int minimumWidth)
{
    std::vector<int> start = widths;
    std::vector<bool> pinned(widths.size(), false);
    for (;;) {
        std::vector<int> spread = Share(start, pinned, clientWidth);
        bool pinnedMore = false;
        for (std::size_t column = 0; column < spread.size(); ++column) {
            if (!pinned[column] && spread[column] < minimumWidth) {
                pinned[column] = true;
                start[column] = minimumWidth;
                pinnedMore = true;
            }
        }
        // Every repeat has pinned at least one more column, so the loop ends; with all pinned,
        // Share returns the minimum widths.
        if (!pinnedMore)
            return spread;
    }
}
