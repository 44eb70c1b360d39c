#include "SimCtlFixture.h"

// qx725ctl read asks for blocks of registers; --one-by-one reads one register a request, as
// the link dialog's switch does when it is off. The files are the same.

namespace {

class OneByOneTest : public SimCtlFixture
{};

TEST_F(OneByOneTest, ReadsTheSameFileInFarFewerRequests)
{
    StartLine({Drive(1)});
    ASSERT_EQ(Ctl("read -q -o '" + File("blocks.qx7") + "'").exitCode, 0);
    EXPECT_EQ(m_line->Requests().size(), 2u + 10);
    m_line->ClearRequests();
    ASSERT_EQ(Ctl("read -q --one-by-one -o '" + File("single.qx7") + "'").exitCode, 0);
    EXPECT_EQ(m_line->Requests().size(), 2u + 111);
    EXPECT_EQ(Read(File("blocks.qx7")), Read(File("single.qx7")));
}

} // namespace
