#pragma once

#include <optional>
#include <string>

// Where the broker is: mqtt://HOST[:PORT] (1883 unless given) or mqtts://HOST[:PORT] for TLS
// (8883). HOST is a name, an IPv4 address or an IPv6 address in brackets.
struct BrokerAddress
{
    std::string host;
    int port = 0;
    bool tls = false;
};

// Nothing, with `error` saying what an address takes, for any other text.
std::optional<BrokerAddress> ParseBrokerAddress(const std::string &text, std::string &error);
