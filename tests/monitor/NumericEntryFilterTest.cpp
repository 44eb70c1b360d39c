/*
 * Runs NumericEntryFilter on the text an entry holds after an edit, together with the text last
 * accepted and the digits allowed before and after the point. The result carries the text and
 * caret to show, so the table of edits needs no window.
 */
#include "monitor/NumericEntryFilter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    const char *what;
    std::string memory; // the text last accepted
    std::string typed;  // the entry's text after the edit
    int intDigits, decimals;
    std::string text;
    int caret;
};

TEST(NumericEntryFilterTest, EditsOfTheFrequencyAndSettingEntries)
{
    // The digit limits decide the similar rows: without its point 123.45 reads 12345, five digits
    // where three fit, so the old text returns; 1.5 becomes 15, which fits and stays.
    const FilterCase cases[] = {
        {"a fourth digit before the point", "123", "1234", 3, 2, "123", 3},
        {"a second point in the middle", "12.5", "12..5", 3, 2, "12.5", 3},
        {"a second point further left", "12.5", "1.2.5", 3, 2, "12.5", 1},
        {"deleting the point of 123.45", "123.45", "12345", 3, 2, "123.45", 3},
        {"deleting the point of 1.5", "1.5", "15", 3, 2, "15", 1},
        {"a third decimal", "1.25", "1.256", 3, 2, "1.25", 4},
        {"a digit typed at the end", "1", "12", 3, 2, "12", 2},
        {"a point typed at the end", "12", "12.", 3, 2, "12.", 3},
        {"a letter typed at the end", "12", "12a", 3, 2, "12", 2},
        {"a digit typed in the middle", "15", "125", 3, 2, "125", 2},
        {"a letter typed in the middle", "15", "1x5", 3, 2, "15", 1},
        {"a decimal where none fit", "12", "12.5", 4, 0, "12.", 3},
        {"pasted into an empty entry", "", "1.5", 3, 2, "1.5", 3},
        {"a character replaced", "12", "1a", 3, 2, "1", 1},
    };
    for (const FilterCase &c : cases) {
        const EntryFilterResult result
            = NumericEntryFilter(c.typed, c.memory, c.intDigits, c.decimals);
        // True even where the result equals the typed text, as in 1 to 12: the edit differs from
        // the remembered text.
        EXPECT_TRUE(result.changed) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
        EXPECT_EQ(result.caret, c.caret) << c.what;
    }
}

TEST(NumericEntryFilterTest, ItsOwnTextIsLeftAlone)
{
    const EntryFilterResult result = NumericEntryFilter("12.5", "12.5", 3, 2);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.text, "12.5");
}

} // namespace
