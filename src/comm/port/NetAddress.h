#pragma once

#include <optional>
#include <string>

// A serial device server on the network, as a port is named for it: "tcp://HOST:PORT" for a
// raw TCP connection, "rfc2217://HOST:PORT" for Telnet with the COM-PORT-OPTION of RFC 2217,
// which also carries the line settings, "modbus-tcp://HOST:PORT" for a Modbus TCP gateway in
// front of the line (Modbus TCP frames, the station as the unit id). HOST is a name, an IPv4
// address or an IPv6 address in brackets.
struct NetAddress
{
    enum class Kind { Raw, Rfc2217, ModbusTcp };

    Kind kind = Kind::Raw;
    std::string host;
    int port = 0;

    // Whether the name is meant as a network address (its scheme), well formed or not.
    static bool IsNetworkName(const std::string &name);
    // The address of a well-formed name; nothing for a malformed one or a device path.
    static std::optional<NetAddress> Parse(const std::string &name);
    // The name of a host, a port and a kind.
    static std::string Compose(Kind kind, const std::string &host, int port);

    std::string Text() const { return Compose(kind, host, port); }
};
