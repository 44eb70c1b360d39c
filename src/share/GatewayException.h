#pragma once

#include <cstdint>

// The exception codes a Modbus TCP server in front of a line answers with itself, as the
// protocol's own table names them. A drive's own exceptions (0x51..0x55) are passed on as they
// come: they are the drive's answer, not the server's.
namespace GatewayException {
inline constexpr std::uint8_t IllegalFunction = 0x01;
inline constexpr std::uint8_t IllegalAddress = 0x02;
inline constexpr std::uint8_t IllegalValue = 0x03;
inline constexpr std::uint8_t DeviceFailure = 0x04;
inline constexpr std::uint8_t Busy = 0x06;
inline constexpr std::uint8_t PathUnavailable = 0x0A;
inline constexpr std::uint8_t TargetFailed = 0x0B;
} // namespace GatewayException
