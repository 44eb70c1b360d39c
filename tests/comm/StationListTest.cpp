/*
 * Checks two readers of station lists and the writer that turns stations back into text.
 * ParseStationList makes what it can of its input, limiting numbers to 1 to 254, while
 * ParseStationArgument returns nullopt for text outside its narrower syntax. The expected lists
 * are ascending and free of duplicates, whatever the order typed.
 */
#include "comm/job/StationList.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Both ends count: Range(5, 12) holds 12 - 5 + 1 = 8 stations. A last more than one below first
// would make the size negative, which becomes huge as size_t.
std::vector<int> Range(int first, int last)
{
    std::vector<int> stations(static_cast<std::size_t>(last - first + 1));
    std::iota(stations.begin(), stations.end(), first);
    return stations;
}

// Neither sorts nor removes duplicates, so the parts must be given in the order the parser is
// expected to return.
std::vector<int> Join(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ListCase
{
    const char *text;
    std::vector<int> stations;
};

TEST(ParseStationList, ReadsTheListSyntax)
{
    // A huge number counts as 254, so the last case becomes 254-250 and is then turned round to
    // 250-254.
    const ListCase cases[] = {
        {"1,3,5-12", Join({1, 3}, Range(5, 12))},
        {"12-5", Range(5, 12)},
        {"1-300", Range(1, 254)},
        {"300", {254}},
        {"254", {254}},
        {"253", {253}},
        {"0", {1}},
        {"", {1}},
        {"abc", {1}},
        {"5-", {5}},
        {"-5", {5}},
        {"1,,3", {1, 3}},
        {"5-8-10", Join(Range(5, 8), {10})},
        {"-", {}},
        {"--,", {}},
        {"1 2", {12}},
        {"站号 7", {7}},
        {"3,3,2-3", {2, 3}},
        {"7,", {7}},
        {"0-0", {1}},
        {"99999999999999999999999", {254}},
        {"1-99999999999999999999999", Range(1, 254)},
        {"99999999999999999999999-250", Range(250, 254)},
    };
    for (const ListCase &c : cases)
        EXPECT_EQ(ParseStationList(c.text, false), c.stations) << '"' << c.text << '"';
}

TEST(ParseStationList, AllDrivesIgnoresTheText)
{
    // Without the flag this text gives an empty list.
    EXPECT_EQ(ParseStationList("-", true), Range(1, 254));
    EXPECT_EQ(ParseStationList("5", true), Range(1, 254));
}

TEST(ParseStationArgument, TakesListsOfStationsAndRangesOrAll)
{
    const ListCase cases[] = {
        {"1,3,5-12", Join({1, 3}, Range(5, 12))},
        {"12-5", Range(5, 12)},
        {"254", {254}},
        {"007", {7}},
        {"3,3,2-3", {2, 3}},
        {"all", Range(1, 254)},
    };
    for (const ListCase &c : cases)
        EXPECT_EQ(ParseStationArgument(c.text), c.stations) << '"' << c.text << '"';
}

TEST(ParseStationArgument, RefusesWhatTheDialogsBoxWouldGuess)
{
    for (const char *text : {"", "1.5", "a", "0", "ALL", "1-x", "1 2", "255", "1-300", "5-", "-5",
                             "1,,3", "7,", "5-8-10", "-", "0-3", "1234", "99999999999999999999"})
        EXPECT_EQ(ParseStationArgument(text), std::nullopt) << '"' << text << '"';
}

} // namespace

TEST(StationListText, NamesTheStationsBackInRanges)
{
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{}, ""},
        {{7}, "7"},
        {{1, 2, 3, 5}, "1-3,5"},
        {{1, 3, 4, 9, 10, 11, 254}, "1,3-4,9-11,254"},
    };
    for (const auto &[stations, text] : cases) {
        EXPECT_EQ(StationListText(stations), text);
        // The empty list cannot make the round trip, because ParseStationList reads empty text as
        // station 1.
        if (!stations.empty()) {
            EXPECT_EQ(ParseStationList(text, false), stations) << text;
        }
    }
}
