/*
 * Chooses the port class for an address in two steps: KindOfAddress sorts the text into a kind,
 * and MakeLinePort builds the matching port, which the caller then owns.
 */
#include "comm/port/LinePorts.h"

#include "comm/port/CommPort.h"
#include "comm/port/ModbusTcpPort.h"
#include "comm/port/NetAddress.h"
#include "comm/port/Rfc2217Port.h"
#include "comm/port/TcpPort.h"

PortKind KindOfAddress(const std::string &address)
{
    if (!NetAddress::IsNetworkName(address))
        return PortKind::Tty;
    // A malformed network name still gets a network port, which says what is wrong with it.
    const std::optional<NetAddress> parsed = NetAddress::Parse(address);
    if (parsed) {
        switch (parsed->kind) {
        case NetAddress::Kind::Rfc2217:
            return PortKind::Rfc2217;
        case NetAddress::Kind::ModbusTcp:
            return PortKind::ModbusTcp;
        case NetAddress::Kind::Raw:
            break;
        }
        return PortKind::RawTcp;
    }
    // Reached only when parsing failed, so the prefix alone decides; a network name with neither
    // prefix counts as RawTcp.
    if (address.starts_with("rfc2217://"))
        return PortKind::Rfc2217;
    return address.starts_with("modbus-tcp://") ? PortKind::ModbusTcp : PortKind::RawTcp;
}

std::unique_ptr<LinePort> MakeLinePort(PortKind kind, Prompts &prompts)
{
    switch (kind) {
    case PortKind::RawTcp:
        return std::make_unique<TcpPort>(prompts);
    case PortKind::Rfc2217:
        return std::make_unique<Rfc2217Port>(prompts);
    case PortKind::ModbusTcp:
        return std::make_unique<ModbusTcpPort>(prompts);
    case PortKind::Tty:
        break;
    }
    // Tty leaves the switch to arrive here, so a kind without a case of its own would also get a
    // CCommPort.
    return std::make_unique<CCommPort>(prompts);
}
