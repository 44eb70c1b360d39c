#include "params/Gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(Gbk, ConvertsBothWays)
{
    const std::string utf8 = "站号 12 变频器";
    const auto gbk = Utf8ToGbk(utf8);
    ASSERT_TRUE(gbk);
    EXPECT_EQ(*gbk, "\xD5\xBE\xBA\xC5 12 \xB1\xE4\xC6\xB5\xC6\xF7");
    EXPECT_EQ(GbkToUtf8(*gbk), utf8);
    EXPECT_EQ(GbkLength(utf8), 14u);
    EXPECT_EQ(GbkLength(""), 0u);
}

TEST(Gbk, RefusesWhatItCannotHold)
{
    EXPECT_FALSE(Utf8ToGbk("emoji \xF0\x9F\x98\x80"));
    EXPECT_FALSE(Utf8ToGbk("bad \xFF utf-8"));
    EXPECT_FALSE(GbkLength("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(GbkToUtf8("\xD5")); // half a character
    EXPECT_FALSE(GbkToUtf8("ab\xFF\xFF"
                           "c")); // not GBK at all
    // The lossy form keeps everything that is readable.
    EXPECT_EQ(GbkToUtf8Lossy("ab\xFF"
                             "\xD5\xBE"
                             "c\xD5"),
              "ab\xEF\xBF\xBD站c\xEF\xBF\xBD");
}

// Code page 936 as the old Windows tool wrote it: the euro byte, and user-defined characters
// to and from the Private Use Area as GB18030 maps them.
TEST(Gbk, TakesTheEuroByteAndUserDefinedCharacters)
{
    const struct
    {
        std::string gbk;
        std::string utf8;
    } cases[] = {
        {"\x80", "€"},          {"\xAA\xA1", "\uE000"},  {"\xAF\xFE", "\uE233"},
        {"\xF8\xA1", "\uE234"}, {"\xFE\xFE", "\uE4C5"},  {"\xA1\x40", "\uE4C6"},
        {"\xA7\xA0", "\uE765"}, {"\xD6\xD0\x80", "中€"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    }
    // GB18030's own form of the euro sign reads as the sign; it is written as the byte.
    EXPECT_EQ(GbkToUtf8("\xA2\xE3"), "€");
    // Characters only GB18030's four-byte forms hold have no place in code page 936.
    EXPECT_FALSE(Utf8ToGbk("\u00C0 and \uAC00"));
    EXPECT_FALSE(GbkToUtf8("\x81\x30\x81\x30"));
}

TEST(Gbk, CutsAtCharacterBoundaries)
{
    EXPECT_EQ(CutToGbkBytes("频率上限 (Hz)", 4), "频率");
    EXPECT_EQ(CutToGbkBytes("频率上限 (Hz)", 5), "频率");
    EXPECT_EQ(CutToGbkBytes("频率上限 (Hz)", 9), "频率上限 ");
    EXPECT_EQ(CutToGbkBytes("ab频", 3), "ab");
    EXPECT_EQ(CutToGbkBytes("abc", 10), "abc");
    EXPECT_EQ(CutToGbkBytes("abc", 0), "");
}

} // namespace
