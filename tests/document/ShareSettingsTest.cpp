#include "document/SettingsFile.h"

#include <gtest/gtest.h>

// The port the desktop program shares its line on: a section of its own, written only when it
// is not the default; a value no port can have leaves the default.

namespace {

TEST(ShareSettings, PortSurvivesARoundTripAndNonsenseIsIgnored)
{
    AppSettings settings;
    EXPECT_EQ(settings.SharePort, 1502);
    EXPECT_EQ(FormatSettings(settings).find("[Share]"), std::string::npos);
    settings.SharePort = 15020;
    const std::string text = FormatSettings(settings);
    EXPECT_NE(text.find("[Share]\r\nPort=15020\r\n"), std::string::npos) << text;
    AppSettings read;
    ParseSettings(read, text);
    EXPECT_EQ(read, settings);
    for (const char *value : {"0", "65536", "-1", "x"}) {
        AppSettings bad;
        ParseSettings(bad, FormatSettings(AppSettings{}) + "[Share]\r\nPort=" + value + "\r\n");
        EXPECT_EQ(bad.SharePort, 1502) << value;
    }
}

} // namespace
