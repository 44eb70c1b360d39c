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
