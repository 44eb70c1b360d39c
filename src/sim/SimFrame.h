#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One frame as the line carries it, decoded to bytes: station, function and data (the LRC and
// CR LF stripped). Requests and replies alike.
struct SimFrame
{
    int station = 0;
    int function = 0;
    std::vector<std::uint8_t> data;

    // The 16-bit word at data byte `offset`, high byte first; 0 beyond the data.
    std::uint16_t Word(std::size_t offset) const;

    // ":", the hex pairs, the LRC and CR LF.
    std::string Encode() const;

    // A frame that passes the master's own check (":" first, upper-case hex pairs, the right
    // LRC) and ends in CR LF; anything else is line noise a drive ignores.
    static std::optional<SimFrame> Parse(const std::string &text);
};

// The reply a drive gives instead of a normal one: the function with its high bit set and
// one code byte (0x51..0x55).
SimFrame ExceptionReply(const SimFrame &request, int code);

void AppendWord(std::vector<std::uint8_t> &data, unsigned value);
