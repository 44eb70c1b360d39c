#pragma once

#include <map>
#include <string>
#include <vector>

// The program names its serial ports "COM1".."COM8", in the settings file and the link dialog.
// On Linux each number stands for a device path: the environment variable QX725_COMn if set
// (tests, one-off runs), else the user's choice kept in the settings ([Ports]), else
// /dev/ttyS<n-1>, the on-board port of that number.
class PortNames
{
public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 8;

    PortNames() = default;
    explicit PortNames(std::map<int, std::string> chosenDevices);

    // "COM%d" of a port number.
    static std::string PortName(int port);
    // The number of a "COMn" name (n >= 1), or 0 when the name is not of that form.
    static int PortNumber(const std::string &name);

    // The device of a port number.
    std::string DevicePath(int port) const;
    // The device of a name given to Open: "COMn" is looked up, anything else is a path already.
    std::string Resolve(const std::string &name) const;

    // The serial devices present under devDir: ttyUSB*, ttyACM*, ttyS* and serial/by-id/*,
    // sorted by name.
    static std::vector<std::string> PresentDevices(const std::string &devDir = "/dev");

    // The stable name of a device: the serial/by-id link under devDir that leads to it, or
    // empty when there is none. That name stays when the adapter is plugged into another USB
    // socket or comes back after being pulled out, where ttyUSB0 may come back as ttyUSB1.
    static std::string StableNameOf(const std::string &device, const std::string &devDir = "/dev");
    // The kernel's device a by-id link leads to, or empty when `path` is no such link.
    static std::string KernelNameOf(const std::string &path, const std::string &devDir = "/dev");

private:
    std::map<int, std::string> m_chosen;
};
