// Two programs of ours on one line: qx725ctl finds its port held by a monitor of ours and hands
// its requests to it, which runs them among its own polls; a holder that goes away while a
// request waits is a lost link.
#include "SimCtlFixture.h"

#include "comm/port/HolderSocket.h"
#include "comm/protocol/RegisterMap.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "support/PipedProgram.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>

using ::testing::HasSubstr;

namespace {

constexpr int kF07 = 7;

class HeldLineTest : public SimCtlFixture
{
protected:
    void SetUp() override
    {
        SimCtlFixture::SetUp();
        // The sockets of this test's programs, apart from every other test's.
        const std::string runtime = File("run");
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("QX725_CONFIG_DIR", m_folder.c_str(), 1);
    }

    // qx725ctl monitor holding the line until stopped, its rows in monitor.csv; returns once
    // it serves (its socket is there).
    std::unique_ptr<PipedProgram> StartMonitor(const std::string &stations)
    {
        auto monitor = std::make_unique<PipedProgram>(std::vector<std::string>{
            QX_CTL_PROGRAM, "monitor", "--stations", stations, "--interval", "50", "--csv",
            File("monitor.csv"), "-q", "--port", m_line->SlavePath()});
        const std::string socket = HolderSocket::PathFor(m_line->SlavePath(), nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        struct stat st
        {};
        while (::stat(socket.c_str(), &st) != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(::stat(socket.c_str(), &st), 0) << "the monitor serves at " << socket;
        return monitor;
    }

    std::vector<std::string> CsvRows() const
    {
        std::vector<std::string> rows;
        std::istringstream csv(Read(File("monitor.csv")));
        for (std::string row; std::getline(csv, row);)
            rows.push_back(row);
        return rows;
    }

    std::string Held(int pid) const
    {
        return m_line->SlavePath() + ": held by qx725ctl (pid " + std::to_string(pid) + ")";
    }
};

TEST_F(HeldLineTest, GetAndSetGoThroughAMonitorThatKeepsRecording)
{
    StartLine({Drive(1)});
    m_line->SetRegister(1, RegisterOf(kF07), 4321);
    const std::unique_ptr<PipedProgram> monitor = StartMonitor("1");

    const CtlResult get = Ctl("get --station 1 F07");
    ASSERT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "F07=43.21\n");
    EXPECT_THAT(get.err, HasSubstr(Held(monitor->Pid())));

    const CtlResult set = Ctl("set --station 1 F07=45.50");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 4550);
    CJournal journal;
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Open(JournalPath())) << journal.Error();
    ASSERT_TRUE(journal.Query({}, rows)) << journal.Error();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].program, "qx725ctl");
    EXPECT_EQ(rows[0].port, m_line->SlavePath());
    EXPECT_EQ(rows[0].after, "45.50");
    EXPECT_EQ(rows[0].outcome, "confirmed");

    // The monitor went on meanwhile: rows after the write, every one of them answered.
    const std::size_t before = CsvRows().size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (CsvRows().size() < before + 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(monitor->Stop(SIGINT), 130) << "interrupted, as every command";
    const std::vector<std::string> csv = CsvRows();
    ASSERT_GE(csv.size(), before + 3);
    for (std::size_t i = 1; i < csv.size(); ++i)
        EXPECT_THAT(csv[i], HasSubstr(",正常")) << "row " << i;
    EXPECT_THAT(csv.back(), HasSubstr(",045.50,")) << "the monitor reads the value written";
}

TEST_F(HeldLineTest, AWholeDriveIsReadThroughTheHolder)
{
    StartLine({Drive(2)});
    m_line->SetRegister(2, RegisterOf(kF07), 4321);
    const std::unique_ptr<PipedProgram> monitor = StartMonitor("2");
    // Asked for another speed, it reads at the holder's and says so.
    const CtlResult held = Ctl("read --stations 2 --baud 9600 -o '" + File("held.qx7") + "'");
    ASSERT_EQ(held.exitCode, 0) << held.err;
    EXPECT_THAT(held.err, HasSubstr(Held(monitor->Pid())));
    EXPECT_THAT(held.err, HasSubstr("the line runs at 38400 8 none 1, not at 9600 8 none 1"));
    EXPECT_EQ(monitor->Stop(SIGINT), 130) << "interrupted, as every command";

    const CtlResult own = Ctl("read --stations 2 -o '" + File("own.qx7") + "'");
    ASSERT_EQ(own.exitCode, 0) << own.err;
    const std::string file = Read(File("held.qx7"));
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file, Read(File("own.qx7"))) << "the same drive read alone";
}

TEST_F(HeldLineTest, AHolderKilledWhileARequestWaitsIsALostLink)
{
    // Silent stations make the monitor slow: each request of the read waits behind the poll of
    // one, so the read is under way when the monitor is killed.
    StartLine({Drive(1)});
    const std::unique_ptr<PipedProgram> monitor = StartMonitor("1-30");
    PipedProgram read({QX_CTL_PROGRAM, "read", "--stations", "1", "-o", File("drive.qx7"), "--port",
                       m_line->SlavePath()},
                      true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const int holder = monitor->Pid();
    monitor->Stop(SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    const int exitCode = read.Stop(0);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(20));
    const std::string err = read.ErrorOutput();
    EXPECT_EQ(exitCode, 1) << err;
    EXPECT_THAT(err, HasSubstr(Held(holder)));
    EXPECT_THAT(err, HasSubstr("占用该端口的程序已退出: " + m_line->SlavePath())) << err;
}

} // namespace
