/*
 * Checks the conversion between a drive's raw whole numbers and the texts shown for them, in both
 * directions. The flags of a parameter choose the format, so raw 150 is "1.50" with two decimals
 * and "15.0" with one. Two separate checks guard an entry: one looks at the shape of the typed
 * text, the other at the raw value's limits. The later tests take flags, width and limits from the
 * catalogue, so a change there can fail them as well.
 */
#include "params/ValueCodec.h"
#include "params/ParamCatalogue.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const std::uint8_t kPlain = FlagsOfFormat(ValueFormat::Plain);
const std::uint8_t kThree = FlagsOfFormat(ValueFormat::ThreeDigits);
const std::uint8_t kOne = FlagsOfFormat(ValueFormat::OneDecimal);
const std::uint8_t kTwo = FlagsOfFormat(ValueFormat::TwoDecimals);

struct FormatCase
{
    std::uint8_t flags;
    // Wider than a raw value needs to be, so that the cases can go down to LLONG_MIN, whose
    // positive counterpart does not fit the type.
    long long raw;
    const char *text;
};

TEST(ValueCodec, FormatsWorkedExamplesAndEdges)
{
    const FormatCase cases[] = {
        {kOne, 5, "0.5"},
        {kOne, 50, "5.0"},
        {kOne, 9990, "999.0"},
        {kOne, 12345, "1234.5"},
        {kOne, 0, "0.0"},
        {kOne, 9, "0.9"},
        {kOne, 99, "9.9"},
        {kOne, 100, "10.0"},
        {kTwo, 5, "0.05"},
        {kTwo, 150, "1.50"},
        {kTwo, 6000, "60.00"},
        {kTwo, 20000, "200.00"},
        {kTwo, 0, "0.00"},
        {kTwo, 99, "0.99"},
        {kTwo, 999, "9.99"},
        {kTwo, 1000, "10.00"},
        {kTwo, 10000, "100.00"},
        {kThree, 0, "000"},
        {kThree, 3, "003"},
        {kThree, 1234, "1234"},
        {kPlain, 65535, "65535"},
        // Four-digit mode overrides the format kind.
        {static_cast<std::uint8_t>(kTwo | kFlagFourDigits), 12, "0012"},
        // Outside the drive's range: shown plainly, never truncated or overflowing.
        {kTwo, 123456, "1234.56"},
        {kOne, -5, "-0.5"},
        {kThree, LLONG_MIN, "-9223372036854775808"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(FormatValue(c.flags, c.raw), c.text) << "raw " << c.raw;
}

struct ParseCase
{
    std::uint8_t flags;
    const char *text;
    int raw;
};

TEST(ValueCodec, ParsesWorkedExamplesAndEdges)
{
    // Missing decimals are filled with zeros: with one decimal "12" gives 120, with two "1.5"
    // gives 150. Surplus decimals are kept as digits and not rounded, so "1.23" with one decimal
    // gives 123. Empty text and a lone point give 0, and a number too large stops at INT_MAX.
    const ParseCase cases[] = {
        {kOne, "12", 120},
        {kOne, "12.", 120},
        {kOne, "12.3", 123},
        {kOne, ".5", 5},
        {kOne, "1.23", 123},
        {kTwo, "1", 100},
        {kTwo, "1.5", 150},
        {kTwo, "1.25", 125},
        {kTwo, ".5", 50},
        {kTwo, ".", 0},
        {kTwo, "0.05", 5},
        {kTwo, "10", 1000},
        {kTwo, "10.0", 1000},
        {kPlain, "007", 7},
        {kThree, "1.5", 15},
        {kPlain, "", 0},
        {kPlain, "99999999999999999999", INT_MAX},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(ParseValue(c.flags, c.text), c.raw) << c.text;
}

TEST(ValueCodec, EveryParameterRoundTripsItsWholeRange)
{
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        const std::uint8_t flags = Flags(id);
        // A maximum of 0 means that the catalogue sets no limits, as for F53 and F54; 999 then
        // gives the loop an end and some values to try.
        const int max = MaxRaw(id) == 0 ? 999 : MaxRaw(id);
        for (int raw = MinRaw(id); raw <= max; ++raw) {
            const std::string text = FormatValue(flags, raw);
            // ASSERT ends the test at the first bad value; EXPECT could print thousands of
            // failures for one wrong format.
            ASSERT_EQ(ParseValue(flags, text), raw) << CodeText(id) << " " << text;
            // Whatever the codec shows must also be typeable within the field width.
            if (!IsReadOnly(id)) {
                ASSERT_LE(static_cast<int>(text.size()), Width(id)) << CodeText(id) << text;
                // The strict parser must agree with ParseValue on the codec's own output, or a
                // value shown in a field could not be entered again unchanged.
                ASSERT_EQ(ParseValueText(flags, Width(id), text), raw) << CodeText(id) << text;
            }
        }
    }
}

TEST(ValueCodec, EntryShapes)
{
    struct Case
    {
        int id;
        const char *text;
        bool valid;
    };
    // Shape concerns the text alone. F01 with one decimal refuses "12.34", and "1234" has one
    // digit more before the point than 999.0 allows. F07 takes up to two decimals, so "123.4"
    // passes and "1.234" does not. A point at the end passes for both, but F03 refuses it.
    const Case cases[] = {
        {1, "999.0", true}, {1, "99.", true},     {1, ".5", true},     {1, "5", true},
        {1, "1234", false}, {1, "12.34", false},  {7, "200.00", true}, {7, "123.4", true},
        {7, "5.", true},    {7, "12345.", false}, {7, "1.234", false}, {3, "1.", false},
        {40, "16", true},   {0, "003", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsEntryShapeValid(Flags(c.id), Width(c.id), c.text), c.valid)
            << CodeText(c.id) << " '" << c.text << "'";
}

TEST(ValueCodec, RangeCheckMessages)
{
    // RangeCheck returns the message to show, or nothing when the value is allowed. It takes the
    // limits as arguments; here they are the catalogue's own.
    auto check = [](int id, int raw) {
        return RangeCheck(id, raw, MinRaw(id), MaxRaw(id));
    };
    // 20001 is 200.01, one step above the upper limit of 20000.
    EXPECT_EQ(check(7, 20001), "超出范围 !!\n\n代码:F07\n范围值:1.00~200.00");
    EXPECT_EQ(check(1, 0), "超出范围 !!\n\n代码:F01\n范围值:0.1~999.0");
    EXPECT_EQ(check(52, 5), "超出范围 !!\n\n代码:F52\n范围值:0, 10, 20");
    // 15 lies between the limits 0 and 20 but is not one of the three choices, so comparing with
    // the limits alone would let it through.
    EXPECT_TRUE(check(52, 15).has_value());
    for (int raw : {0, 10, 20})
        EXPECT_FALSE(check(52, raw).has_value()) << raw;
    EXPECT_FALSE(check(1, 1).has_value());
    EXPECT_FALSE(check(1, 9990).has_value());
    EXPECT_TRUE(check(1, 9991).has_value());
    // F53 and F54 have no limits and take every value.
    EXPECT_FALSE(check(53, 65535).has_value());
    EXPECT_FALSE(check(54, 12345).has_value());
    EXPECT_EQ(check(110, 3), "超出范围 !!\n\n代码:C10\n范围值:0~1");
}

} // namespace
