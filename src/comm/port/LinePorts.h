#pragma once

#include "comm/port/LinePort.h"

#include <memory>
#include <string>

class Prompts;

// The kinds of port a line can be reached through, told apart by the address.
enum class PortKind { Tty, RawTcp, Rfc2217, ModbusTcp };

// "tcp://...", "rfc2217://..." and "modbus-tcp://..." are network ports; anything else is a
// device path.
PortKind KindOfAddress(const std::string &address);
std::unique_ptr<LinePort> MakeLinePort(PortKind kind, Prompts &prompts);
