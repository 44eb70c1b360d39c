#include "comm/port/NetAddress.h"

#include <algorithm>

namespace {

constexpr const char *kRawScheme = "tcp://";
constexpr const char *kRfc2217Scheme = "rfc2217://";
constexpr const char *kModbusTcpScheme = "modbus-tcp://";

const char *SchemeOf(NetAddress::Kind kind)
{
    switch (kind) {
    case NetAddress::Kind::Rfc2217:
        return kRfc2217Scheme;
    case NetAddress::Kind::ModbusTcp:
        return kModbusTcpScheme;
    case NetAddress::Kind::Raw:
        break;
    }
    return kRawScheme;
}

std::optional<int> PortNumber(const std::string &text)
{
    // At most five digits keep std::stoi within int, so it cannot throw; the range test then turns
    // down 0 and 70000, while "00080" is read as 80.
    if (text.empty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

// A host name or address: no blanks, no control characters, nothing that would make it a
// path or a second address.
bool IsHost(const std::string &host)
{
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // Where char is signed, the bytes of a non-ASCII name are negative and would fail the
        // comparison with a blank; as unsigned values they pass.
        const auto u = static_cast<unsigned char>(c);
        return u > ' ' && u != 0x7F && c != '/' && c != '@' && c != '[' && c != ']';
    });
}

// An IPv6 address, with its zone if any ("fe80::1%eth0").
bool IsV6Host(const std::string &host)
{
    return host.find(':') != std::string::npos && std::all_of(host.begin(), host.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                      || c == ':' || c == '.' || c == '%';
           });
}

} // namespace

bool NetAddress::IsNetworkName(const std::string &name)
{
    return name.starts_with(kRawScheme) || name.starts_with(kRfc2217Scheme)
           || name.starts_with(kModbusTcpScheme);
}

std::optional<NetAddress> NetAddress::Parse(const std::string &name)
{
    NetAddress address;
    std::string rest;
    if (name.starts_with(kRawScheme)) {
        rest = name.substr(std::char_traits<char>::length(kRawScheme));
    } else if (name.starts_with(kRfc2217Scheme)) {
        address.kind = Kind::Rfc2217;
        rest = name.substr(std::char_traits<char>::length(kRfc2217Scheme));
    } else if (name.starts_with(kModbusTcpScheme)) {
        address.kind = Kind::ModbusTcp;
        rest = name.substr(std::char_traits<char>::length(kModbusTcpScheme));
    } else {
        return std::nullopt;
    }
    std::size_t colon = std::string::npos;
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        // The size test comes first so that the index stays inside the string. In "[::1]:4001" the
        // bracket closes at 4, the host is the three characters from 1, and the port follows the
        // colon at 5.
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return std::nullopt;
        address.host = rest.substr(1, close - 1);
        colon = close + 1;
        if (!IsV6Host(address.host))
            return std::nullopt; // brackets are for IPv6 addresses only
    } else {
        colon = rest.find(':');
        // A second colon means an IPv6 address without brackets, where the port could not be told
        // from the last group.
        if (colon == std::string::npos || rest.find(':', colon + 1) != std::string::npos)
            return std::nullopt;
        address.host = rest.substr(0, colon);
    }
    const std::optional<int> port = PortNumber(rest.substr(colon + 1));
    if (!port || (!rest.starts_with('[') && !IsHost(address.host)))
        return std::nullopt;
    address.port = *port;
    return address;
}

std::string NetAddress::Compose(Kind kind, const std::string &host, int port)
{
    // A colon in the host would make Parse refuse the name, hence the brackets: "::1" with port
    // 4001 becomes "[::1]:4001".
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return std::string(SchemeOf(kind)) + shownHost + ":" + std::to_string(port);
}
