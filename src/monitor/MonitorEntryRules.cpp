/*
 * Maps list positions to parameter ids and checks entered values against their limits, giving back
 * the message text on refusal. Comparisons use raw integers; the parameter's flags bring in
 * decimals only when text is parsed or formatted.
 */
#include "monitor/MonitorEntryRules.h"

#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdio>

namespace {

constexpr int kF07 = 7;
constexpr int kF52 = 52;

} // namespace

int ParamOfPosition(int position)
{
    // Ids jump by 45 after the basic rows, so a position must not be used as an id directly.
    return position < kBasicRows ? position : position + 45;
}

SettingLimits SettingLimits::Of(int paramId)
{
    SettingLimits limits;
    limits.flags = Flags(paramId);
    limits.min = MinRaw(paramId);
    limits.max = MaxRaw(paramId);
    limits.width = Width(paramId);
    limits.decimals = DecimalsOf(limits.flags);
    // The decimal point takes one character of the width: width 6 with 2 decimals leaves 3 integer
    // digits.
    limits.intDigits = limits.decimals > 0 ? limits.width - limits.decimals - 1 : limits.width;
    return limits;
}

int ParseFrequency(const std::string &text)
{
    return ParseValue(Flags(kF07), text);
}

std::optional<std::string> FrequencyRefusal(int value, int lowerLimit, int upperLimit)
{
    // Both limits are themselves accepted.
    if (value >= lowerLimit && value <= upperLimit)
        return std::nullopt;
    const std::uint8_t flags = Flags(kF07);
    return Text(TextId::OutOfRange) + Text(TextId::RangeLabel)
           + "\nF08: " + FormatValue(flags, lowerLimit)
           + " Hz ~ \nF07: " + FormatValue(flags, upperLimit) + " Hz";
}

std::optional<std::string> SettingRefusal(int paramId, const SettingLimits &limits, int value)
{
    // F52 is matched against its three values, so 5 is refused although it lies between 0 and 20.
    const bool refused
        = paramId == kF52 ? value != 0 && value != 10 && value != 20
                          : limits.min != limits.max && (value < limits.min || value > limits.max);
    if (!refused)
        return std::nullopt;
    const char *separator = paramId == kF52 ? ", 10, " : "~";
    return Text(TextId::OutOfRange) + Text(TextId::CodeLabel) + CodeText(paramId) + "\n\n"
           + Text(TextId::RangeLabel) + FormatValue(limits.flags, limits.min) + separator
           + FormatValue(limits.flags, limits.max);
}
