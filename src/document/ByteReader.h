#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Takes the fields of a file one after the other from its bytes in memory. Every read checks
// that the bytes are there first, so a short or damaged file can never make the reader look
// past its end; a read that fails leaves the position where it was.
class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {}

    // The text up to the next LF (not included); false when no LF follows.
    bool Line(std::string_view &text);
    bool Byte(std::uint8_t &value);
    // Little-endian, two's complement.
    bool Int32(std::int32_t &value);

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};
