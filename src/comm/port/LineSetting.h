#pragma once

// A serial line's settings, in the codes of LinePort::SetState: speed in bit/s, data bits,
// parity 0 none 1 odd 2 even, stop bits 0 one 2 two; all 0 before the line was set.
struct LineSetting
{
    int baud = 0;
    int dataBits = 0;
    int parity = 0;
    int stopBits = 0;
    bool operator==(const LineSetting &) const = default;
};
