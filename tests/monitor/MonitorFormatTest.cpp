/*
 * Compares the monitor's text helpers with tables of inputs and expected strings; no line, drive
 * or fixture takes part.
 */
#include "monitor/MonitorFormat.h"
#include "monitor/FaultText.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorFormatTest, ValuesKeepTheirDigitsAndDecimals)
{
    struct Case
    {
        std::string shown;
        std::string expected;
    };
    // PowerText multiplies two values held in tenths, so the product is in hundredths: 2200 * 25 =
    // 55000 reads 550.00. Decimals give way as the number grows, to 1100.0 and then 10000.
    const Case cases[] = {
        {FrequencyText(5000), "050.00"},  {FrequencyText(0), "000.00"},
        {FrequencyText(65535), "655.35"}, {TenthsText(2200), "220.0"},
        {TenthsText(25), "002.5"},        {TenthsText(3110), "311.0"},
        {TenthsText(10000), "1000.0"},    {PowerText(2200, 25), "550.00"},
        {PowerText(0, 0), "000.00"},      {PowerText(2222, 45), "999.90"},
        {PowerText(2200, 50), "1100.0"},  {PowerText(3800, 125), "4750.0"},
        {PowerText(4000, 250), "10000"},  {PowerText(6000, 5000), "300000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST(MonitorFormatTest, FaultTexts)
{
    struct Case
    {
        int code;
        std::string text;
    };
    // Codes without a text, such as 12, 36 and -1, give an empty string, and the known ones begin
    // with a space.
    for (const Case &c : {Case{0, ""}, Case{1, " OH"}, Case{5, " B.B."}, Case{11, " E.S."},
                          Case{12, ""}, Case{13, " OCC"}, Case{24, " ER2"}, Case{25, " ER4"},
                          Case{35, " OCL"}, Case{36, ""}, Case{-1, ""}, Case{65535, ""}})
        EXPECT_EQ(FaultText(c.code), c.text) << c.code;
}

TEST(MonitorFormatTest, StationHeaderShowsTheTitleOnlyWithADocument)
{
    EXPECT_EQ(StationHeader(5, std::nullopt), "站号: 005");
    EXPECT_EQ(StationHeader(5, std::string("Pump 2")), "站号: 005-Pump 2");
    EXPECT_EQ(StationHeader(254, std::string()), "站号: 254-");
}

} // namespace
