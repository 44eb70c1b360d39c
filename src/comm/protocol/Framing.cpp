#include "comm/protocol/Framing.h"

#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstddef>
#include <cstdio>

namespace {

bool IsUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int PairValue(const char *pair)
{
    return HexDigitValue(pair[0]) * 16 + HexDigitValue(pair[1]);
}

} // namespace

int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

std::uint16_t ComputeLrc(const char *frame, int frameLength)
{
    unsigned sum = 0;
    for (std::ptrdiff_t j = 1; j <= (frameLength - 5) / 2; ++j)
        sum += static_cast<unsigned>(PairValue(frame + 2 * j - 1));
    return static_cast<std::uint16_t>(0x10000u - sum);
}

std::uint16_t ReplyRegister(const char *reply, int n)
{
    const char *p = reply + 7 + std::ptrdiff_t{4} * n;
    return static_cast<std::uint16_t>(PairValue(p) * 256 + PairValue(p + 2));
}

int ReplyStation(const char *reply)
{
    return PairValue(reply + 1);
}

std::string ExceptionText(const char *reply)
{
    if (reply[5] == '5' && reply[6] >= '1' && reply[6] <= '5')
        return Text(TextId::FirstDriveException + (reply[6] - '1'));
    return {};
}

TransactResult CheckReply(const char *reply, int count)
{
    if (count <= 0 || reply[0] != ':')
        return NoReply;
    // The LRC stands at count - 4 and count - 3; a reply shorter than that has none.
    if (count < 4)
        return BadFrame;
    unsigned sum = 0;
    for (std::ptrdiff_t j = 1; j <= (count - 5) / 2; ++j) {
        if (!IsUpperHex(reply[2 * j - 1]) || !IsUpperHex(reply[2 * j]))
            return BadFrame;
        sum += static_cast<unsigned>(PairValue(reply + 2 * j - 1));
    }
    char lrc[8];
    std::snprintf(lrc, sizeof lrc, "%04X", (0x10000u - sum) & 0xFFFFu);
    if (reply[count - 4] != lrc[2] || reply[count - 3] != lrc[3])
        return BadFrame;
    return reply[3] >= '8' ? ReplyException : ReplyOk;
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
    AppendHexByte(frame, ComputeLrc(frame.c_str(), length) & 0xFFu);
    frame += "\r\n";
}
