#include "cli/SimCtlFixture.h"
#include "document/DocumentFixtures.h"

// A drive read into a file of the old Windows tool: its code page 936 titles come back byte for
// byte, and show prints the euro byte as the euro sign.

namespace {

class OldTitlesReadTest : public SimCtlFixture
{};

TEST_F(OldTitlesReadTest, ReadIntoAnOldFileKeepsItsTitleBytes)
{
    StartLine({Drive(1)});
    const std::string original = OldToolParameterFile({{1, "\xAA\xA1\xB1\xC3"},
                                                       {2, "\x80"
                                                           "100"},
                                                       {3, "A\xFF"
                                                           "B"}},
                                                      {{1, "\xF8\xA1"}});
    const std::string file = File("old.qx7");
    WriteBytes(file, original);

    const CtlResult read = Ctl("read --stations 1 --groups F -o '" + file + "'");
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const std::string saved = ReadBytes(file);
    EXPECT_NE(saved.substr(0, kOldToolTextsOffset), original.substr(0, kOldToolTextsOffset));
    EXPECT_EQ(saved.substr(kOldToolTextsOffset), original.substr(kOldToolTextsOffset));

    const CtlResult show = Run("show '" + file + "'");
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("€100"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("\uE000泵"), std::string::npos) << show.out;
}

} // namespace
