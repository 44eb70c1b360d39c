// The rule that makes auto-sized columns fill the window, against widths worked out by hand.

#include "view/ColumnSpread.h"

#include <gtest/gtest.h>

namespace {

struct SpreadCase
{
    const char *name;
    std::vector<int> widths;
    int clientWidth;
    std::vector<int> spread;
    int minimumWidth = 1;
};

class SpreadTest : public ::testing::TestWithParam<SpreadCase>
{};

TEST_P(SpreadTest, SharesTheDifferenceAndSettlesTheRestOnTheFirstColumns)
{
    const SpreadCase &c = GetParam();
    EXPECT_EQ(SpreadColumnWidths(c.widths, c.clientWidth, c.minimumWidth), c.spread);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, SpreadTest,
    ::testing::Values(
        // 70 - 60 = 10 over 3: 3 each, 1 left for the first.
        SpreadCase{"Wider", {10, 20, 30}, 70, {14, 23, 33}},
        // 50 - 60 = -10: -3 each, and 1 more from the first.
        SpreadCase{"Narrower", {10, 20, 30}, 50, {6, 17, 27}},
        SpreadCase{"Exact", {10, 20, 30}, 60, {10, 20, 30}},
        SpreadCase{"EvenShare", {100, 40, 90, 70, 70}, 420, {110, 50, 100, 80, 80}},
        // 7 over 5: 1 each, 2 left for the first two.
        SpreadCase{"SmallRest", {100, 40, 90, 70, 70}, 377, {102, 42, 91, 71, 71}},
        // -8 over 5: -1 each, 3 more from the first three.
        SpreadCase{"SmallLoss", {100, 40, 90, 70, 70}, 362, {98, 38, 88, 69, 69}},
        // -240 over 3 would leave -50 and -20; those two keep 8 and the first takes the rest.
        SpreadCase{"TooNarrowForTheShare", {300, 30, 60}, 150, {134, 8, 8}, 8},
        // -210 over 3: -70 each leaves the second at 2, which keeps 8; -146 over the others.
        SpreadCase{"OneColumnAtTheMinimum", {300, 72, 200}, 362, {227, 8, 127}, 8},
        SpreadCase{"EvenTheMinimumDoesNotFit", {300, 30, 60}, 20, {8, 8, 8}, 8},
        SpreadCase{"NoColumns", {}, 500, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
