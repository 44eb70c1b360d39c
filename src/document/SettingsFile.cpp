#include "document/SettingsFile.h"

#include "document/AtomicFile.h"
#include "document/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Hands out the file's lines in order; a line missing at the end reads as empty.
class LineReader
{
public:
    explicit LineReader(std::string_view content)
        : m_rest(content)
    {}

    bool AtEnd() const { return m_rest.empty(); }

    std::string_view Next()
    {
        const auto lf = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, lf);
        m_rest.remove_prefix(lf == std::string_view::npos ? m_rest.size() : lf + 1);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view m_rest;
};

bool Contains(std::string_view line, std::string_view key)
{
    return line.find(key) != std::string_view::npos;
}

// The value stands after the key's length in characters, wherever the key was found.
int ValueAfter(std::string_view line, std::size_t keyLength)
{
    return SettingsNumber(line.size() > keyLength ? line.substr(keyLength) : std::string_view());
}

void ReadPortDevice(AppSettings &settings, std::string_view line)
{
    const auto eq = line.find('=');
    if (line.substr(0, 3) != "COM" || eq == std::string_view::npos || eq + 1 >= line.size())
        return;
    if (line.find('\r') != std::string_view::npos)
        return; // no device path holds a line break; the writer leaves such paths out
    const int port = SettingsNumber(line.substr(3, eq - 3));
    if (port >= 1 && port <= 8)
        settings.PortDevices[port] = std::string(line.substr(eq + 1));
}

void ReadLineSection(AppSettings &settings, std::string_view line)
{
    constexpr std::string_view kKey = "SearchWait=";
    // Only a number: a damaged value must not become a wait of 0 ms.
    if (!line.starts_with(kKey) || line.size() == kKey.size()
        || !std::isdigit(static_cast<unsigned char>(line[kKey.size()])))
        return;
    const int ms = SettingsNumber(line.substr(kKey.size()));
    if (ms >= 0 && ms <= kMaxSearchWaitMs)
        settings.SearchWaitMs = ms;
}

void ReadAdapterLine(AppSettings &settings, std::string_view line)
{
    constexpr std::string_view kKey = "LocalEcho=";
    if (!line.starts_with(kKey))
        return;
    const int mode = SettingsNumber(line.substr(kKey.size()));
    if (mode == LocalEchoMode::Off || mode == LocalEchoMode::Automatic)
        settings.LocalEcho = mode;
}

void ReadLinkLine(AppSettings &settings, std::string_view line)
{
    constexpr std::string_view kKey = "BlockReads=";
    if (line.starts_with(kKey))
        settings.BlockReads = SettingsNumber(line.substr(kKey.size())) != 0;
}

void ReadShareLine(AppSettings &settings, std::string_view line)
{
    constexpr std::string_view kKey = "Port=";
    if (!line.starts_with(kKey))
        return;
    const int port = SettingsNumber(line.substr(kKey.size()));
    if (port >= 1 && port <= 65535)
        settings.SharePort = port;
}

void ReadNetworkLine(AppSettings &settings, std::string_view line)
{
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    NetworkLine &network = settings.Network;
    if (key == "Use") {
        network.Use = SettingsNumber(value) != 0;
    } else if (key == "Host") {
        // A host with a line break in it could not be written back; it is no host.
        if (value.find('\r') == std::string_view::npos)
            network.Host = std::string(value);
    } else if (key == "Port") {
        const int port = SettingsNumber(value);
        if (port >= 1 && port <= 65535)
            network.Port = port;
    } else if (key == "Kind") {
        network.Kind = value == "rfc2217"      ? NetworkLine::Rfc2217
                       : value == "modbus-tcp" ? NetworkLine::ModbusTcp
                                               : NetworkLine::Raw;
    }
}

void ReadFolderLine(AppSettings &settings, std::string_view line)
{
    constexpr std::string_view kKey = "LastUsed=";
    if (line.starts_with(kKey) && line.find('\r') == std::string_view::npos)
        settings.LastFolder = std::string(line.substr(kKey.size()));
}

// Our own sections after the positional part, each found by its name, in any order; a
// section of a later version that this one does not know is read past.
void ReadOwnSections(AppSettings &settings, LineReader &reader)
{
    void (*readLine)(AppSettings &, std::string_view) = nullptr;
    while (!reader.AtEnd()) {
        const std::string_view line = reader.Next();
        if (line.starts_with('[')) {
            readLine = line == "[Ports]"     ? ReadPortDevice
                       : line == "[Adapter]" ? ReadAdapterLine
                       : line == "[Network]" ? ReadNetworkLine
                       : line == "[Line]"    ? ReadLineSection
                       : line == "[Folders]" ? ReadFolderLine
                       : line == "[Link]"    ? ReadLinkLine
                       : line == "[Share]"   ? ReadShareLine
                                             : nullptr;
        } else if (readLine) {
            readLine(settings, line);
        }
    }
}

void ReadDefiniteParams(AppSettings &settings, LineReader &reader)
{
    const int count = SettingsNumber(reader.Next());
    // A count beyond the list's capacity stores only the first entries; the surplus lines are
    // read past, but never beyond the end of the file whatever the count says.
    for (int i = 0; i < count && !reader.AtEnd(); ++i) {
        DefiniteParam entry;
        entry.group = SettingsNumber(reader.Next());
        entry.number = SettingsNumber(reader.Next());
        if (settings.DefiniteParamList.size() < kDefiniteParamCapacity)
            settings.DefiniteParamList.push_back(entry);
    }
}

} // namespace

int SettingsNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

std::string ConfigDirectory()
{
    if (const char *dir = std::getenv("QX725_CONFIG_DIR"); dir && *dir)
        return dir;
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/qx725";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/qx725";
}

std::string SettingsFilePath()
{
    return ConfigDirectory() + "/qx7inf.ini";
}

std::string LoadSettings(AppSettings &settings, const std::string &path)
{
    std::string content;
    std::string why;
    switch (ReadRegularFile(path, kLargestSettingsFile, content, &why)) {
    case FileReadStatus::Read:
        ParseSettings(settings, content);
        return {};
    case FileReadStatus::Missing:
        return {};
    default:
        return why;
    }
}

void ParseSettings(AppSettings &settings, std::string_view content)
{
    LineReader reader(content);
    if (reader.Next() != "[QX725]")
        return;
    reader.Next(); // the version line is never tested
    if (!Contains(reader.Next(), "[System]"))
        return;

    std::string_view line = reader.Next();
    if (!Contains(line, "ComPort="))
        return;
    settings.ComPort = ValueAfter(line, 8);
    if (settings.ComPort < 1 || settings.ComPort > 8)
        settings.ComPort = 1;

    struct Key
    {
        std::string_view key;
        int *number;
        bool *flag;
    };
    const Key keys[] = {
        {"BaudRate=", &settings.BaudRate, nullptr},
        {"DataLengthBits=", &settings.DataLengthBits, nullptr},
        {"ParityBit=", &settings.ParityBit, nullptr},
        {"StopBits=", &settings.StopBits, nullptr},
        {"Print Title=", nullptr, &settings.PrintTitle},
        {"Print FxxFlag=", nullptr, &settings.PrintFxxFlag},
        {"Print CxxFlag=", nullptr, &settings.PrintCxxFlag},
        {"OnLineEdit=", nullptr, &settings.OnLineEdit},
        {"Freq50HzFlag=", nullptr, &settings.Freq50HzFlag},
    };
    // A line without its key leaves that field alone, and the next key is looked for on the
    // next line: one missing line shifts everything after it.
    for (const Key &key : keys) {
        line = reader.Next();
        if (!Contains(line, key.key))
            continue;
        const int value = ValueAfter(line, key.key.size());
        if (key.number)
            *key.number = value;
        else
            *key.flag = value != 0;
    }

    if (Contains(reader.Next(), "[Definite Parameter]"))
        ReadDefiniteParams(settings, reader);
    ReadOwnSections(settings, reader);
}

std::string FormatSettings(const AppSettings &s)
{
    std::string text;
    auto line = [&text](const std::string &content) {
        text += content + "\r\n";
    };
    auto flag = [](bool value) {
        return std::string(value ? "1" : "0");
    };
    line("[QX725]");
    line("Version=v1.2.060623");
    line("[System]");
    line("ComPort=" + std::to_string(s.ComPort));
    line("BaudRate=" + std::to_string(s.BaudRate));
    line("DataLengthBits=" + std::to_string(s.DataLengthBits));
    line("ParityBit=" + std::to_string(s.ParityBit));
    line("StopBits=" + std::to_string(s.StopBits));
    line("Print Title=" + flag(s.PrintTitle));
    line("Print FxxFlag=" + flag(s.PrintFxxFlag));
    line("Print CxxFlag=" + flag(s.PrintCxxFlag));
    line("OnLineEdit=" + flag(s.OnLineEdit));
    line("Freq50HzFlag=" + flag(s.Freq50HzFlag));
    line("[Definite Parameter]");
    const std::size_t count = std::min(s.DefiniteParamList.size(), kDefiniteParamCapacity);
    line(std::to_string(count));
    for (std::size_t i = 0; i < count; ++i) {
        const DefiniteParam &entry = s.DefiniteParamList[i];
        char number[16];
        std::snprintf(number, sizeof number, "%02d", entry.number);
        line(std::to_string(entry.group));
        line(number);
    }
    // Our own addition, after the list where the positional reader of older versions stops.
    // A path with a line break cannot be kept in a line-based file and is left out.
    if (!s.PortDevices.empty()) {
        line("[Ports]");
        for (const auto &[port, device] : s.PortDevices) {
            if (device.find_first_of("\r\n") == std::string::npos && !device.empty())
                line("COM" + std::to_string(port) + "=" + device);
        }
    }
    // Written only when it differs from the default, so a file without it reads as before.
    if (s.LocalEcho != LocalEchoMode::Off) {
        line("[Adapter]");
        line("LocalEcho=" + std::to_string(s.LocalEcho));
    }
    if (!s.BlockReads) {
        line("[Link]");
        line("BlockReads=0");
    }
    // Also only when used or filled in; a host name with a line break cannot be kept.
    const NetworkLine &network = s.Network;
    // Whenever anything differs from the defaults, so that a port or kind chosen without a host
    // yet reads back as it was.
    if (!(network == NetworkLine{})) {
        line("[Network]");
        line(std::string("Use=") + (network.Use ? "1" : "0"));
        if (network.Host.find_first_of("\r\n") == std::string::npos)
            line("Host=" + network.Host);
        line("Port=" + std::to_string(network.Port));
        line(std::string("Kind=")
             + (network.Kind == NetworkLine::Rfc2217     ? "rfc2217"
                : network.Kind == NetworkLine::ModbusTcp ? "modbus-tcp"
                                                         : "raw"));
    }
    if (s.SearchWaitMs != AppSettings{}.SearchWaitMs) {
        line("[Line]");
        line("SearchWait=" + std::to_string(s.SearchWaitMs));
    }
    if (s.SharePort != AppSettings{}.SharePort) {
        line("[Share]");
        line("Port=" + std::to_string(s.SharePort));
    }
    if (!s.LastFolder.empty() && s.LastFolder.find_first_of("\r\n") == std::string::npos) {
        line("[Folders]");
        line("LastUsed=" + s.LastFolder);
    }
    return text;
}

bool SaveSettings(const AppSettings &settings, const std::string &path, std::string *error)
{
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        MakeDirectories(path.substr(0, slash));
    return WriteFileAtomically(path, FormatSettings(settings), error);
}
