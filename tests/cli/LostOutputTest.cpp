#include "cli/SimCtlFixture.h"

// Output that never reached its reader is a failure: standard output on /dev/full, a CSV file on
// a full disk (/dev/full takes the file's place). A command says so and does not exit 0.

namespace {

class LostOutputTest : public SimCtlFixture
{};

TEST_F(LostOutputTest, StandardOutputThatCannotBeWrittenFails)
{
    const std::string a = "'" + File("a.qx7") + "'";
    const std::string b = "'" + File("b.qx7") + "'";
    ASSERT_EQ(Run("new --model 3 --freq 50 -o " + a).exitCode, 0);
    ASSERT_EQ(Run("new --model 3 --freq 60 -o " + b).exitCode, 0);
    const struct
    {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"show " + a, 1},
        {"show --json " + a, 1},
        {"show --csv " + a, 1},
        {"params", 1},
        {"params --csv", 1},
        // compare's 1 says that rows differ; trouble is 2.
        {"compare " + a + " " + a, 2},
        {"compare " + a + " " + b, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CtlResult full = Run(c.arguments + " >/dev/full");
        EXPECT_EQ(full.exitCode, c.exitCode);
        EXPECT_NE(full.err.find("standard output: write error"), std::string::npos) << full.err;
        EXPECT_EQ(Run(c.arguments + " >/dev/null").err, "");
    }
}

TEST_F(LostOutputTest, MonitorStopsAtTheFirstLineThatIsLost)
{
    StartLine({Drive(1)});
    const struct
    {
        std::string after;
        const char *named;
    } cases[] = {
        {"--csv /dev/full", "/dev/full: write error: No space left on device"},
        {">/dev/full", "standard output: write error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        const CtlResult result = Ctl("monitor --stations 1 --count 1000 --interval 1", c.after);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("stopped after"), std::string::npos) << result.err;
    }
}

TEST_F(LostOutputTest, MonitorWhosePollsAllFailedFails)
{
    StartLine({Drive(1), Drive(2, {{FaultKind::Silent}})});
    // Station 1 answers: the monitor did its job, whatever station 2 did.
    EXPECT_EQ(Ctl("monitor --stations 1,2 --count 1", "-q").exitCode, 0);
    const CtlResult silent = Ctl("monitor --stations 2 --count 1", "-q");
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_NE(silent.err.find("no poll was answered"), std::string::npos) << silent.err;
}

} // namespace
