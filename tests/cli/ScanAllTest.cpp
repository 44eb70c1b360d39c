#include "cli/SimCtlFixture.h"

#include <chrono>
#include <thread>

// qx725ctl scan --all: every drive of the line, one line each, and what the search did.

namespace {

class ScanAllTest : public SimCtlFixture
{
protected:
    static SimDriveConfig Model(int station, int model, std::vector<Fault> faults = {})
    {
        SimDriveConfig drive = Drive(station, std::move(faults));
        drive.model = model;
        return drive;
    }
};

TEST_F(ScanAllTest, PrintsEveryDriveWithModelAndVersionAndWhatWasSearched)
{
    StartLine({Model(3, 0), Model(7, 3), Model(12, 10)});
    const CtlResult result = Ctl("scan --all --stations 1-15 -q");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "003 QX7-M01 1.2\n007 QX7-M04 1.2\n012 QX7-M11 1.2\n");
    EXPECT_NE(result.err.find("searched 15 stations (1-15) at 38400 bit/s with 39 ms a silent "
                              "station: 3 drives found"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("at 3,7,12"), std::string::npos) << result.err;
}

TEST_F(ScanAllTest, SlowDriveNeedsALongerWaitOrTheThoroughSearch)
{
    StartLine({Model(5, 0, {{FaultKind::Latency, 150}})});
    // Its reply comes after the allowance, while the search hears the line out.
    const CtlResult quick = Ctl("scan --all --stations 5 -q");
    EXPECT_EQ(quick.exitCode, 0) << quick.err;
    EXPECT_EQ(quick.out, "005 QX7-M01 1.2\n");
    EXPECT_NE(quick.err.find("1 drive found"), std::string::npos) << quick.err;
    for (const char *option : {"--search-wait 250", "--thorough"}) {
        // The drive's late reply to the program before must not meet the next one.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const CtlResult found = Ctl(std::string("scan --all --stations 5 -q ") + option);
        EXPECT_EQ(found.exitCode, 0) << option << found.err;
        EXPECT_EQ(found.out, "005 QX7-M01 1.2\n") << option;
    }
}

TEST_F(ScanAllTest, SearchOptionsAreChecked)
{
    StartLine({Model(1, 0)});
    for (const char *args :
         {"scan --all --search-wait", "scan --all --search-wait 401", "scan --all --search-wait -1",
          "scan --all --search-wait 3x", "scan --thorough", "scan --search-wait 50"}) {
        const CtlResult result = Ctl(args);
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_TRUE(result.out.empty()) << args;
    }
}

} // namespace
