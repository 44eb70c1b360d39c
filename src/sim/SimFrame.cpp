/*
 * Converts frames between the line's characters and bytes. Parse takes in what passes the check,
 * and Encode writes a frame out with the ending from FinishFrame. Word and AppendWord share one
 * byte order, so a word appended by one reads back the same through the other.
 */
#include "sim/SimFrame.h"

#include "comm/protocol/Framing.h"

std::uint16_t SimFrame::Word(std::size_t offset) const
{
    // Both bytes must be present, so a lone last byte reads as 0 too.
    if (offset + 1 >= data.size())
        return 0;
    return static_cast<std::uint16_t>(data[offset] << 8 | data[offset + 1]);
}

std::string SimFrame::Encode() const
{
    std::string text = ":";
    AppendHexByte(text, static_cast<unsigned>(station));
    AppendHexByte(text, static_cast<unsigned>(function));
    for (std::uint8_t byte : data)
        AppendHexByte(text, byte);
    FinishFrame(text);
    return text;
}

std::optional<SimFrame> SimFrame::Parse(const std::string &text)
{
    const int length = static_cast<int>(text.size());
    // ":" + address + function + LRC + CR LF at the least, and whole hex pairs.
    if (length < 9 || length % 2 == 0 || text.compare(text.size() - 2, 2, "\r\n") != 0)
        return std::nullopt;
    const TransactResult check = CheckReply(text.data(), length);
    if (check != ReplyOk && check != ReplyException)
        return std::nullopt;
    auto byteAt = [&text](int pair) {
        return HexDigitValue(text[2 * pair + 1]) * 16 + HexDigitValue(text[2 * pair + 2]);
    };
    SimFrame frame;
    frame.station = byteAt(0);
    frame.function = byteAt(1);
    // The colon, LRC and CR LF make 5 characters: a 17-character frame has 6 pairs, 4 of them
    // data.
    const int pairs = (length - 5) / 2; // address, function and data
    for (int pair = 2; pair < pairs; ++pair)
        frame.data.push_back(static_cast<std::uint8_t>(byteAt(pair)));
    return frame;
}

SimFrame ExceptionReply(const SimFrame &request, int code)
{
    // 0x03 becomes 0x83.
    return {request.station, request.function | 0x80, {static_cast<std::uint8_t>(code)}};
}

void AppendWord(std::vector<std::uint8_t> &data, unsigned value)
{
    data.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
    data.push_back(static_cast<std::uint8_t>(value & 0xFF));
}
