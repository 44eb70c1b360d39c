/*
 * Checks that a search fed with raw bytes, in whole frames or pieces, reports the probe's echo
 * only once the expected number of copies has come, and keeps the late frames before it for the
 * caller. Each case starts a new search, as fed bytes stay in it.
 */
#include "comm/protocol/EchoSearch.h"

#include <gtest/gtest.h>

// Finding a probe's echo behind the late replies that come before it.

namespace {

// 01+08+D2+FF = 1DA; the low byte DA gives the LRC 26.
const std::string kProbe = ":01080000D2FF26\r\n";
const std::string kLateRead = ":010302006595\r\n";

bool Feed(EchoSearch &search, const std::string &bytes)
{
    return search.Feed(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(EchoSearchTest, FindsTheEchoBehindLateReplies)
{
    EchoSearch search(kProbe, 1);
    EXPECT_FALSE(Feed(search, kLateRead));
    // An older probe's echo is a late reply like any other.
    EXPECT_FALSE(Feed(search, ":010800001234B1\r\n" + kProbe.substr(0, 6)));
    // Only looks ahead: the remaining 17 - 6 = 11 characters must still be fed.
    EXPECT_TRUE(search.WouldFind(kProbe.data() + 6, 11));
    EXPECT_TRUE(Feed(search, kProbe.substr(6)));
    EXPECT_EQ(search.Echo(), kProbe);
    EXPECT_EQ(search.TakeLateFrames(),
              (std::vector<std::string>{kLateRead, ":010800001234B1\r\n"}));
}

TEST(EchoSearchTest, TakesADamagedEchoThatCarriesTheWord)
{
    for (const std::string &echo :
         {std::string(":01080000D2FF27\r\n"), std::string(":01080000d2ff26\r\n"),
          std::string("\xFF\xFF:01080000D2FF26\r\n")}) {
        EchoSearch search(kProbe, 1);
        EXPECT_TRUE(Feed(search, echo)) << echo;
    }
}

TEST(EchoSearchTest, OtherFramesAreNotTheEcho)
{
    // The first two have a correct LRC, so it is the word and the station that rule them out; the
    // third is cut short.
    for (const std::string &other :
         {std::string(":01080000D2FE27\r\n"), std::string(":02080000D2FF25\r\n"),
          std::string(":01080000D2\r\n")}) {
        EchoSearch search(kProbe, 1);
        EXPECT_FALSE(Feed(search, other)) << other;
    }
}

TEST(EchoSearchTest, AnAdapterThatHandsBackItsRequestBringsTwoCopies)
{
    EchoSearch search(kProbe, 2);
    EXPECT_FALSE(Feed(search, kProbe));
    // One copy is in, so only another echo can complete the search.
    EXPECT_FALSE(search.WouldFind(kLateRead.data(), static_cast<int>(kLateRead.size())));
    EXPECT_TRUE(search.WouldFind(kProbe.data(), static_cast<int>(kProbe.size())));
    EXPECT_TRUE(Feed(search, kLateRead + kProbe));
}

} // namespace
