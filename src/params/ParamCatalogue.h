#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ParamId names a parameter: Fnn is nn (0..54), Cnn is 100 + nn (100..155).
// ParamIndex is its row: F00..F54 are rows 0..54, C00..C55 rows 55..110.
// Every per-parameter array has kParamSlots slots indexed by ParamIndex; 111..299 stay 0.
using ParamId = int;
using ParamIndex = int;

inline constexpr int kParamRows = 111;
inline constexpr int kParamSlots = 300;
inline constexpr int kBasicRows = 55; // F00..F54

// ParamFlags: the flag byte of a parameter or a monitored value.
inline constexpr std::uint8_t kFlagFourDigits = 0x02; // "%04d", overrides the format kind
inline constexpr std::uint8_t kFlagFormatMask = 0x0C; // ValueFormat in bits 2-3
inline constexpr std::uint8_t kFlagReadOnly = 0x40;

enum class ValueFormat : std::uint8_t {
    Plain = 0,
    ThreeDigits = 1,
    OneDecimal = 2,
    TwoDecimals = 3
};

inline ValueFormat FormatOf(std::uint8_t flags)
{
    return static_cast<ValueFormat>((flags & kFlagFormatMask) >> 2);
}
inline std::uint8_t FlagsOfFormat(ValueFormat format, bool readOnly = false)
{
    return static_cast<std::uint8_t>((static_cast<int>(format) << 2)
                                     | (readOnly ? kFlagReadOnly : 0));
}

bool IsParamId(int id);
// -1 for a row outside 0..110 or an id that names no parameter.
ParamId IdOfIndex(int row);
ParamIndex IndexOfId(int id);

// Lookups by ParamId; an id that names no parameter gives empty texts and zeros.
std::string CodeText(int id);
std::string NameText(int id);
std::string RangeText(int id);
std::string DefaultText(int id, int model);
int MinRaw(int id);
int MaxRaw(int id);
int Width(int id);
std::uint8_t Flags(int id);
bool IsReadOnly(int id);

// The id a grid row's code text stands for: the two digits after the letter, plus 100 for C.
// -1 when the text does not begin with F or C followed by two digits.
ParamId IdOfCodeText(std::string_view code);
