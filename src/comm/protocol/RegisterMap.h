#pragma once

#include <cstdint>

// Every parameter lives in one 16-bit holding register of the drive.
// RegisterOf gives 0x0000 for an id that names no parameter.
std::uint16_t RegisterOf(int id);

// The parameter held in a register, or -1 when the register holds none.
int ParamOfRegister(std::uint16_t reg);

// Registers outside the parameter table that the program reads and writes.
namespace DriveRegister {
inline constexpr std::uint16_t Model = 0x0000;           // F00
inline constexpr std::uint16_t Version = 0x002C;         // F53
inline constexpr std::uint16_t FrequencyLimits = 0x0008; // F07, F08 as one block of 2
inline constexpr std::uint16_t StatusBlock1 = 0x00EF;    // 3 registers
inline constexpr std::uint16_t StatusBlock2 = 0x00F2;    // 9 registers
inline constexpr std::uint16_t CommandWord = 0x00E6;
inline constexpr std::uint16_t FrequencyCommand = 0x00E7;
} // namespace DriveRegister
