/*
 * Converts between the integers a drive holds and the decimal texts people read and type, and
 * words the messages for refused values. The flags pick the format: formatting places a point by
 * dividing, while parsing drops the point and scales up by the decimals not typed, so the divisors
 * and DecimalsOf must match. Typed text goes through ParseValueText, which checks the form before
 * ParseValue counts digits. Whether the number is allowed is a separate step, RangeCheck, against
 * limits its caller passes.
 */
#include "params/ValueCodec.h"

#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr int kFactoryResetId = 52; // F52 takes only 0, 10 and 20

std::string FormatNonNegative(std::uint8_t flags, unsigned long long raw)
{
    char text[32];
    // The four-digit flag wins over the format: 7 gives 0007 whatever FormatOf says.
    if (flags & kFlagFourDigits) {
        std::snprintf(text, sizeof text, "%04llu", raw);
        return text;
    }
    switch (FormatOf(flags)) {
    case ValueFormat::Plain:
        std::snprintf(text, sizeof text, "%llu", raw);
        break;
    case ValueFormat::ThreeDigits:
        std::snprintf(text, sizeof text, "%03llu", raw);
        break;
    case ValueFormat::OneDecimal:
        std::snprintf(text, sizeof text, "%llu.%llu", raw / 10, raw % 10);
        break;
    // The remainder is padded to two digits, so 5 gives 0.05 and 5000 gives 50.00.
    case ValueFormat::TwoDecimals:
        std::snprintf(text, sizeof text, "%llu.%02llu", raw / 100, raw % 100);
        break;
    }
    return text;
}

} // namespace

int DecimalsOf(std::uint8_t flags)
{
    switch (FormatOf(flags)) {
    case ValueFormat::OneDecimal:
        return 1;
    case ValueFormat::TwoDecimals:
        return 2;
    default:
        return 0;
    }
}

// A negative value's magnitude is computed in unsigned arithmetic, so even the lowest long long
// can be negated without overflow.
std::string FormatValue(std::uint8_t flags, long long raw)
{
    // Drive registers give 0..65535; files and settings could hold anything an int32 holds,
    // so a negative value is shown with its sign rather than trusted to printf widths.
    if (raw < 0)
        return std::string(1, '-').append(
            FormatNonNegative(flags, 0ULL - static_cast<unsigned long long>(raw)));
    return FormatNonNegative(flags, static_cast<unsigned long long>(raw));
}

int ParseValue(std::uint8_t flags, std::string_view text)
{
    long long value = 0;
    int afterPoint = -1; // digits after the point; -1 while no point was seen
    for (char c : text) {
        if (c == '.') {
            if (afterPoint < 0)
                afterPoint = 0;
            continue;
        }
        if (c < '0' || c > '9')
            continue;
        // Digits stop counting once the value is past INT_MAX, which keeps it far below the long
        // long limit even after the scaling below.
        if (value <= INT_MAX)
            value = value * 10 + (c - '0');
        if (afterPoint >= 0)
            ++afterPoint;
    }
    // Decimals not typed are filled with zeros: with two decimals, 50.5 is read as 505 with one
    // digit after the point and becomes 5050, and 50 becomes 5000.
    const int decimals = DecimalsOf(flags);
    for (int f = afterPoint < 0 ? 0 : afterPoint; f < decimals; ++f)
        value *= 10;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool IsEntryShapeValid(std::uint8_t flags, int width, std::string_view text)
{
    const auto point = text.find('.');
    const int decimals = DecimalsOf(flags);
    if (decimals == 0)
        return point == std::string_view::npos;
    const auto before = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    const int after
        = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // The point takes one character of the width: width 5 with two decimals leaves two digits
    // before it, so 50.00 fits and 100 does not, even without a point. ValueFormText words the
    // same rule.
    return before <= width - 1 - decimals && after <= decimals;
}

std::optional<int> ParseValueText(std::uint8_t flags, int width, std::string_view text)
{
    // The shape check measures from the first point and ignores what the characters are, so a
    // second point and foreign characters are refused here. The last condition refuses an empty
    // text and a lone point.
    if (text.size() > static_cast<std::size_t>(width) || !IsEntryShapeValid(flags, width, text)
        || text.find('.') != text.rfind('.')
        || text.find_first_not_of("0123456789.") != std::string_view::npos
        || text.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    return ParseValue(flags, text);
}

std::vector<int> ChoicesOf(int id)
{
    if (id == kFactoryResetId)
        return {0, 10, 20};
    return {};
}

std::string ValueFormText(int id)
{
    const std::uint8_t flags = Flags(id);
    const std::vector<int> choices = ChoicesOf(id);
    if (!choices.empty()) {
        std::string text;
        for (std::size_t i = 0; i < choices.size(); ++i)
            text += (i ? "、" : "") + FormatValue(flags, choices[i]);
        return text + " 之一";
    }
    const int decimals = DecimalsOf(flags);
    const int width = Width(id);
    std::string text = decimals == 0 ? "最多 " + std::to_string(width) + " 位数字，不带小数点"
                                     : "最多 " + std::to_string(width - 1 - decimals)
                                           + " 位整数，可带小数点和最多 " + std::to_string(decimals)
                                           + " 位小数";
    return text + "，不带正负号，范围 " + FormatValue(flags, MinRaw(id)) + "~"
           + FormatValue(flags, MaxRaw(id));
}

std::optional<std::string> RangeCheck(int id, long long raw, int min, int max)
{
    // Limits of 0 and 0 mean there is nothing to check against, so every value passes, even for a
    // parameter with choices.
    if (min == 0 && max == 0)
        return std::nullopt;
    const std::vector<int> choices = ChoicesOf(id);
    // A list of choices replaces the range test: 15 lies between 0 and 20 but is refused for F52.
    if (!choices.empty()) {
        for (int choice : choices) {
            if (raw == choice)
                return std::nullopt;
        }
    } else if (raw >= min && raw <= max) {
        return std::nullopt;
    }
    const std::uint8_t flags = Flags(id);
    // For F52 the middle choice is written into the separator, so limits 0 and 20 read as a list
    // of three; it must change together with ChoicesOf.
    const char *separator = id == kFactoryResetId ? ", 10, " : "~";
    return Text(TextId::OutOfRange) + Text(TextId::CodeLabel) + CodeText(id) + "\n"
           + Text(TextId::RangeLabel) + FormatValue(flags, min) + separator
           + FormatValue(flags, max);
}
