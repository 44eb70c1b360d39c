#include "document/SettingsFile.h"

#include <gtest/gtest.h>

// The search's turnaround allowance is kept in a [Line] section after the positional part,
// written only when it is not the default; a value out of range keeps the default.

namespace {

AppSettings Parsed(const std::string &content)
{
    AppSettings settings;
    ParseSettings(settings, content);
    return settings;
}

TEST(LineSettingsSection, SearchWaitRoundTripsAndTheDefaultWritesNothing)
{
    AppSettings settings;
    EXPECT_EQ(FormatSettings(settings).find("[Line]"), std::string::npos);
    settings.SearchWaitMs = 120;
    settings.PortDevices = {{1, "/dev/ttyUSB0"}};
    const std::string text = FormatSettings(settings);
    EXPECT_EQ(Parsed(text), settings) << text;
    EXPECT_LT(text.find("[Definite Parameter]"), text.find("[Line]")) << text;
}

TEST(LineSettingsSection, OutOfRangeKeepsTheDefault)
{
    const std::string head = FormatSettings(AppSettings{});
    for (const char *value : {"-5", "401", "x"})
        EXPECT_EQ(Parsed(head + "[Line]\r\nSearchWait=" + value + "\r\n").SearchWaitMs, 30)
            << value;
    EXPECT_EQ(Parsed(head + "[Line]\r\nSearchWait=0\r\n").SearchWaitMs, 0);
}

} // namespace
