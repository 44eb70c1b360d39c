/*
 * Turns raw integer readings into display text with whole-number division, so digits beyond the
 * shown ones are cut off, not rounded. MonitorTexts::Of passes a station's record through the
 * matching formatters and derives the power from voltage and current. Status, direction and header
 * words are looked up in the text table on each call.
 */
#include "monitor/MonitorFormat.h"

#include "monitor/FaultText.h"
#include "monitor/MonitorTable.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstdio>
#include <string>

namespace {

constexpr long long kThousandWatts = 100000; // in 0.01 W

std::string Printed(const char *format, long long a, long long b)
{
    // The format must take exactly two long long arguments; snprintf cuts anything longer than 47
    // characters instead of overrunning the buffer.
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

std::string FrequencyText(int raw)
{
    return Printed("%03lld.%02lld", raw / 100, raw % 100);
}

std::string TenthsText(int raw)
{
    return Printed("%03lld.%lld", raw / 10, raw % 10);
}

std::string PowerText(int rawVoltage, int rawCurrent)
{
    // Widened before multiplying: two readings of 65535 give 4294836225, more than a 32-bit int
    // holds.
    const long long power = static_cast<long long>(rawVoltage) * rawCurrent;
    if (power < kThousandWatts)
        return Printed("%03lld.%02lld", power / 100, power % 100);
    // For example, 2203 and 123 give 270969, which is 2709.69 W and shows as 2709.6.
    if (power < 10 * kThousandWatts)
        return Printed("%lld.%lld", power / 100, power / 10 % 10);
    return std::to_string(power / 100);
}

std::string StatusText(bool running)
{
    return Text(running ? TextId::Running : TextId::Stopped);
}

std::string DirectionText(bool reverse)
{
    return Text(reverse ? TextId::Reverse : TextId::Forward);
}

MonitorTexts MonitorTexts::Of(const StationMonitor &record)
{
    MonitorTexts texts;
    texts.status = StatusText(record.Running);
    texts.direction = DirectionText(record.Reverse);
    texts.setFrequency = FrequencyText(record.SetFrequency);
    texts.outputFrequency = FrequencyText(record.OutputFrequency);
    texts.outputVoltage = TenthsText(record.OutputVoltage);
    texts.outputCurrent = TenthsText(record.OutputCurrent);
    texts.outputPower = PowerText(record.OutputVoltage, record.OutputCurrent);
    texts.busVoltage = TenthsText(record.BusVoltage);
    texts.fault = FaultText(record.FaultCode);
    return texts;
}

std::string StationHeader(int station, const std::optional<std::string> &title)
{
    char number[16];
    std::snprintf(number, sizeof number, ": %03d", station);
    std::string header = Text(TextId::Station) + number;
    if (title)
        header += "-" + *title;
    return header;
}
