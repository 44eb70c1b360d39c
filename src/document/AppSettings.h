#pragma once

#include <map>
#include <string>
#include <vector>

// One entry of the custom parameter list: group 1 is Fnn, group 2 is Cnn.
struct DefiniteParam
{
    int group = 1;
    int number = 0;

    int Id() const { return group == 2 ? 100 + number : number; }
    bool operator==(const DefiniteParam &) const = default;
};

inline constexpr std::size_t kDefiniteParamCapacity = 300;

// What the port does about an RS-485 adapter that hears its own transmission.
namespace LocalEchoMode {
inline constexpr int Off = 0;       // replies are checked exactly as they come
inline constexpr int Automatic = 1; // the request's own bytes are taken off the front first
} // namespace LocalEchoMode

// A serial device server (or a Modbus TCP gateway) on the network that the link uses instead of
// a COM port.
struct NetworkLine
{
    // Raw TCP, Telnet with RFC 2217's line settings, or a Modbus TCP gateway.
    enum Kind { Raw = 0, Rfc2217 = 1, ModbusTcp = 2 };

    bool Use = false;
    std::string Host;
    int Port = 4001;
    int Kind = Raw;

    bool operator==(const NetworkLine &) const = default;
};

// The longest turnaround allowance of the line search: beyond it the thorough search, with the
// full time-outs, is the better choice.
inline constexpr int kMaxSearchWaitMs = 400;

// The persisted settings, with the values they hold before the settings file is read.
struct AppSettings
{
    int ComPort = 1;
    int BaudRate = 38400;
    int DataLengthBits = 8;
    int ParityBit = 0; // 0 none, 1 odd, 2 even
    int StopBits = 0;  // 0 one stop bit, 2 two
    bool PrintTitle = true;
    bool PrintFxxFlag = true;
    bool PrintCxxFlag = true;
    bool OnLineEdit = false;
    bool Freq50HzFlag = false; // true 50 Hz, false 60 Hz
    std::vector<DefiniteParam> DefiniteParamList;

    // COMn to the device path the user chose for it ([Ports] section).
    std::map<int, std::string> PortDevices;
    int LocalEcho = LocalEchoMode::Off; // [Adapter] section
    NetworkLine Network;                // [Network] section
    // How long the line search waits for a drive's turnaround beyond the wire time ([Line]).
    int SearchWaitMs = 30;
    // Where the last file dialog was answered; the next one starts there ([Folders] section).
    std::string LastFolder;
    // Parameters are read in blocks of consecutive registers ([Link] section, "成块读写");
    // off, they are read one register a request.
    bool BlockReads = true;
    // The port the connected line is served on to Modbus TCP clients ([Share] section); 502,
    // the protocol's own, is the system's to give.
    int SharePort = 1502;

    bool operator==(const AppSettings &) const = default;
};
