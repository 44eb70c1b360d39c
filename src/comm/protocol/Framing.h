#pragma once

#include <cstdint>
#include <string>

// Modbus-ASCII framing as the drives speak it: ":", address, function and data as upper-case
// hex pairs, the LRC as one more pair, CR LF. These functions are pure so the port, the
// simulator and the fuzz target share one definition of a good frame.

enum TransactResult { NoReply = 0, BadFrame = 1, ReplyOk = 2, ReplyException = 3 };

// 0x10000 minus the byte sum of the hex pairs before the LRC; frameLength counts CR LF.
// The frame's LRC characters are the last two digits of this value written with "%04X".
std::uint16_t ComputeLrc(const char *frame, int frameLength);

// '0'..'9' -> 0..9, 'A'..'F' -> 10..15, anything else 0 (lower case included).
int HexDigitValue(char ch);

// Register n of a read reply: the four hex digits at position 7 + 4n, high byte first.
std::uint16_t ReplyRegister(const char *reply, int n);

// The station a reply comes from: the pair at positions 1..2.
int ReplyStation(const char *reply);

// The text of an exception reply's code 51..55, else empty.
std::string ExceptionText(const char *reply);

// Transact's check of `count` received characters: a ":" first and count > 0, hex pairs that
// are all upper-case digits, and the right LRC; then ReplyException when the function code's
// high bit is set, else ReplyOk. A reply that does not start with ":" (or is empty) is NoReply;
// one too short to hold an LRC (one to three characters) is BadFrame. Never reads beyond
// `count` characters.
TransactResult CheckReply(const char *reply, int count);

// Appends "%02X" of a byte / "%04X" of a word to a frame under construction.
void AppendHexByte(std::string &frame, unsigned value);
void AppendHexWord(std::string &frame, unsigned value);

// Finishes a frame that holds ":" and its hex pairs: appends the LRC and CR LF.
void FinishFrame(std::string &frame);
