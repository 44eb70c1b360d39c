#pragma once

#include "comm/port/AsciiHex.h"

#include <cstdint>
#include <string>

// Modbus-ASCII framing as the drives speak it: ":", address, function and data as upper-case
// hex pairs, the LRC as one more pair, CR LF. These functions are pure so the port, the
// simulator and the fuzz target share one definition of a good frame; the hex pairs and the
// LRC themselves are in comm/port/AsciiHex.h, for the ports that translate frames.

enum TransactResult { NoReply = 0, BadFrame = 1, ReplyOk = 2, ReplyException = 3 };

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
