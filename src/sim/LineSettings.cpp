#include "sim/LineSettings.h"

#include <array>

namespace {

// The codes follow the order of the link dialog's choices.
constexpr std::array<int, 4> kSpeedOfCode{4800, 9600, 19200, 38400};

} // namespace

int LineSettings::BitsPerCharacter() const
{
    return 1 + dataBits + (parity != 0 ? 1 : 0) + (twoStopBits ? 2 : 1);
}

std::chrono::nanoseconds LineSettings::CharacterTime() const
{
    if (baud <= 0)
        return {};
    return std::chrono::nanoseconds(1'000'000'000LL * BitsPerCharacter() / baud);
}

LineSettings LineSettings::OfDriveCodes(int speedCode, int stopCode, int parityCode, int dataCode)
{
    LineSettings settings;
    const bool known = speedCode >= 0 && speedCode < static_cast<int>(kSpeedOfCode.size());
    settings.baud = known ? kSpeedOfCode[static_cast<std::size_t>(speedCode)] : 0;
    settings.twoStopBits = stopCode == 1;
    settings.parity = parityCode;
    settings.dataBits = dataCode == 1 ? 7 : 8;
    return settings;
}

bool TtyLineView::Matches(const LineSettings &drive) const
{
    if (seen.baud != drive.baud || seen.twoStopBits != drive.twoStopBits)
        return false;
    return !showsDataBitsAndParity
           || (seen.dataBits == drive.dataBits && seen.parity == drive.parity);
}

LineSettings TtyLineView::Completed(const LineSettings &drive) const
{
    LineSettings line = seen;
    if (!showsDataBitsAndParity) {
        line.dataBits = drive.dataBits;
        line.parity = drive.parity;
    }
    return line;
}
