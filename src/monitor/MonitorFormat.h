#pragma once

#include <optional>
#include <string>

struct StationMonitor;

// The texts of the monitored values, shared by both monitor windows. Frequencies show two
// decimals after at least three digits (5000 is 050.00), voltages and currents one decimal
// after at least three (2200 is 220.0); a value too large for that shows all its digits.
std::string FrequencyText(int raw);
std::string TenthsText(int raw);

// Output power from the raw voltage (0.1 V) and current (0.1 A), in watts: the product is in
// 0.01 W. Up to 999.99 W it reads like a frequency (550.00); above, the point moves right so
// that five digits stay (1234.5, 12345) and the leading digits are never cut off.
std::string PowerText(int rawVoltage, int rawCurrent);

std::string StatusText(bool running);
std::string DirectionText(bool reverse);

// Every value text of a record, as a window shows them.
struct MonitorTexts
{
    std::string status;
    std::string direction;
    std::string setFrequency;
    std::string outputFrequency;
    std::string outputVoltage;
    std::string outputCurrent;
    std::string outputPower;
    std::string busVoltage;
    std::string fault;

    static MonitorTexts Of(const StationMonitor &record);
};

// "站号: 005", and "-" with the station's title when a document is open (`title` set).
std::string StationHeader(int station, const std::optional<std::string> &title);
