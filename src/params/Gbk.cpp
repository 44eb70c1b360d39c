#include "params/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Files come from the old Windows tool, whose code page 936 is GBK with the euro sign at the
// single byte 0x80 and the user-defined areas (0xAAA1.., 0xF8A1.., 0xA140..) free for
// characters of a user's own. GB18030 holds the same two-byte characters and maps the
// user-defined ones to the Private Use Area, as the standard mapping does, so it decodes every
// pair; glibc's GBK knows no user-defined character.
constexpr unsigned char kEuroByte = 0x80;
constexpr const char *kEuroUtf8 = "\xE2\x82\xAC";

// One iconv descriptor for a run of small conversions.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {}
    ~Converter()
    {
        if (Usable())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // The whole input converted, or nothing when any part of it has no form in the target.
    std::optional<std::string> Convert(std::string_view input)
    {
        if (!Usable())
            return std::nullopt;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // a fresh state for each text
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        std::string output;
        char buffer[256];
        for (;;) {
            char *out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            output.append(buffer, sizeof buffer - outLeft);
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt;
        }
        if (inLeft != 0)
            return std::nullopt;
        return output;
    }

private:
    bool Usable() const
    {
        // iconv_open tells a failure by the pointer (iconv_t)-1, so the cast cannot be avoided.
        return m_cd != reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)
    }

    iconv_t m_cd;
};

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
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

// Decodes code page 936 bytes; each byte that starts no character becomes `bad` (and the
// decoding fails when `bad` is nothing).
std::optional<std::string> Decode(std::string_view gbk, const char *bad)
{
    Converter pairs("UTF-8", "GB18030");
    std::string text;
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        const auto c = static_cast<unsigned char>(gbk[pos]);
        if (c < 0x80) {
            text += static_cast<char>(c);
            ++pos;
            continue;
        }
        if (c == kEuroByte) {
            text += kEuroUtf8;
            ++pos;
            continue;
        }
        if (pos + 1 < gbk.size() && IsLeadByte(c)
            && IsTrailByte(static_cast<unsigned char>(gbk[pos + 1]))) {
            if (const auto character = pairs.Convert(gbk.substr(pos, 2))) {
                text += *character;
                pos += 2;
                continue;
            }
        }
        if (!bad)
            return std::nullopt;
        text += bad;
        ++pos;
    }
    return text;
}

} // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8)
{
    Converter standard("GB18030", "UTF-8");
    Converter gbk("GBK", "UTF-8");
    std::string bytes;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++pos;
            continue;
        }
        const std::string_view character = utf8.substr(pos, Utf8SequenceLength(lead));
        pos += character.size();
        if (character == kEuroUtf8) {
            bytes += static_cast<char>(kEuroByte);
            continue;
        }
        // GB18030's four-byte forms have no place in code page 936: such a character is refused,
        // unless GBK holds it in two bytes of its own.
        std::optional<std::string> encoded = standard.Convert(character);
        if (!encoded || encoded->size() != 2)
            encoded = gbk.Convert(character);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded;
    }
    return bytes;
}

std::optional<std::string> GbkToUtf8(std::string_view gbk)
{
    return Decode(gbk, nullptr);
}

std::string GbkToUtf8Lossy(std::string_view gbk)
{
    return *Decode(gbk, "\xEF\xBF\xBD");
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
