#pragma once

#include <chrono>

// The framing of characters on the line: what a drive's C50..C53 choose and what a tty shows.
struct LineSettings
{
    int baud = 38400;
    int dataBits = 8;
    int parity = 0; // 0 none, 1 odd, 2 even
    bool twoStopBits = false;

    // Start bit, data bits, parity bit and stop bits of one character.
    int BitsPerCharacter() const;
    std::chrono::nanoseconds CharacterTime() const;

    // A drive's own settings from its C50 (speed), C51 (stop bits), C52 (parity) and
    // C53 (data bits) codes. A code the drive does not know gives speed 0, which no tty matches.
    static LineSettings OfDriveCodes(int speedCode, int stopCode, int parityCode, int dataCode);
};

// The settings as the master left them on the tty. A pseudo-terminal keeps the speed and the
// stop bits but forces 8 data bits without parity, so there those two are not known.
struct TtyLineView
{
    LineSettings seen;
    bool showsDataBitsAndParity = true;

    // Whether a drive with these settings would make sense of the master's characters.
    bool Matches(const LineSettings &drive) const;

    // What the characters on the line are when a drive with these settings answers: the drive's
    // framing where the tty cannot show it.
    LineSettings Completed(const LineSettings &drive) const;
};
