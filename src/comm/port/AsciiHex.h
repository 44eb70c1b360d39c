#pragma once

#include <cstdint>
#include <string>

// The hex pairs and the LRC of a Modbus-ASCII frame (":", pairs, LRC, CR LF), pure and below
// the protocol: the drive protocol frames with them, and a port that carries the frames in
// another form (a Modbus TCP gateway) takes them apart and builds them again with the same ones.

// '0'..'9' -> 0..9, 'A'..'F' -> 10..15, anything else 0 (lower case included).
int HexDigitValue(char ch);

// True for '0'..'9' and 'A'..'F': the only digits a frame may hold.
bool IsUpperHex(char ch);

// The byte of the two hex digits at `pair`.
int PairValue(const char *pair);

// 0x10000 minus the byte sum of the hex pairs before the LRC; frameLength counts CR LF.
// The frame's LRC characters are the last two digits of this value written with "%04X".
std::uint16_t ComputeLrc(const char *frame, int frameLength);

// Whether the `count` characters of a frame that starts with ":" hold upper-case hex pairs up to
// the LRC at count - 4 and count - 3, and that LRC is theirs. Needs count >= 4; reads only
// those characters.
bool PairsAndLrcHold(const char *frame, int count);

// Appends "%02X" of a byte / "%04X" of a word to a frame under construction.
void AppendHexByte(std::string &frame, unsigned value);
void AppendHexWord(std::string &frame, unsigned value);

// Finishes a frame that holds ":" and its hex pairs: appends the LRC and CR LF.
void FinishFrame(std::string &frame);
