#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A whole text in the value's own form: digits and, where the format has decimals, one point
// with at most that many digits after it and no more before it than the width leaves; at most
// width characters, at least one digit. No parameter is signed, so no sign is taken. Nothing for
// any other text: "-1", "1e2", "0x10" or full-width digits never become a value by the digits
// that stand in them. Every place that takes a typed value (the command line's set, the cell
// editor's commit) goes through this one rule.
std::optional<int> ParseValueText(std::uint8_t flags, int width, std::string_view text);

// The values a parameter takes when they are a list rather than a range (F52: 0, 10, 20);
// empty for a range.
std::vector<int> ChoicesOf(int id);

// What a parameter takes, for a message about a value it refused: its form (digits, decimals)
// and its range or its list of choices.
std::string ValueFormText(int id);

// The out-of-range message for a committed value, or nothing when the value is accepted.
// min and max are the limits the document holds for the parameter.
std::optional<std::string> RangeCheck(int id, long long raw, int min, int max);
