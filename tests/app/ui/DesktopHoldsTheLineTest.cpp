// The desktop program connected to a drive holds its port; a qx725ctl started meanwhile hands
// its requests to the program's line instead of stopping at a busy port.
#include "app/ui/AppFixture.h"

#include "app/ui/DriveCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/port/HolderSocket.h"
#include "comm/protocol/RegisterMap.h"
#include "sim/SimulatedLine.h"
#include "support/RunProgram.h"
#include "ui/LineJobs.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kF07 = 7;

class DesktopHoldsTheLineTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The variable is set before StartAsCom1, and Ctl starts its program later from this same
        // environment, so both sides look for the holder's socket under the test folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Path("")));
        StartAsCom1(line);
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Names the same device that the program opens as COM1. Error output is merged in, so the
    // searches for "held by" cover both streams.
    ProgramResult Ctl(const std::string &arguments) const
    {
        return RunProgram(std::string(QX_CTL_PROGRAM) + " " + arguments + " --port "
                          + line.SlavePath() + " 2>&1");
    }

    // Looks only for an entry at the socket's path and does not connect to it.
    bool Serving() const
    {
        struct stat st
        {};
        return ::stat(HolderSocket::PathFor(line.SlavePath(), nullptr).c_str(), &st) == 0;
    }

    SimulatedLine line{SimLineConfig{{SimDriveConfig{1, 0, true, {}}}, {}, true, 0}};
};

TEST_F(DesktopHoldsTheLineTest, QxctlGetGoesThroughTheConnectedProgram)
{
    // The register holds hundredths of a hertz, so 4321 has to come back as 43.21.
    line.SetRegister(1, RegisterOf(kF07), 4321);
    CKestrinApp &app = StartApp();
    EXPECT_FALSE(Serving()) << "nothing held yet";
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    ASSERT_TRUE(Serving());

    const ProgramResult get = Ctl("get --station 1 F07");
    EXPECT_EQ(get.exitCode, 0) << get.output;
    EXPECT_NE(get.output.find("held by"), std::string::npos) << get.output;
    // The program under test runs inside the test process, so the holder's pid is the test's own.
    EXPECT_NE(get.output.find("(pid " + std::to_string(::getpid()) + ")"), std::string::npos)
        << get.output;
    EXPECT_NE(get.output.find("F07=43.21\n"), std::string::npos) << get.output;
    EXPECT_TRUE(app.State().Connected) << "the program's link stays up";

    // Disconnected, the program lets go of the port and of its socket.
    app.Drive().Jobs().RunCommand([&] { app.Drive().Link().Disconnect(); });
    EXPECT_FALSE(Serving());
    // With no holder left, the same command has to reach the drive by itself; the missing "held
    // by" tells the two routes apart.
    const ProgramResult alone = Ctl("get --station 1 F07");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_EQ(alone.output.find("held by"), std::string::npos) << alone.output;
}

} // namespace
