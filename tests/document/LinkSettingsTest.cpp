#include "document/SettingsFile.h"

#include <gtest/gtest.h>

// The block-read switch of the link lives in a section of its own after the positional part;
// it is written only when it is off, so a file with the default reads and writes as before.

namespace {

TEST(LinkSettings, BlockReadsOffSurvivesARoundTrip)
{
    AppSettings settings;
    settings.DefiniteParamList = {{1, 7}};
    settings.PortDevices = {{2, "/dev/ttyUSB1"}};
    settings.BlockReads = false;
    const std::string text = FormatSettings(settings);
    EXPECT_NE(text.find("[Link]\r\nBlockReads=0\r\n"), std::string::npos) << text;
    EXPECT_LT(text.find("[Ports]"), text.find("[Link]")) << text;
    AppSettings read;
    ParseSettings(read, text);
    EXPECT_EQ(read, settings);
}

TEST(LinkSettings, OnByDefaultAndNotWritten)
{
    AppSettings settings;
    EXPECT_TRUE(settings.BlockReads);
    EXPECT_EQ(FormatSettings(settings).find("[Link]"), std::string::npos);
    AppSettings read;
    ParseSettings(read, FormatSettings(settings) + "[Link]\r\nBlockReads=1\r\n");
    EXPECT_TRUE(read.BlockReads);
}

} // namespace
