/*
 * Checks how ParseSettings and FormatSettings treat the [Adapter] and [Ports] sections that follow
 * the positional part of the settings text. Settings are formatted and parsed back, the formatted
 * text is searched for section names, and hand-written tails are appended to a fixed positional
 * part and parsed. Everything happens in strings, so the tests share no state and touch no
 * settings file.
 */
#include "document/SettingsFile.h"

#include <gtest/gtest.h>

// The local echo setting lives in a section of its own after the positional part of the
// settings file, where older versions have stopped reading; sections are found by name.

namespace {

// Ends with a complete line, so a test can append its own sections directly. The closing 07 is
// read as the number 7, which gives the entry {1, 7} checked below.
const char *const kPositionalPart = "[QX725]\r\nVersion=v1.2.060623\r\n[System]\r\nComPort=2\r\n"
                                    "BaudRate=9600\r\nDataLengthBits=8\r\nParityBit=0\r\n"
                                    "StopBits=0\r\nPrint Title=1\r\nPrint FxxFlag=1\r\n"
                                    "Print CxxFlag=1\r\nOnLineEdit=0\r\nFreq50HzFlag=1\r\n"
                                    "[Definite Parameter]\r\n1\r\n1\r\n07\r\n";

AppSettings Parsed(const std::string &content)
{
    AppSettings settings;
    ParseSettings(settings, content);
    return settings;
}

TEST(AdapterSettings, LocalEchoSurvivesARoundTripWithAndWithoutPorts)
{
    for (const bool withPorts : {false, true}) {
        AppSettings settings;
        settings.DefiniteParamList = {{2, 12}};
        settings.LocalEcho = LocalEchoMode::Automatic;
        if (withPorts)
            settings.PortDevices = {{1, "/dev/ttyUSB0"}};
        const std::string text = FormatSettings(settings);
        EXPECT_EQ(Parsed(text), settings) << text;
        // A reader that stops after the positional part must have passed all of it before
        // [Adapter] begins.
        EXPECT_LT(text.find("[Definite Parameter]"), text.find("[Adapter]")) << text;
    }
}

TEST(AdapterSettings, TheDefaultLeavesTheFileAsItWas)
{
    AppSettings settings;
    settings.PortDevices = {{1, "/dev/ttyUSB0"}};
    // LocalEcho keeps its initial value here, and that value is not written, so the ports stay the
    // last thing in the text.
    const std::string text = FormatSettings(settings);
    EXPECT_EQ(text.find("[Adapter]"), std::string::npos);
    const std::string ending = "[Ports]\r\nCOM1=/dev/ttyUSB0\r\n";
    EXPECT_TRUE(text.ends_with(ending)) << text;
}

TEST(AdapterSettings, SectionsAreFoundByName)
{
    struct Case
    {
        const char *what;
        const char *tail;
        int localEcho;
        std::map<int, std::string> ports;
    };
    // The COM4 line under [Later] must not join the ports read from [Ports] just above it. Mode 7
    // falls back to Off instead of being kept as a number.
    const Case cases[] = {
        {"none", "", LocalEchoMode::Off, {}},
        {"adapter before ports",
         "[Adapter]\r\nLocalEcho=1\r\n[Ports]\r\nCOM3=/dev/ttyACM0\r\n",
         LocalEchoMode::Automatic,
         {{3, "/dev/ttyACM0"}}},
        {"unknown section between",
         "[Ports]\r\nCOM3=/dev/ttyACM0\r\n[Later]\r\nCOM4=/dev/x\r\nLocalEcho=1\r\n"
         "[Adapter]\r\nLocalEcho=1\r\n",
         LocalEchoMode::Automatic,
         {{3, "/dev/ttyACM0"}}},
        {"a mode this version does not know",
         "[Adapter]\r\nLocalEcho=7\r\n",
         LocalEchoMode::Off,
         {}},
        {"junk before any section", "COM2=/dev/ttyUSB9\r\nLocalEcho=1\r\n", LocalEchoMode::Off, {}},
    };
    for (const Case &c : cases) {
        const AppSettings settings = Parsed(std::string(kPositionalPart) + c.tail);
        EXPECT_EQ(settings.LocalEcho, c.localEcho) << c.what;
        EXPECT_EQ(settings.PortDevices, c.ports) << c.what;
        // The positional part reads as it always did.
        EXPECT_EQ(settings.ComPort, 2) << c.what;
        EXPECT_EQ(settings.DefiniteParamList, (std::vector<DefiniteParam>{{1, 7}})) << c.what;
    }
}

} // namespace
