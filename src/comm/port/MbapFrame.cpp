#include "comm/port/MbapFrame.h"

#include "comm/port/AsciiHex.h"

#include <algorithm>

namespace {

// ":" and CR LF around the pairs of the unit, the PDU and the LRC.
constexpr int kAsciiFramingChars = 3;
constexpr int kAsciiMinChars = kAsciiFramingChars + 2 * 3;
constexpr int kAsciiMaxChars = kAsciiFramingChars + 2 * (kMbapMaxLength + 1);

std::uint16_t WordAt(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void AppendWord(std::vector<std::uint8_t> &bytes, unsigned value)
{
    bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
}

} // namespace

std::vector<std::uint8_t> EncodeMbap(std::uint16_t transactionId, std::uint8_t unit,
                                     const std::vector<std::uint8_t> &pdu)
{
    if (pdu.empty() || pdu.size() > static_cast<std::size_t>(kMbapMaxPduBytes))
        return {};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kMbapHeaderBytes + pdu.size());
    AppendWord(bytes, transactionId);
    AppendWord(bytes, 0);
    AppendWord(bytes, static_cast<unsigned>(pdu.size() + 1));
    bytes.push_back(unit);
    bytes.insert(bytes.end(), pdu.begin(), pdu.end());
    return bytes;
}

void MbapDecoder::Feed(const std::uint8_t *data, std::size_t size)
{
    if (m_bad || size == 0)
        return;
    // What was taken is dropped before the buffer grows, so it holds one frame's rest at most
    // besides what this piece brings.
    if (m_start > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

MbapDecoder::Result MbapDecoder::Next(MbapFrame &frame)
{
    if (m_bad)
        return Result::Bad;
    // The protocol id and the length are known after six bytes: a bad header is told at once,
    // not after waiting for a length that may never come.
    if (Pending() < kMbapHeaderBytes - 1)
        return Result::NeedMore;
    const std::uint16_t protocolId = WordAt(m_buffer, m_start + 2);
    const std::uint16_t length = WordAt(m_buffer, m_start + 4);
    if (protocolId != 0 || length < kMbapMinLength || length > kMbapMaxLength) {
        m_bad = true;
        m_buffer.clear();
        m_start = 0;
        return Result::Bad;
    }
    const std::size_t total = kMbapHeaderBytes - 1 + std::size_t{length};
    if (Pending() < total)
        return Result::NeedMore;
    const auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start);
    frame.transactionId = WordAt(m_buffer, m_start);
    frame.unit = m_buffer[m_start + kMbapHeaderBytes - 1];
    frame.pdu.assign(begin + kMbapHeaderBytes, begin + static_cast<std::ptrdiff_t>(total));
    m_start += total;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    return Result::Frame;
}

void MbapDecoder::Reset()
{
    m_buffer.clear();
    m_start = 0;
    m_bad = false;
}

std::string AsciiFromUnitPdu(std::uint8_t unit, const std::vector<std::uint8_t> &pdu)
{
    std::string frame = ":";
    frame.reserve(kAsciiFramingChars + 2 * (pdu.size() + 2));
    AppendHexByte(frame, unit);
    for (const std::uint8_t byte : pdu)
        AppendHexByte(frame, byte);
    FinishFrame(frame);
    return frame;
}

bool UnitPduFromAscii(const char *frame, int count, std::uint8_t *unit,
                      std::vector<std::uint8_t> *pdu)
{
    if (count < kAsciiMinChars || count > kAsciiMaxChars || (count - kAsciiFramingChars) % 2 != 0)
        return false;
    if (frame[0] != ':' || frame[count - 2] != '\r' || frame[count - 1] != '\n')
        return false;
    if (!PairsAndLrcHold(frame, count))
        return false;
    // The pairs between ":" and the LRC: the unit, then the PDU.
    const int pairs = (count - kAsciiFramingChars) / 2 - 1;
    *unit = static_cast<std::uint8_t>(PairValue(frame + 1));
    pdu->clear();
    pdu->reserve(static_cast<std::size_t>(pairs - 1));
    for (std::ptrdiff_t i = 1; i < pairs; ++i)
        pdu->push_back(static_cast<std::uint8_t>(PairValue(frame + 1 + 2 * i)));
    return true;
}
