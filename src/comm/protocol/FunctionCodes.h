#pragma once

// The function codes the drives know, as they stand in a frame; an exception reply carries
// the request's code with the high bit set.
namespace FunctionCode {
inline constexpr int ReadRegisters = 0x03;
inline constexpr int WriteRegister = 0x06;
inline constexpr int Loopback = 0x08;
inline constexpr int WriteRegisters = 0x10;
inline constexpr int ExceptionBit = 0x80;
} // namespace FunctionCode
