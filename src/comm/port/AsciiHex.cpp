/*
 * Converts between bytes and upper-case hex pairs and makes or checks the LRC over them.
 * FinishFrame and PairsAndLrcHold use the same sum, so a frame finished here passes the check.
 */
#include "comm/port/AsciiHex.h"

#include <cstddef>
#include <cstdio>

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

bool IsUpperHex(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

int PairValue(const char *pair)
{
    return HexDigitValue(pair[0]) * 16 + HexDigitValue(pair[1]);
}

std::uint16_t ComputeLrc(const char *frame, int frameLength)
{
    unsigned sum = 0;
    for (std::ptrdiff_t j = 1; j <= (frameLength - 5) / 2; ++j)
        sum += static_cast<unsigned>(PairValue(frame + 2 * j - 1));
    // Six pairs 01 03 00 00 00 01 sum to 5, giving 0xFFFB and the LRC "FB". A sum of 0 wraps to 0.
    return static_cast<std::uint16_t>(0x10000u - sum);
}

bool PairsAndLrcHold(const char *frame, int count)
{
    unsigned sum = 0;
    for (std::ptrdiff_t j = 1; j <= (count - 5) / 2; ++j) {
        if (!IsUpperHex(frame[2 * j - 1]) || !IsUpperHex(frame[2 * j]))
            return false;
        sum += static_cast<unsigned>(PairValue(frame + 2 * j - 1));
    }
    char lrc[8];
    std::snprintf(lrc, sizeof lrc, "%04X", (0x10000u - sum) & 0xFFFFu);
    // Of the four digits only the last two, the low byte, are compared.
    return frame[count - 4] == lrc[2] && frame[count - 3] == lrc[3];
}

void AppendHexByte(std::string &frame, unsigned value)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    frame += text;
}

void AppendHexWord(std::string &frame, unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
    frame += text;
}

void FinishFrame(std::string &frame)
{
    // The LRC covers the pairs before it; with CR LF the frame will be two pairs longer.
    const int length = static_cast<int>(frame.size()) + 4;
    // With ":" and six pairs the size is 13, so length is 17 and (17 - 5) / 2 covers all six.
    AppendHexByte(frame, ComputeLrc(frame.c_str(), length) & 0xFFu);
    frame += "\r\n";
}
