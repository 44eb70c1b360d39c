#include "comm/port/PortNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

// The stable by-id names of USB adapters, as udev makes them: links in serial/by-id that lead
// to the kernel's device.

namespace {

namespace fs = std::filesystem;

TEST(StableDeviceNames, ByIdLinksNameTheirKernelDevices)
{
    const TempFolder folder("qx725-byid");
    const fs::path dev = folder.Path();
    const fs::path byId = dev / "serial" / "by-id";
    fs::create_directories(byId);
    for (const char *name : {"ttyUSB0", "ttyUSB1", "ttyS0"})
        std::ofstream(dev / name).put('\n');
    // The target is resolved from the link's own folder, so two steps up from serial/by-id lead
    // back to dev.
    fs::create_symlink("../../ttyUSB1", byId / "usb-FTDI_FT232R_USB_UART_A1B2-if00-port0");
    fs::create_symlink("../../ttyUSB9", byId / "usb-gone-if00-port0"); // adapter pulled out
    const std::string ftdi = (byId / "usb-FTDI_FT232R_USB_UART_A1B2-if00-port0").string();

    EXPECT_EQ(PortNames::StableNameOf((dev / "ttyUSB1").string(), dev.string()), ftdi);
    // This file exists, but no link leads to it.
    EXPECT_EQ(PortNames::StableNameOf((dev / "ttyUSB0").string(), dev.string()), "");
    EXPECT_EQ(PortNames::StableNameOf((dev / "ttyS0").string(), dev.string()), "");
    EXPECT_EQ(PortNames::StableNameOf(ftdi, dev.string()), "") << "a link is its own name";

    EXPECT_EQ(PortNames::KernelNameOf(ftdi, dev.string()), fs::canonical(dev / "ttyUSB1"));
    EXPECT_EQ(PortNames::KernelNameOf((byId / "usb-gone-if00-port0").string(), dev.string()), "");
    EXPECT_EQ(PortNames::KernelNameOf((dev / "ttyUSB0").string(), dev.string()), "");
}

} // namespace
