/*
 * Turns COM names into Linux device paths and lists the serial devices of a folder. For a COM
 * number the environment variable goes before the settings, and these before the on-board ttyS
 * port; other names pass through Resolve unchanged.
 */
#include "comm/port/PortNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(PortNamesTest, NumbersOfPortNames)
{
    // 0 stands for "no COM name": the prefix must be upper case and everything after it digits.
    const std::pair<const char *, int> cases[] = {
        {"COM1", 1}, {"COM8", 8}, {"COM12", 12},       {"COM", 0},
        {"COMx", 0}, {"com1", 0}, {"/dev/ttyUSB0", 0}, {"COM1x", 0},
    };
    for (const auto &[name, number] : cases)
        EXPECT_EQ(PortNames::PortNumber(name), number) << name;
    EXPECT_EQ(PortNames::PortName(3), "COM3");
}

TEST(PortNamesTest, EnvironmentThenSettingsThenTheOnBoardPort)
{
    const PortNames names({{2, "/dev/ttyUSB0"}, {3, "/dev/serial/by-id/usb-FTDI-if00"}});
    // A variable set outside the test would hide the settings entry for COM2.
    unsetenv("QX725_COM2");
    EXPECT_EQ(names.DevicePath(1), "/dev/ttyS0");
    // On-board ports count from zero, so COM8 is ttyS7.
    EXPECT_EQ(names.DevicePath(8), "/dev/ttyS7");
    EXPECT_EQ(names.DevicePath(2), "/dev/ttyUSB0");
    EXPECT_EQ(names.Resolve("COM3"), "/dev/serial/by-id/usb-FTDI-if00");
    // Set after names was built, so this also shows that the variable is read at each lookup.
    setenv("QX725_COM2", "/dev/pts/7", 1);
    EXPECT_EQ(names.DevicePath(2), "/dev/pts/7");
    EXPECT_EQ(names.Resolve("COM2"), "/dev/pts/7");
    unsetenv("QX725_COM2");
    EXPECT_EQ(names.Resolve("/dev/ttyACM0"), "/dev/ttyACM0");
}

TEST(PortNamesTest, PresentDevicesAreTheSerialOnes)
{
    namespace fs = std::filesystem;
    const TempFolder folder("qx725-dev");
    const fs::path dev = folder.Path();
    fs::create_directories(dev / "serial" / "by-id");
    // Ordinary files will do, as the names decide; the last four must be left out.
    for (const char *name : {"ttyUSB0", "ttyACM1", "ttyS2", "tty1", "ttyS", "null", "pts"})
        std::ofstream(dev / name).put('\n');
    std::ofstream(dev / "serial" / "by-id" / "usb-FTDI_FT232R-if00-port0").put('\n');
    // The by-id entry comes first, then the others in alphabetical order, not in the order they
    // were created.
    const std::vector<std::string> expected = {
        (dev / "serial" / "by-id" / "usb-FTDI_FT232R-if00-port0").string(),
        (dev / "ttyACM1").string(),
        (dev / "ttyS2").string(),
        (dev / "ttyUSB0").string(),
    };
    EXPECT_EQ(PortNames::PresentDevices(dev.string()), expected);
    fs::remove_all(dev); // a folder that is gone lists nothing
    EXPECT_TRUE(PortNames::PresentDevices(dev.string()).empty());
}

} // namespace
