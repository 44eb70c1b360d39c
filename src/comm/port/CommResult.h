#pragma once

#include <string>

// Result codes of the serial port: the program's own codes keep the numbers of the Windows
// system errors it has always reported, so results read the same on every platform; any other
// value is the errno of the failing system call. errno values are small and positive, so they never
// collide with InvalidArgument; 6 is also ENXIO, which no port operation but Open can produce.
namespace CommResult {
inline constexpr int Ok = 0;
inline constexpr int NotOpen = 6;        // the port is closed
inline constexpr int AlreadyOpen = 1247; // Open on an open port
inline constexpr int TimedOut = 1460;    // a caller's wait limit ran out
inline constexpr int InvalidArgument = static_cast<int>(0x80070057u); // E_INVALIDARG
// A network port: the host name is not known, the address is not HOST:PORT, the server does
// not take the line settings (no RFC 2217).
inline constexpr int NameNotFound = 11001;    // WSAHOST_NOT_FOUND
inline constexpr int BadAddress = 10022;      // WSAEINVAL
inline constexpr int NoComPortOption = 10043; // WSAEPROTONOSUPPORT
} // namespace CommResult

// What a result code means to the user, in Chinese: what happened and what to do (check the
// cable, the server's address, the adapter, the user's rights). No system text: that goes to
// the log, by CommResultLogText.
std::string CommResultText(int code);

// The same for the communication log and qx725ctl --trace, with the system's own text of an
// errno behind it ("[ECONNRESET: Connection reset by peer]"), which is what support searches for.
std::string CommResultLogText(int code);

// Whether a failed read or write of an open port means that its device went away (a USB
// adapter pulled out, a network connection dropped): the port will never work again and must
// be closed so that the device can come back. Only meaningful for a port that is open: NotOpen has
// the number of ENXIO.
bool IsDeviceGone(int code);
