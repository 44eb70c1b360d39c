#pragma once

#include "comm/job/StationList.h"
#include "document/AppSettings.h"

#include <map>
#include <string>

struct AppState;

// How the link dialog ends.
namespace LinkDialogResult {
inline constexpr int Connect = 1;
inline constexpr int Disconnect = 1011;
inline constexpr int Close = 2;
} // namespace LinkDialogResult

// What the link dialog chooses: the port and its line settings (codes as the port takes them),
// the device each port number stands for, and the stations to look for.
struct LinkChoice
{
    int ComPort = 1;
    int BaudRate = 38400;
    int DataLengthBits = 8;
    int ParityBit = 0; // 0 none, 1 odd, 2 even
    int StopBits = 0;  // 0 one, 2 two
    std::map<int, std::string> PortDevices;
    int LocalEcho = 0; // LocalEchoMode
    NetworkLine Network;
    bool BlockReads = true;
    StationChoice Stations;

    // The settings kept and the current station, as the connect command opens the dialog.
    static LinkChoice From(const AppState &state);
    void StoreInto(AppSettings &settings) const;
};

// What the connect command opens for the kept settings: the serial server's address when the
// network is chosen, else "COMn".
std::string LinkPortName(const AppSettings &settings);
// The address of a serial server ("tcp://HOST:PORT" or "rfc2217://HOST:PORT"); empty when its
// host and port make no address.
std::string NetworkAddressOf(const NetworkLine &network);
