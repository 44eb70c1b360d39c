#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texts live in UTF-8 in memory; files and every length the program limits are in GBK
// (code page 936), where a Chinese character takes two bytes. Code page 936 as the old Windows
// tool wrote it: the byte 0x80 is the euro sign, and the user-defined characters (0xAAA1 and
// the other user-defined areas) stand for the Private Use Area characters GB18030 maps them to,
// both ways.

// Nothing when the text is not valid UTF-8 or holds a character code page 936 cannot
// represent in one or two bytes.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// Nothing when the bytes are not valid code page 936.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// As GbkToUtf8, but each byte that does not start a valid character becomes U+FFFD, so a
// damaged text from a file can still be shown.
std::string GbkToUtf8Lossy(std::string_view gbk);

// The GBK byte length of a UTF-8 text; nothing when GBK cannot hold it.
std::optional<std::size_t> GbkLength(std::string_view utf8);

// The longest prefix of a UTF-8 text whose GBK form has at most maxBytes bytes, never
// splitting a character. Characters GBK cannot hold count as two bytes.
std::string CutToGbkBytes(std::string_view utf8, std::size_t maxBytes);
