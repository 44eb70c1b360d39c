/*
 * Puts a register address, and optionally its value, into words. An address is looked up first
 * among the catalogue's parameters, then in a small table of monitor registers, and the matching
 * source also decides how the value is formatted. An address found in neither keeps its
 * hexadecimal text and a plain decimal value.
 */
#include "comm/log/RegisterWords.h"

#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <cstdio>
#include <utility>

namespace {

// Chooses how ReadingText renders a raw value; a new kind needs its own case there, or it prints
// as a plain decimal.
enum class Reading { Hundredths, Tenths, Hex, Status, Terminals, Plain };

// The unit carries its own leading space because it is appended directly to the number.
// ReadingText uses it only for Hundredths and Tenths.
struct MonitorRegister
{
    std::uint16_t reg;
    const char *name;
    Reading reading;
    const char *unit;
};

// The monitor's registers beside the parameter table, as the monitor reads and writes them.
constexpr MonitorRegister kMonitorRegisters[] = {
    {DriveRegister::CommandWord, "命令字", Reading::Hex, ""},
    {DriveRegister::FrequencyCommand, "频率命令", Reading::Hundredths, " Hz"},
    {DriveRegister::StatusBlock1, "运行状态", Reading::Status, ""},
    {DriveRegister::StatusBlock1 + 1, "故障码", Reading::Plain, ""},
    {DriveRegister::StatusBlock1 + 2, "端子", Reading::Terminals, ""},
    {DriveRegister::StatusBlock2, "设置频率", Reading::Hundredths, " Hz"},
    {DriveRegister::StatusBlock2 + 1, "输出频率", Reading::Hundredths, " Hz"},
    {DriveRegister::StatusBlock2 + 2, "输出电压", Reading::Tenths, " V"},
    {DriveRegister::StatusBlock2 + 3, "总线电压", Reading::Tenths, " V"},
    {DriveRegister::StatusBlock2 + 4, "输出电流", Reading::Tenths, " A"},
};

// Borrows the catalogue's two-decimal format, so a raw 5000 reads "50.00" just as a parameter of
// that format would.
std::string Hundredths(int raw)
{
    return FormatValue(FlagsOfFormat(ValueFormat::TwoDecimals), raw);
}

std::string Tenths(int raw)
{
    return FormatValue(FlagsOfFormat(ValueFormat::OneDecimal), raw);
}

// Lists the terminals whose bits are set, in table order: 0x41 has bits 0 and 6 set and gives "S1
// AIN". Bits without a table row are ignored, and a word with no listed bit set gives "无".
std::string TerminalsNamed(int word)
{
    static const std::pair<int, const char *> kTerminals[]
        = {{0, "S1"}, {1, "S2"}, {2, "S3"}, {3, "S4"}, {6, "AIN"}, {7, "RY1"}};
    std::string on;
    for (auto [bit, name] : kTerminals) {
        if ((word >> bit) & 1)
            on += std::string(on.empty() ? "" : " ") + name;
    }
    return on.empty() ? "无" : on;
}

// Bit 0 tells running from stopped and bit 1 reverse from forward, independently: 2 reads as
// stopped and reverse.
std::string StatusNamed(int status)
{
    return Text((status & 1) != 0 ? TextId::Running : TextId::Stopped) + " "
           + Text((status & 2) != 0 ? TextId::Reverse : TextId::Forward);
}

std::string ReadingText(const MonitorRegister &monitor, int value)
{
    switch (monitor.reading) {
    case Reading::Hundredths:
        return Hundredths(value) + monitor.unit;
    case Reading::Tenths:
        return Tenths(value) + monitor.unit;
    case Reading::Hex:
        return HexWordText(value);
    case Reading::Status:
        return StatusNamed(value);
    case Reading::Terminals:
        return TerminalsNamed(value);
    case Reading::Plain:
        break;
    }
    return std::to_string(value);
}

// Null when no row matches, so callers must test the result before using it.
const MonitorRegister *MonitorRegisterAt(std::uint16_t reg)
{
    for (const MonitorRegister &monitor : kMonitorRegisters) {
        if (monitor.reg == reg)
            return &monitor;
    }
    return nullptr;
}

} // namespace

std::string HexWordText(int value)
{
    char text[16];
    // The mask keeps the text at four digits whatever the int holds; -1 gives "FFFFH".
    std::snprintf(text, sizeof text, "%04XH", static_cast<unsigned>(value) & 0xFFFFu);
    return text;
}

RegisterWords WordsOfRegister(std::uint16_t reg)
{
    RegisterWords words;
    words.reg = HexWordText(reg);
    // A parameter wins over a monitor row for the same address. The overload with a value must
    // test in this same order, or name and value could come from different sources.
    if (const int id = ParamOfRegister(reg); id >= 0) {
        words.code = CodeText(id);
        words.name = NameText(id);
    } else if (const MonitorRegister *monitor = MonitorRegisterAt(reg)) {
        words.name = monitor->name;
    }
    return words;
}

// Starts from the overload without a value, so both give the same address, code and name.
RegisterWords WordsOfRegister(std::uint16_t reg, int value)
{
    RegisterWords words = WordsOfRegister(reg);
    if (const int id = ParamOfRegister(reg); id >= 0)
        words.value = FormatValue(Flags(id), value);
    else if (const MonitorRegister *monitor = MonitorRegisterAt(reg))
        words.value = ReadingText(*monitor, value);
    else
        words.value = std::to_string(value);
    return words;
}
