/*
 * Reads fields in sequence from a view of bytes it does not own, m_pos marking the next unread
 * byte.
 */
#include "document/ByteReader.h"

bool ByteReader::Line(std::string_view &text)
{
    const std::size_t end = m_bytes.find('\n', m_pos);
    if (end == std::string_view::npos)
        return false;
    text = m_bytes.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    return true;
}

bool ByteReader::Byte(std::uint8_t &value)
{
    if (m_bytes.size() - m_pos < 1)
        return false;
    value = static_cast<std::uint8_t>(m_bytes[m_pos++]);
    return true;
}

bool ByteReader::Int32(std::int32_t &value)
{
    if (m_bytes.size() - m_pos < 4)
        return false;
    std::uint32_t bits = 0;
    // Goes from the last byte to the first, so the first ends in the low bits: 01 02 00 00 gives
    // 513.
    for (int i = 3; i >= 0; --i)
        bits
            = (bits << 8) | static_cast<std::uint8_t>(m_bytes[m_pos + static_cast<std::size_t>(i)]);
    m_pos += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
}
