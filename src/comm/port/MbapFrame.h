#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Modbus TCP frames: the MBAP header (transaction id, protocol id 0, the length of what follows
// it, the unit id) and the PDU (function code and data), as a gateway in front of a serial line
// and a client of one exchange them; and the conversion of (unit, PDU) to and from the
// Modbus-ASCII frame the drives speak, so that the protocol above a port sees one framing.

struct MbapFrame
{
    std::uint16_t transactionId = 0;
    std::uint8_t unit = 0;
    std::vector<std::uint8_t> pdu;
};

// Transaction id, protocol id and length, two bytes each, then the unit id.
constexpr int kMbapHeaderBytes = 7;
// The length field counts the unit id and the PDU: a function code at least, and no more than
// the 253 PDU bytes a serial line's frame can hold.
constexpr int kMbapMinLength = 2;
constexpr int kMbapMaxLength = 254;
constexpr int kMbapMaxPduBytes = kMbapMaxLength - 1;

// The bytes of one frame; empty when the PDU is empty or longer than kMbapMaxPduBytes, which
// no peer could take.
std::vector<std::uint8_t> EncodeMbap(std::uint16_t transactionId, std::uint8_t unit,
                                     const std::vector<std::uint8_t> &pdu);

// Takes the bytes of a stream as they come, in whatever pieces, and yields its frames whole.
// A header no Modbus TCP peer sends (protocol id not 0, length below kMbapMinLength or above
// kMbapMaxLength) makes the stream bad for good: nothing after it can be framed again, and the
// peer is to be closed. Holds at most what was fed and not yet taken.
class MbapDecoder
{
public:
    enum class Result { NeedMore, Frame, Bad };

    void Feed(const std::uint8_t *data, std::size_t size);
    // The next whole frame into `frame` (Frame), NeedMore until one has come whole, Bad once
    // the stream is bad.
    Result Next(MbapFrame &frame);
    bool IsBad() const { return m_bad; }
    // Bytes fed and not yet part of a frame taken.
    std::size_t Pending() const { return m_buffer.size() - m_start; }
    // Forgets what was fed: a new connection starts a new stream.
    void Reset();

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0;
    bool m_bad = false;
};

// The Modbus-ASCII frame of (unit, PDU): ":", their hex pairs, the LRC, CR LF.
std::string AsciiFromUnitPdu(std::uint8_t unit, const std::vector<std::uint8_t> &pdu);

// Unit and PDU of a whole Modbus-ASCII frame of `count` characters: ":" first, upper-case hex
// pairs, its LRC, CR LF last, a unit and a function code at least and no more than
// kMbapMaxPduBytes of PDU. False for anything else. Reads only the `count` characters.
bool UnitPduFromAscii(const char *frame, int count, std::uint8_t *unit,
                      std::vector<std::uint8_t> *pdu);
