/*
 * Looks up the faults set for a station and applies those that damage a reply. ShapeReply changes
 * the address first, then spoils the encoded text. The trailing bytes go on last, because SpoilLrc
 * and LowerDigits find their place from the end of the text.
 */
#include "sim/SimFaults.h"

#include "comm/protocol/Framing.h"

#include <cctype>

namespace {

constexpr int kDefaultTrailingBytes = 2;

// An RS-485 transmitter that lets go of the line late leaves the receivers a broken character,
// which usually reads as all ones.
constexpr char kLineGlitch = static_cast<char>(0xFF);

int OtherStationOf(const Fault &fault, int station)
{
    // Without a positive arg the next address is taken, wrapping within 1..254: 1 becomes 2 and
    // 254 becomes 1.
    return fault.arg > 0 ? fault.arg : station % 254 + 1;
}

void SpoilLrc(std::string &text)
{
    // The text ends in two LRC digits, CR and LF.
    const std::size_t at = text.size() - 4;
    const int lrc = HexDigitValue(text[at]) * 16 + HexDigitValue(text[at + 1]);
    std::string spoiled;
    AppendHexByte(spoiled, static_cast<unsigned>(lrc + 1));
    text.replace(at, 2, spoiled);
}

void LowerDigits(std::string &text)
{
    for (std::size_t i = 1; i + 2 < text.size(); ++i)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
}

} // namespace

const Fault *FindFault(const std::vector<Fault> &faults, FaultKind kind)
{
    for (const Fault &fault : faults) {
        if (fault.kind == kind)
            return &fault;
    }
    return nullptr;
}

bool TouchesRegister(const SimFrame &request, std::uint16_t reg)
{
    const std::uint16_t start = request.Word(0);
    switch (request.function) {
    case 0x06:
        return start == reg;
    case 0x03:
    case 0x10:
        // Start 0xEF with count 4 covers 0xEF..0xF2. The first test keeps out a negative
        // difference, which would pass the second.
        return reg >= start && reg - start < request.Word(2);
    default:
        return false;
    }
}

int RegisterCount(const SimFrame &request)
{
    return request.function == 0x03 || request.function == 0x10 ? request.Word(2) : 1;
}

std::string ShapeReply(SimFrame reply, const std::vector<Fault> &faults)
{
    // Done before encoding, so the LRC is right for the false address.
    if (const Fault *fault = FindFault(faults, FaultKind::OtherStation))
        reply.station = OtherStationOf(*fault, reply.station);
    std::string text = reply.Encode();
    if (FindFault(faults, FaultKind::BadLrc))
        SpoilLrc(text);
    if (FindFault(faults, FaultKind::LowerCaseHex))
        LowerDigits(text);
    if (const Fault *fault = FindFault(faults, FaultKind::TrailingBytes))
        text.append(static_cast<std::size_t>(fault->arg > 0 ? fault->arg : kDefaultTrailingBytes),
                    kLineGlitch);
    return text;
}
