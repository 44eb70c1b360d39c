#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The rules of the monitor windows' two entries: the frequency command and the setting data
// of the chosen parameter.

inline constexpr int kFunctionCount = 111; // F00..F54, C00..C55 in the function number list
inline constexpr int kFrequencyIntDigits = 3;
inline constexpr int kFrequencyDecimals = 2;
inline constexpr int kEntryLength = 6;

// The parameter at a position of the function number list, and its code ("F07", "C16").
int ParamOfPosition(int position);

// What the setting data of a parameter may hold, from the catalogue.
struct SettingLimits
{
    std::uint8_t flags = 0;
    int min = 0;
    int max = 0;
    int width = 0;
    int decimals = 0;
    int intDigits = 0;

    static SettingLimits Of(int paramId);
};

// The frequency command typed, in 0.01 Hz.
int ParseFrequency(const std::string &text);

// The message that refuses a frequency outside F08..F07, or nothing when it fits.
std::optional<std::string> FrequencyRefusal(int value, int lowerLimit, int upperLimit);

// The message that refuses a setting for the parameter, or nothing when it may be sent. F52
// takes 0, 10 and 20 only; a parameter whose minimum equals its maximum (F53, F54) takes
// anything, as the drive decides for itself.
std::optional<std::string> SettingRefusal(int paramId, const SettingLimits &limits, int value);
