/*
 * Scans two stations where the only drive falls silent after its first reply, and expects exit
 * code 1 with a message that keeps this case apart from a line without drives.
 */
#include "cli/SimCtlFixture.h"

namespace {

class ScanCommandTest : public SimCtlFixture
{};

TEST_F(ScanCommandTest, ADriveWhoseVersionCannotBeReadIsNamedAsOneThatAnswered)
{
    // The loopback is answered, the version read is not.
    StartLine({Drive(1, {{FaultKind::SilentAfter, 1}})});
    const CtlResult result = Ctl("scan --stations 1-2");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("station 1 answered, but its version and model could not be read"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("no drive answered"), std::string::npos) << result.err;
}

} // namespace
