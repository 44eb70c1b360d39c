/*
 * Builds and takes apart the length-prefixed messages as plain byte strings. A sender's Encode
 * starts a body with its kind byte, appends the integers and then the free-length part, and puts
 * the length in front. A receiver collects bytes in its own buffer, lets TakeMessage cut off one
 * body at a time and passes that to the decoder for its side. Requests and answers share the same
 * kind bytes, so each side must know which of the two it is reading.
 */
#include "comm/port/HeldLineWire.h"

namespace HeldLineWire {

namespace {

// Keeps the low 32 bits, lowest byte first: 258 goes out as 02 01 00 00, and -1 as four FF bytes,
// which GetInt turns back into -1.
void PutInt(std::string &out, std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xFF);
}

// Reads four bytes at `at` into `value`; false past the end.
bool GetInt(const std::string &in, std::size_t &at, int *value)
{
    if (in.size() < at + 4)
        return false;
    std::uint32_t bits = 0;
    // Starts at the highest byte, the last one sent. Without the unsigned cast a byte such as FF
    // could be sign-extended and overwrite the bits already gathered.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    at += 4;
    *value = static_cast<int>(bits);
    return true;
}

std::string Framed(const std::string &body)
{
    std::string message;
    // The length leaves out its own four bytes: a hello request is 01 00 00 00 followed by H.
    PutInt(message, static_cast<std::int64_t>(body.size()));
    return message + body;
}

std::string Body(Kind kind)
{
    return std::string(1, static_cast<char>(kind));
}

bool Is(const std::string &body, Kind kind)
{
    return !body.empty() && body[0] == static_cast<char>(kind);
}

} // namespace

std::string HelloRequest()
{
    return Framed(Body(Kind::Hello));
}

std::string Encode(const Hello &hello)
{
    std::string body = Body(Kind::Hello);
    for (const int value :
         {hello.pid, hello.line.baud, hello.line.dataBits, hello.line.parity, hello.line.stopBits})
        PutInt(body, value);
    // The name has no length of its own, so it must stay last: DecodeHello takes the rest of the
    // body as the name.
    return Framed(body + hello.name.substr(0, 64));
}

std::string Encode(const Exchange &exchange)
{
    std::string body = Body(Kind::Exchange);
    PutInt(body, exchange.capacity);
    PutInt(body, exchange.complete ? 1 : 0);
    PutInt(body, exchange.silenceUs);
    return Framed(body + exchange.frame);
}

std::string Encode(const Reply &reply)
{
    std::string body = Body(Kind::Exchange);
    PutInt(body, reply.result);
    return Framed(body + reply.bytes);
}

bool DecodeRequest(const std::string &body, bool *hello, Exchange *exchange)
{
    *hello = body.size() == 1 && Is(body, Kind::Hello);
    if (*hello)
        return true;
    if (!Is(body, Kind::Exchange))
        return false;
    // Offset 0 holds the kind byte, already checked, so the integers start at 1.
    std::size_t at = 1;
    int complete = 0;
    if (!GetInt(body, at, &exchange->capacity) || !GetInt(body, at, &complete)
        || !GetInt(body, at, &exchange->silenceUs))
        return false;
    exchange->complete = complete == 1;
    exchange->frame = body.substr(at);
    // The fields are already filled in when a bound fails, so `exchange` counts only if this
    // returns true.
    return exchange->capacity >= 0 && exchange->capacity <= kMaxCapacity
           && (complete == 0 || complete == 1) && exchange->silenceUs >= -1
           && exchange->frame.size() <= static_cast<std::size_t>(kMaxFrame);
}

std::optional<Hello> DecodeHello(const std::string &body)
{
    Hello hello;
    std::size_t at = 1;
    if (!Is(body, Kind::Hello) || !GetInt(body, at, &hello.pid)
        || !GetInt(body, at, &hello.line.baud) || !GetInt(body, at, &hello.line.dataBits)
        || !GetInt(body, at, &hello.line.parity) || !GetInt(body, at, &hello.line.stopBits))
        return std::nullopt;
    hello.name = body.substr(at);
    return hello;
}

std::optional<Reply> DecodeReply(const std::string &body, int capacity)
{
    Reply reply;
    std::size_t at = 1;
    if (!Is(body, Kind::Exchange) || !GetInt(body, at, &reply.result))
        return std::nullopt;
    reply.bytes = body.substr(at);
    // More bytes than the read asked for make the whole reply invalid; they are not cut to fit.
    if (reply.bytes.size() > static_cast<std::size_t>(capacity))
        return std::nullopt;
    return reply;
}

// Partial and Garbage leave `buffer` as it was, so after Partial the caller appends more bytes and
// tries again.
Take TakeMessage(std::string &buffer, std::string *body)
{
    std::size_t at = 0;
    int length = 0;
    if (!GetInt(buffer, at, &length))
        return Take::Partial;
    // Judged as soon as the four length bytes are there, without waiting for a body. Testing for
    // less than 1 first also catches negative lengths before the cast makes them huge.
    if (length < 1 || static_cast<std::size_t>(length) > kMaxBody)
        return Take::Garbage;
    if (buffer.size() < at + static_cast<std::size_t>(length))
        return Take::Partial;
    *body = buffer.substr(at, static_cast<std::size_t>(length));
    // Bytes of a following message stay in front for the next call.
    buffer.erase(0, at + static_cast<std::size_t>(length));
    return Take::Whole;
}

} // namespace HeldLineWire
