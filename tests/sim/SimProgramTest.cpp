#include "SimProgram.h"
#include "RunProgram.h"
#include "sim/PtyClient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimProgramTest, ServesTheDrivesItWasGivenUntilTerminated)
{
    SimProgram program({"--drive", "3:model=5:freq=60", "--fault", "4:silent", "--drive", "4"});
    const std::string path = program.FirstLine();
    ASSERT_FALSE(path.empty());
    PtyClient client(path);
    ASSERT_TRUE(client.IsOpen()) << path;
    EXPECT_EQ(ReadValue(client.Transact(Frame({3, 3, 0, 0, 0, 1}))), 5) << "model";
    EXPECT_EQ(ReadValue(client.Transact(Frame({3, 3, 0, 8, 0, 1}))), 6000) << "F07 at 60 Hz";
    EXPECT_EQ(client.Transact(Frame({4, 8, 0, 0, 0xA5, 0x37})), "") << "silent station";
    EXPECT_EQ(program.Stop(), 0);
}

TEST(SimProgramTest, RefusesBadArguments)
{
    const char *cases[] = {
        "--drive 0",
        "--drive 255",
        "--drive 1:model=11",
        "--drive 1:freq=55",
        "--drive 1 --drive 1",
        "--drive 1 --fault 2:silent",
        "--drive 1 --fault 1:sulky",
        "--drive 1 --fault 1:silent-after",
        "--drive 1 --fault 1:silent=3",
        "--drive 1 --latency",
        "--drive 1 --bogus",
    };
    for (const char *args : cases) {
        const ProgramResult result
            = RunProgram(std::string(QX_SIM_PROGRAM) + " " + args + " 2>&1 </dev/null");
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_NE(result.output.find("usage: qx725-sim"), std::string::npos) << args;
    }
}

} // namespace
