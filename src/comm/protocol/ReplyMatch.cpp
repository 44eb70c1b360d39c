/*
 * Compares a reply with its request by fixed positions, and raw values with the catalogue's range.
 * AnswersRequest checks length and station first, then the function code, and last what that
 * function lets it compare.
 */
#include "comm/protocol/ReplyMatch.h"

#include "comm/protocol/Framing.h"
#include "comm/protocol/FunctionCodes.h"
#include "params/ParamCatalogue.h"

#include <cstring>

namespace {

// ":" and CR LF make 3 characters, and station, function, code and LRC 4 pairs: 3 + 8 = 11.
constexpr int kExceptionLength = 11;
constexpr int kEchoLength = 17;

int Pair(const char *text)
{
    return HexDigitValue(text[0]) * 16 + HexDigitValue(text[1]);
}

bool Same(const char *a, const char *b, int from, int to)
{
    return std::memcmp(a + from, b + from, static_cast<std::size_t>(to - from)) == 0;
}

} // namespace

int RequestStation(const char *request)
{
    return Pair(request + 1);
}

int RequestFunction(const char *request)
{
    return Pair(request + 3);
}

bool AnswersRequest(const char *request, int requestLength, const char *reply, int replyLength)
{
    // Station and function code stand at 1..4 in both frames.
    if (requestLength < 9 || replyLength < kExceptionLength || !Same(request, reply, 1, 3))
        return false;
    const int function = RequestFunction(request);
    const int answered = Pair(reply + 3);
    // A read (03) refused comes back as 83, and is accepted at exactly the exception length.
    if (answered == (function | FunctionCode::ExceptionBit))
        return replyLength == kExceptionLength;
    if (answered != function)
        return false;
    switch (function) {
    case FunctionCode::ReadRegisters: {
        if (requestLength < 13)
            return false;
        const int count = Pair(request + 9) * 256 + Pair(request + 11);
        // A read of 2 registers needs 11 + 8 = 19 characters and a byte count of 4.
        return replyLength == 11 + 4 * count && Pair(reply + 5) == 2 * count;
    }
    case FunctionCode::WriteRegister:
    case FunctionCode::Loopback:
    case FunctionCode::WriteRegisters:
        // Register and value, sub-function and data, or start register and count.
        return requestLength >= 13 && replyLength == kEchoLength && Same(request, reply, 5, 13);
    default:
        // For other functions the matching station and function code are enough.
        return true;
    }
}

bool PlausibleParameterValue(int id, unsigned raw)
{
    const int min = MinRaw(id);
    const int max = MaxRaw(id);
    // Limits that leave no span mean no range for a read-only parameter; a writable one is still
    // held to them.
    if (IsReadOnly(id) && min >= max)
        return true;
    return static_cast<int>(raw) >= min && static_cast<int>(raw) <= max;
}
