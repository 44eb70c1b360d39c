#include "cli/SimCtlFixture.h"
#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"
#include "support/FaultProxy.h"

#include <filesystem>
#include <map>

// qx725ctl through a relay that repeats replies, plays a stale one before the true one or
// delays one past its time-out: every command gives the drives' true values or fails, never a
// wrong value with success.

namespace {

namespace fs = std::filesystem;

struct Command
{
    const char *name;
    // The command line before and after the port option; {out} is replaced by an output path.
    std::string before;
    std::string after;
};

struct Outcome
{
    int exitCode = -1;
    std::string values; // what the command found: its output, or the files it wrote
    std::string err;
};

class FaultyRepliesTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        SimCtlFixture::SetUp();
        SimLineConfig config;
        for (int station : {1, 2})
            config.drives.push_back(Drive(station));
        config.tcpPort = 0;
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
        const std::string served = m_line->SlavePath();
        m_upstreamPort = std::stoi(served.substr(served.rfind(':') + 1));
        // Values unlike each other, so that a reply taken for the wrong request shows.
        for (int station : {1, 2}) {
            for (int row = 0; row < kParamRows; ++row) {
                const int id = IdOfIndex(row);
                if (IsReadOnly(id) || MaxRaw(id) <= MinRaw(id))
                    continue;
                const int span = MaxRaw(id) - MinRaw(id) + 1;
                m_line->SetRegister(
                    station, RegisterOf(id),
                    static_cast<std::uint16_t>(MinRaw(id) + (row * 37 + station) % span));
            }
        }
    }

    Outcome RunThrough(FaultProxy::Plan plan, const Command &command, const std::string &tag)
    {
        FaultProxy proxy(m_upstreamPort, plan);
        std::string error;
        EXPECT_TRUE(proxy.Start(&error)) << error;
        m_port = proxy.Address();
        const std::string out = File(tag);
        fs::remove_all(out);
        const CtlResult run = Ctl(Fill(command.before, out), Fill(command.after, out));
        Outcome outcome{run.exitCode, run.out, run.out + run.err};
        if (fs::is_regular_file(out))
            outcome.values = Read(out);
        if (fs::is_directory(out)) {
            // The drives' files of a backup folder, by name.
            std::map<std::string, std::string> files;
            for (const auto &entry : fs::directory_iterator(out)) {
                if (entry.path().extension() == ".qx7")
                    files[entry.path().filename().string()] = Read(entry.path().string());
            }
            outcome.values.clear();
            for (const auto &[name, content] : files) {
                outcome.values += name;
                outcome.values += '\n';
                outcome.values += content;
            }
        }
        return outcome;
    }

    static std::string FirstDifference(const Outcome &got, const Outcome &truth)
    {
        std::size_t at = 0;
        while (at < got.values.size() && at < truth.values.size()
               && got.values[at] == truth.values[at])
            ++at;
        return "a wrong value with success, from byte " + std::to_string(at) + " of "
               + std::to_string(truth.values.size()) + "\n" + got.err;
    }

    static std::string Fill(std::string text, const std::string &out)
    {
        for (std::size_t at = text.find("{out}"); at != std::string::npos; at = text.find("{out}"))
            text.replace(at, 5, "'" + out + "'");
        return text;
    }

    int m_upstreamPort = 0;
};

TEST_F(FaultyRepliesTest, EveryCommandGivesTrueValuesOrFailsUnderRepeatedStaleAndLateReplies)
{
    const std::string clean = File("clean");
    const std::vector<Command> commands{
        {"get", "get --station 1 F01 F07 F12 F17 F28 C05 C30", ""},
        {"block read", "read --stations 1 -o {out}", ""},
        {"one-by-one read", "read --one-by-one --stations 1 -o {out}", ""},
        {"line backup", "line backup -q -o {out} --stations 1-2", ""},
        {"line verify", "line verify -q '" + clean + "' --stations 1-2", ""},
    };
    using Fault = FaultProxy::Fault;
    const std::vector<std::pair<const char *, FaultProxy::Plan>> faults{
        {"repeat every 3rd", {Fault::Repeat, 3, 0}},
        {"stale before every 5th", {Fault::Stale, 5, 0}},
        {"every 9th late", {Fault::Delay, 9, 450}},
    };
    // The verify compares with a backup taken on the clean line.
    ASSERT_EQ(RunThrough({}, commands[3], "clean").exitCode, 0);
    int succeeded = 0;
    for (const Command &command : commands) {
        const Outcome truth = RunThrough({}, command, "truth");
        ASSERT_EQ(truth.exitCode, 0) << command.name << ": " << truth.err;
        for (const auto &[faultName, plan] : faults) {
            SCOPED_TRACE(std::string(command.name) + ", " + faultName);
            const Outcome faulty = RunThrough(plan, command, "faulty");
            EXPECT_TRUE(faulty.exitCode == 0 || faulty.exitCode == 1) << faulty.err;
            if (faulty.exitCode == 0) {
                ++succeeded;
                EXPECT_TRUE(faulty.values == truth.values) << FirstDifference(faulty, truth);
            }
            // The drives were never changed: a difference found is a wrong value.
            EXPECT_EQ(faulty.err.find("参数不同"), std::string::npos) << faulty.err;
        }
    }
    // Retries get through most of these faults; a line that fails every time hides nothing.
    EXPECT_GE(succeeded, static_cast<int>(commands.size() * faults.size()) / 2);
}

} // namespace
