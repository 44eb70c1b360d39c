#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Raw drive values and their texts. Drives hold every value as an unsigned integer (5000 for
// 50.00 Hz); only these functions turn raw values into text and back.

// Decimals of a format: 0 plain and three digits, 1 one decimal, 2 two decimals.
int DecimalsOf(std::uint8_t flags);

std::string FormatValue(std::uint8_t flags, long long raw);

// The text holds digits and at most one point, as the cell editor guarantees. Digits beyond
// what an int holds saturate at INT_MAX instead of overflowing.
int ParseValue(std::uint8_t flags, std::string_view text);

// Whether a partly typed text may stand in the cell editor.
bool IsEntryShapeValid(std::uint8_t flags, int width, std::string_view text);

// The out-of-range message for a committed value, or nothing when the value is accepted.
// min and max are the limits the document holds for the parameter.
std::optional<std::string> RangeCheck(int id, long long raw, int min, int max);
