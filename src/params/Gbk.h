#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texts live in UTF-8 in memory; files and every length the program limits are in GBK
// (code page 936), where a Chinese character takes two bytes.

// Nothing when the text is not valid UTF-8 or holds a character GBK cannot represent.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// Nothing when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// As GbkToUtf8, but each byte that does not start a valid GBK character becomes U+FFFD,
// so a damaged text from a file can still be shown.
std::string GbkToUtf8Lossy(std::string_view gbk);

// The GBK byte length of a UTF-8 text; nothing when GBK cannot hold it.
std::optional<std::size_t> GbkLength(std::string_view utf8);

// The longest prefix of a UTF-8 text whose GBK form has at most maxBytes bytes, never
// splitting a character. Characters GBK cannot hold count as two bytes.
std::string CutToGbkBytes(std::string_view utf8, std::size_t maxBytes);
