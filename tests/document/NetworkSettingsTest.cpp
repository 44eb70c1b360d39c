#include "document/SettingsFile.h"

#include <gtest/gtest.h>

// The link's serial server lives in a [Network] section after the positional part of the
// settings file, where older versions have stopped reading.

namespace {

AppSettings Parsed(const std::string &content)
{
    AppSettings settings;
    ParseSettings(settings, content);
    return settings;
}

TEST(NetworkSettings, TheServerSurvivesARoundTripAfterThePositionalPart)
{
    for (const int kind : {NetworkLine::Raw, NetworkLine::Rfc2217, NetworkLine::ModbusTcp}) {
        AppSettings settings;
        settings.DefiniteParamList = {{1, 7}};
        settings.LocalEcho = LocalEchoMode::Automatic;
        settings.Network = {true, "moxa-3.plant", 950, kind};
        const std::string text = FormatSettings(settings);
        EXPECT_EQ(Parsed(text), settings) << text;
        EXPECT_LT(text.find("[Definite Parameter]"), text.find("[Network]")) << text;
        const char *const kindLines[] = {"Kind=raw\r\n", "Kind=rfc2217\r\n", "Kind=modbus-tcp\r\n"};
        EXPECT_NE(text.find(kindLines[kind]), std::string::npos) << text;
    }
}

TEST(NetworkSettings, UnusedAndEmptyLeavesTheFileAsItWas)
{
    AppSettings settings;
    EXPECT_EQ(FormatSettings(settings).find("[Network]"), std::string::npos);
    // A server typed in but not chosen is kept for the next time.
    settings.Network.Host = "10.0.0.5";
    const AppSettings back = Parsed(FormatSettings(settings));
    EXPECT_FALSE(back.Network.Use);
    EXPECT_EQ(back.Network.Host, "10.0.0.5");
}

// Found by the settings fuzzer: a port or kind read without a host, and a host that ends in a
// carriage return, must read back the same after a save.
TEST(NetworkSettings, WhatWasReadReadsBackTheSame)
{
    for (const std::string section : {"Port=950\n", "Kind=rfc2217\n", "Host=srv\r\r\nUse=1\n"}) {
        const AppSettings read = Parsed(FormatSettings(AppSettings{}) + "[Network]\n" + section);
        EXPECT_EQ(Parsed(FormatSettings(read)), read) << section;
    }
}

TEST(NetworkSettings, ValuesOutOfRangeKeepTheDefaults)
{
    const AppSettings read = Parsed(FormatSettings(AppSettings{})
                                    + "[Network]\r\nUse=1\r\n"
                                      "Host=srv\r\nPort=70000\r\nKind=telnet\r\n");
    EXPECT_TRUE(read.Network.Use);
    EXPECT_EQ(read.Network.Host, "srv");
    EXPECT_EQ(read.Network.Port, 4001);
    EXPECT_EQ(read.Network.Kind, NetworkLine::Raw);
}

TEST(NetworkSettings, AHostWithALineBreakIsNotWritten)
{
    AppSettings settings;
    settings.Network = {true, "evil\r\n[Ports]\r\nCOM1=/dev/mem", 23, NetworkLine::Raw};
    const AppSettings back = Parsed(FormatSettings(settings));
    EXPECT_TRUE(back.Network.Host.empty());
    EXPECT_TRUE(back.PortDevices.empty()) << "nothing of the host became a section";
}

} // namespace
