/*
 * Turns the program's port names into device paths and lists the devices present. Resolve parses a
 * name with PortNumber and sends a "COMn" through DevicePath, which tries the environment, then
 * the chosen devices, then the on-board port; other names pass unchanged. The directory functions
 * take the device folder as a parameter and work on its entries, matching a by-id link with its
 * device by the file both lead to, not by name.
 */
#include "comm/port/PortNames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool IsSerialName(const std::string &name)
{
    for (const char *prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        // The name must go on after the prefix, so a bare "ttyS" is no port.
        if (name.starts_with(prefix) && name.size() > std::char_traits<char>::length(prefix))
            return true;
    }
    return false;
}

void AddEntries(const std::filesystem::path &dir, bool onlySerialNames,
                std::vector<std::string> &devices)
{
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty range instead of
    // an exception; by-id is missing when no adapter is plugged in.
    for (const auto &entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (!onlySerialNames || IsSerialName(name))
            devices.push_back(entry.path().string());
    }
}

std::filesystem::path ByIdFolder(const std::string &devDir)
{
    return std::filesystem::path(devDir) / "serial" / "by-id";
}

bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code error;
    // Follows links on both sides, and gives false when the comparison fails.
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

PortNames::PortNames(std::map<int, std::string> chosenDevices)
    : m_chosen(std::move(chosenDevices))
{}

std::string PortNames::PortName(int port)
{
    return "COM" + std::to_string(port);
}

int PortNames::PortNumber(const std::string &name)
{
    // One to three digits, so the number cannot overflow. "COM0" gives 0 and so counts as no port
    // name, while "COM12" gives 12: kLastPort is not applied here.
    if (name.size() < 4 || name.size() > 6 || !name.starts_with("COM"))
        return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::string PortNames::DevicePath(int port) const
{
    const std::string variable = "QX725_" + PortName(port);
    // A variable set to an empty string counts as not set, as does an empty choice below.
    if (const char *fromEnvironment = std::getenv(variable.c_str());
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (auto chosen = m_chosen.find(port); chosen != m_chosen.end() && !chosen->second.empty())
        return chosen->second;
    return "/dev/ttyS" + std::to_string(port - 1);
}

std::string PortNames::Resolve(const std::string &name) const
{
    const int port = PortNumber(name);
    return port > 0 ? DevicePath(port) : name;
}

std::vector<std::string> PortNames::PresentDevices(const std::string &devDir)
{
    std::vector<std::string> devices;
    const std::filesystem::path dir(devDir);
    AddEntries(dir, true, devices);
    // The by-id links keep their name when an adapter moves to another USB socket.
    AddEntries(dir / "serial" / "by-id", false, devices);
    // The directory iterator gives entries in no fixed order.
    std::sort(devices.begin(), devices.end());
    return devices;
}

std::string PortNames::StableNameOf(const std::string &device, const std::string &devDir)
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(ByIdFolder(devDir), error)) {
        // A by-id link passed as the device is not reported as its own stable name.
        if (entry.path() != device && SameFile(entry.path(), device))
            return entry.path().string();
    }
    return {};
}

std::string PortNames::KernelNameOf(const std::string &path, const std::string &devDir)
{
    const std::filesystem::path link(path);
    std::error_code error;
    if (link.parent_path() != ByIdFolder(devDir) || !std::filesystem::is_symlink(link, error))
        return {};
    const std::filesystem::path target = std::filesystem::canonical(link, error);
    return error ? std::string() : target.string();
}
