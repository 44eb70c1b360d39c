// What a Modbus TCP peer sends is not to be trusted: the decoder must take any stream in any
// pieces without reading past them, yield only frames whose header holds, and give them as they
// were sent; the ASCII conversion must never read past the characters it is given and must take
// apart only what it builds again the same.
#include "comm/port/MbapFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// The stream in pieces whose lengths come from the first byte, each piece a heap copy of its
// own, so that AddressSanitizer sees a read past it.
void DecodeInPieces(const std::uint8_t *data, std::size_t size)
{
    const std::size_t piece = size > 0 ? data[0] % 16 + 1 : 1;
    MbapDecoder decoder;
    std::vector<std::uint8_t> taken;
    for (std::size_t at = 0; at < size; at += piece) {
        const std::size_t n = std::min(piece, size - at);
        const auto copy = std::make_unique<std::uint8_t[]>(n);
        std::memcpy(copy.get(), data + at, n);
        decoder.Feed(copy.get(), n);
        MbapFrame frame;
        MbapDecoder::Result result = MbapDecoder::Result::NeedMore;
        while ((result = decoder.Next(frame)) == MbapDecoder::Result::Frame) {
            Check(!frame.pdu.empty() && frame.pdu.size() <= std::size_t{kMbapMaxPduBytes});
            const std::vector<std::uint8_t> again
                = EncodeMbap(frame.transactionId, frame.unit, frame.pdu);
            taken.insert(taken.end(), again.begin(), again.end());
            const std::string ascii = AsciiFromUnitPdu(frame.unit, frame.pdu);
            std::uint8_t unit = 0;
            std::vector<std::uint8_t> pdu;
            Check(UnitPduFromAscii(ascii.data(), static_cast<int>(ascii.size()), &unit, &pdu));
            Check(unit == frame.unit && pdu == frame.pdu);
        }
        Check(decoder.Pending() <= size);
        if (result == MbapDecoder::Result::Bad)
            break;
    }
    // The frames are the stream's first bytes, as they came.
    // (memcmp of no bytes still wants pointers: an empty input has none.)
    Check(taken.size() <= size
          && (taken.empty() || std::memcmp(taken.data(), data, taken.size()) == 0));
}

void TakeApartAscii(const std::uint8_t *data, std::size_t size)
{
    const auto frame = std::make_unique<char[]>(size);
    if (size > 0)
        std::memcpy(frame.get(), data, size);
    std::uint8_t unit = 0;
    std::vector<std::uint8_t> pdu;
    if (UnitPduFromAscii(frame.get(), static_cast<int>(size), &unit, &pdu))
        Check(AsciiFromUnitPdu(unit, pdu) == std::string(frame.get(), size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    DecodeInPieces(data, size);
    TakeApartAscii(data, size);
    return 0;
}
