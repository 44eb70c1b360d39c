/*
 * Picks fields out of a reply by fixed position and sorts received characters into the four
 * results. The field readers take no length, so their caller must know that the positions exist.
 */
#include "comm/protocol/Framing.h"

#include "params/TextIds.h"
#include "params/TextTable.h"

#include <cstddef>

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
    if (!PairsAndLrcHold(reply, count))
        return BadFrame;
    // The function's first hex digit holds the high bit: "83" is an exception to 03.
    return reply[3] >= '8' ? ReplyException : ReplyOk;
}
