#include "params/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion with iconv; stops at the first byte the source encoding rejects and reports
// how far it got, so callers can decide between refusing and replacing.
struct Conversion
{
    std::string output;
    std::size_t consumed = 0;
    bool complete = false;
};

Conversion Convert(const char *to, const char *from, std::string_view input)
{
    Conversion result;
    iconv_t cd = iconv_open(to, from);
    // iconv_open tells a failure by the pointer (iconv_t)-1, so the cast cannot be avoided.
    const auto failed = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
    if (cd == failed)
        return result;
    char *in = const_cast<char *>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    for (;;) {
        char *out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        result.output.append(buffer, sizeof buffer - outLeft);
        if (rc != static_cast<std::size_t>(-1)) {
            result.complete = inLeft == 0;
            break;
        }
        if (errno != E2BIG)
            break;
    }
    iconv_close(cd);
    result.consumed = input.size() - inLeft;
    return result;
}

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8)
{
    Conversion c = Convert("GBK", "UTF-8", utf8);
    if (!c.complete)
        return std::nullopt;
    return std::move(c.output);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk)
{
    Conversion c = Convert("UTF-8", "GBK", gbk);
    if (!c.complete)
        return std::nullopt;
    return std::move(c.output);
}

std::string GbkToUtf8Lossy(std::string_view gbk)
{
    std::string text;
    while (!gbk.empty()) {
        Conversion c = Convert("UTF-8", "GBK", gbk);
        text += c.output;
        if (c.complete)
            break;
        text += "\xEF\xBF\xBD";
        gbk.remove_prefix(c.consumed + 1);
    }
    return text;
}

std::optional<std::size_t> GbkLength(std::string_view utf8)
{
    const auto gbk = Utf8ToGbk(utf8);
    if (!gbk)
        return std::nullopt;
    return gbk->size();
}

std::string CutToGbkBytes(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[pos]));
        const std::string_view character = utf8.substr(pos, length);
        const auto bytes = GbkLength(character);
        const std::size_t cost = bytes ? *bytes : 2;
        if (used + cost > maxBytes)
            break;
        used += cost;
        pos += character.size();
    }
    return std::string(utf8.substr(0, pos));
}
