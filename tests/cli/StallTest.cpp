#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "support/TempFolder.h"

#include "RunProgram.h"
#include "SimProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// qx725ctl read and write while the simulator stalls mid-transfer (SIGSTOP, then SIGCONT): its
// replies come late, after their requests were given up. The result is the right file, or a
// failed command with the time-out message or the message of replies that answer something
// else; never values shifted by one parameter.

namespace {

enum class Outcome { Completes, Fails, Either };

struct Stall
{
    const char *name;
    int afterMs; // from the start of the command
    int forMs;
    Outcome outcome;
};

class StallTest : public testing::TestWithParam<Stall>
{
protected:
    void SetUp() override
    {
        m_folder = m_temp.Path();
        m_port = m_sim.FirstLine();
        ASSERT_FALSE(m_port.empty());
    }

    ProgramResult Ctl(const std::string &arguments) const
    {
        return RunProgram("QX725_CONFIG_DIR='" + m_folder + "' " + QX_CTL_PROGRAM + " " + arguments
                          + " --port " + m_port + " -q 2>&1");
    }

    // The command, with the simulator stopped for a while in the middle of it.
    ProgramResult Stalled(const std::string &arguments) const
    {
        const Stall stall = GetParam();
        const pid_t sim = m_sim.Pid();
        std::thread stopper([stall, sim] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stall.afterMs));
            ::kill(sim, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::milliseconds(stall.forMs));
            ::kill(sim, SIGCONT);
        });
        ProgramResult result = Ctl(arguments);
        stopper.join();
        return result;
    }

    std::string File(const std::string &name) const { return m_folder + "/" + name; }

    static std::string Content(const std::string &path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    static void ExpectOutcome(const ProgramResult &result)
    {
        if (GetParam().outcome != Outcome::Either) {
            EXPECT_EQ(result.exitCode == 0, GetParam().outcome == Outcome::Completes)
                << result.output;
        }
    }

    static void ExpectTimeoutFailure(const ProgramResult &result, const std::string &file)
    {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        // A stall that cuts a reply in two leaves a frame that fails its check, and the attempt
        // that ends the command may be such a one: the write now makes three transactions a
        // parameter where it made one, so it meets one more often.
        EXPECT_TRUE(result.output.find("超时!!") != std::string::npos
                    || result.output.find("应答与请求不符") != std::string::npos
                    || result.output.find("校验错误") != std::string::npos)
            << result.output;
        if (!file.empty()) {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }

    SimProgram m_sim{{"--drive", "1"}};
    std::string m_port;
    TempFolder m_temp{"qx725-stall"};
    std::string m_folder;
};

TEST_P(StallTest, ReadGivesTheDrivesFileOrFails)
{
    ASSERT_EQ(Ctl("read -o '" + File("clean.qx7") + "'").exitCode, 0);
    // One register a request: a read long enough to be sure to be under way when the stall
    // comes, and as many requests whose late replies could pass for the next one's.
    const ProgramResult stalled = Stalled("read --one-by-one -o '" + File("stalled.qx7") + "'");
    ExpectOutcome(stalled);
    if (stalled.exitCode == 0)
        EXPECT_EQ(Content(File("stalled.qx7")), Content(File("clean.qx7")));
    else
        ExpectTimeoutFailure(stalled, File("stalled.qx7"));
}

TEST_P(StallTest, WriteLeavesTheDriveAsTheFileSaysOrFails)
{
    // Every parameter that is written at the top of its range, so each one changes.
    AppState app;
    CKestrinDoc doc(app);
    doc.OnNewDocument();
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        if (!IsReadOnly(id) && id != 52)
            doc.Values[row] = MaxRaw(id);
    }
    ASSERT_TRUE(doc.SaveTo(File("top.qx7")).Ok);
    const ProgramResult stalled = Stalled("write '" + File("top.qx7") + "'");
    ExpectOutcome(stalled);
    if (stalled.exitCode != 0) {
        ExpectTimeoutFailure(stalled, "");
        return;
    }
    ASSERT_EQ(Ctl("read -o '" + File("back.qx7") + "'").exitCode, 0);
    CKestrinDoc back(app);
    ASSERT_TRUE(back.OnOpenDocument(File("back.qx7")).Ok());
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        if (!IsReadOnly(id) && id != 52) {
            EXPECT_EQ(back.Values[row], doc.Values[row]) << CodeText(id);
        }
    }
}

// A little longer than the 400 ms a read waits: the request sent again normally gets its
// answer, but on a loaded machine the stopped simulator may come back late enough to spoil one
// attempt more, so either outcome stands (the simulator's latency fault, which keeps its time,
// shows the recovery in the protocol's own tests). Twice as long: the third attempt gets it,
// unless the stall cut a reply in two and spoilt two attempts. Longer than three attempts: the
// command fails.
INSTANTIATE_TEST_SUITE_P(Stalls, StallTest,
                         testing::Values(Stall{"Short", 400, 450, Outcome::Either},
                                         Stall{"Long", 400, 900, Outcome::Either},
                                         Stall{"BeyondRetries", 400, 2000, Outcome::Fails}),
                         [](const testing::TestParamInfo<Stall> &info) { return info.param.name; });

} // namespace
