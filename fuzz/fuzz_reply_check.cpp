// Replies come from whatever is on the line: the check must never read outside what arrived,
// never crash, and never call a frame good whose LRC is wrong. The LRC is recomputed here
// another way (the pair bytes and the LRC byte sum to 0 modulo 256), not with ComputeLrc.
#include "comm/protocol/Framing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

int UpperHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int PairAt(const char *reply, int position)
{
    const int high = UpperHexValue(reply[position]);
    const int low = UpperHexValue(reply[position + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// True when the reply's pairs are upper-case hex and they and the LRC sum to 0 mod 256.
bool LrcHolds(const char *reply, int count)
{
    if (count < 5 || reply[0] != ':')
        return false;
    unsigned sum = 0;
    for (int position = 1; position + 1 <= count - 5; position += 2) {
        const int pair = PairAt(reply, position);
        if (pair < 0)
            return false;
        sum += static_cast<unsigned>(pair);
    }
    const int lrc = PairAt(reply, count - 4);
    return lrc >= 0 && ((sum + static_cast<unsigned>(lrc)) & 0xFFu) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    // Exactly as many bytes as arrived, on the heap, so that AddressSanitizer sees any read
    // beyond the reply.
    const auto reply = std::make_unique<char[]>(size);
    if (size > 0)
        std::memcpy(reply.get(), data, size);
    const int count = static_cast<int>(size);
    const TransactResult result = CheckReply(reply.get(), count);
    if (result < NoReply || result > ReplyException)
        std::abort();
    if ((result == ReplyOk || result == ReplyException) && !LrcHolds(reply.get(), count))
        std::abort();
    if ((result == NoReply) != (count == 0 || reply[0] != ':'))
        std::abort();
    return 0;
}
