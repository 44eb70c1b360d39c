#pragma once

#include "comm/StationList.h"

#include <map>
#include <string>

struct AppState;
struct AppSettings;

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
    StationChoice Stations;

    // The settings kept and the current station, as the connect command opens the dialog.
    static LinkChoice From(const AppState &state);
    void StoreInto(AppSettings &settings) const;
};
