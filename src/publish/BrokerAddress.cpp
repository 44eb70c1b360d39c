/*
 * Splits a broker URL into host, port and TLS flag, or refuses it as a whole. The scheme decides
 * TLS and the default port, then a bracketed host and a plain name are cut apart in separate
 * branches. Both leave the same host and port text for the shared checks at the end, where a given
 * port replaces the default.
 */
#include "publish/BrokerAddress.h"

namespace {

constexpr int kPlainPort = 1883;
constexpr int kTlsPort = 8883;

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
           || c == '-' || c == '_';
}

std::optional<int> PortOf(const std::string &text)
{
    // At most five digits reach stoi, so it cannot throw; 99999 still converts and is then refused
    // by the range.
    if (text.empty() || text.size() > 5
        || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

} // namespace

std::optional<BrokerAddress> ParseBrokerAddress(const std::string &text, std::string &error)
{
    // The message is set before any test, so each early return already carries it; only success
    // clears it.
    error = "takes mqtt://HOST[:PORT] or mqtts://HOST[:PORT] (TLS)";
    BrokerAddress address;
    std::string rest;
    if (text.rfind("mqtt://", 0) == 0) {
        rest = text.substr(7);
    } else if (text.rfind("mqtts://", 0) == 0) {
        address.tls = true;
        rest = text.substr(8);
    } else {
        return std::nullopt;
    }
    address.port = address.tls ? kTlsPort : kPlainPort;
    std::string portText;
    bool hasPort = false;
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        // The closing bracket must leave at least one character inside: [] has it at index 1 and
        // is refused. For [::1]:1884 it is at index 4, giving host ::1 and port text 1884.
        if (close == std::string::npos || close < 2)
            return std::nullopt;
        address.host = rest.substr(1, close - 1);
        if (address.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
            return std::nullopt;
        const std::string after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return std::nullopt;
        hasPort = !after.empty();
        portText = hasPort ? after.substr(1) : std::string();
    } else {
        // The first colon ends the name, so an IPv6 address without brackets does not pass. With a
        // colon but nothing after it, hasPort is true and PortOf refuses the empty text instead of
        // the default being used.
        const auto colon = rest.find(':');
        address.host = rest.substr(0, colon);
        hasPort = colon != std::string::npos;
        portText = hasPort ? rest.substr(colon + 1) : std::string();
        for (char c : address.host) {
            if (!IsNameCharacter(c))
                return std::nullopt;
        }
    }
    if (address.host.empty())
        return std::nullopt;
    if (hasPort) {
        const std::optional<int> port = PortOf(portText);
        if (!port)
            return std::nullopt;
        address.port = *port;
    }
    error.clear();
    return address;
}
