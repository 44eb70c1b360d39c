// qx725ctl through a Modbus TCP gateway (modbus-tcp://): the simulator's gateway in front of its
// line, each command's result as through the line itself; and pymodbus's own Modbus TCP server,
// which shows the framing is the standard one.
#include "SimCtlFixture.h"

#include "comm/GatewayLine.h"

#include "comm/protocol/RegisterMap.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "support/PipedProgram.h"
#include "support/PymodbusPeer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kF07 = 7;
constexpr int kReadFunction = 0x03;

class ModbusTcpClientTest : public SimCtlFixture
{
protected:
    // The line served as a raw serial server offers it, the gateway in front of it; Ctl goes
    // through the gateway, Direct through the line itself.
    void StartGateway(std::vector<SimDriveConfig> drives)
    {
        std::string error;
        ASSERT_TRUE(StartGatewayLine(std::move(drives), m_line, m_gateway, &error)) << error;
        m_port = m_gateway->Address();
    }

    CtlResult Direct(const std::string &before, const std::string &after = "") const
    {
        return Run(before + " --port " + m_line->SlavePath() + " " + after);
    }

    // `text` with the gateway's address where it names the line's.
    std::string AsThroughTheLine(std::string text) const
    {
        for (std::size_t at = text.find(m_port); at != std::string::npos;
             at = text.find(m_port, at))
            text.replace(at, m_port.size(), m_line->SlavePath());
        return text;
    }

    static SimDriveConfig Limited(int station, int maxBlock)
    {
        SimDriveConfig drive = Drive(station);
        drive.maxBlock = maxBlock;
        return drive;
    }

    std::unique_ptr<SimGateway> m_gateway;
};

TEST_F(ModbusTcpClientTest, EveryCommandGivesWhatItGivesThroughTheLine)
{
    StartGateway({Drive(3), Drive(5)});
    m_line->SetRegister(5, RegisterOf(kF07), 4321);
    for (const std::string &command :
         {std::string("get --station 5 F07 C05 F00 F53"), std::string("scan --all --stations 1-6"),
          std::string("scan --stations 4-6")}) {
        SCOPED_TRACE(command);
        const CtlResult through = Ctl(command);
        const CtlResult direct = Direct(command);
        EXPECT_EQ(through.exitCode, 0) << through.err;
        EXPECT_EQ(through.out, direct.out);
    }

    ASSERT_EQ(Ctl("read --stations 3 -o '" + File("gateway.qx7") + "'").exitCode, 0);
    ASSERT_EQ(Direct("read --stations 3 -o '" + File("line.qx7") + "'").exitCode, 0);
    EXPECT_EQ(Read(File("gateway.qx7")), Read(File("line.qx7")));

    const CtlResult backup = Ctl("line backup -q -o '" + File("backup") + "' --stations 1-6");
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_TRUE(std::filesystem::exists(File("backup")));
    EXPECT_NE(backup.out.find("003 "), std::string::npos) << backup.out;
    EXPECT_NE(backup.out.find("005 "), std::string::npos) << backup.out;

    const CtlResult set = Ctl("set --station 3 F07=45.50");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(m_line->Register(3, RegisterOf(kF07)), 4550);
    CJournal journal;
    std::vector<JournalRow> rows;
    ASSERT_TRUE(journal.Open(JournalPath())) << journal.Error();
    ASSERT_TRUE(journal.Query({}, rows)) << journal.Error();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].port, m_port);
    EXPECT_EQ(rows[0].outcome, "confirmed");
}

TEST_F(ModbusTcpClientTest, ASilentStationIsToldAsOnTheLineAndTheLinkStays)
{
    StartGateway({Drive(3), Drive(5), Drive(6, {{FaultKind::Silent}})});
    for (const std::string &command :
         {std::string("get --station 4 F07"), std::string("get --station 6 F07")}) {
        SCOPED_TRACE(command);
        const CtlResult through = Ctl(command);
        const CtlResult direct = Direct(command);
        EXPECT_EQ(through.exitCode, 1);
        EXPECT_EQ(through.exitCode, direct.exitCode);
        EXPECT_NE(through.err.find(m_port), std::string::npos) << through.err;
        EXPECT_EQ(AsThroughTheLine(through.err), direct.err);
    }
    // Stations 4 and 6 stay silent between the drives, on one connection.
    const CtlResult scan = Ctl("scan --all --stations 3-6");
    EXPECT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(scan.out, "003 QX7-M01 1.2\n005 QX7-M01 1.2\n");
}

TEST_F(ModbusTcpClientTest, ADriveOfFourRegistersIsReadInBlocksOfFour)
{
    StartGateway({Limited(2, 4)});
    ASSERT_EQ(Ctl("read --stations 2 -o '" + File("gateway.qx7") + "'").exitCode, 0);
    std::vector<int> counts;
    for (const SimRequest &request : m_line->Requests()) {
        if (request.function == kReadFunction)
            counts.push_back(request.value);
    }
    m_line->ClearRequests();
    ASSERT_EQ(Direct("read --stations 2 -o '" + File("line.qx7") + "'").exitCode, 0);
    EXPECT_EQ(Read(File("gateway.qx7")), Read(File("line.qx7")));
    // The drive's exceptions for the first long blocks teach the limit; after that, blocks of
    // four and no longer.
    const auto first4 = std::find(counts.begin(), counts.end(), 4);
    ASSERT_NE(first4, counts.end());
    EXPECT_LE(first4 - counts.begin(), 5);
    EXPECT_TRUE(std::all_of(first4, counts.end(), [](int count) { return count <= 4; }));
    EXPECT_GE(std::count(first4, counts.end(), 4), 8);
}

TEST_F(ModbusTcpClientTest, AGatewayThatStopsMidReadIsALostLink)
{
    StartGateway({Drive(1)});
    std::thread stop([this] {
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (m_line->Requests().size() < 30 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        m_gateway->Stop();
    });
    // One register a request, so the gateway stops while the read goes on.
    const CtlResult read = Ctl("read --one-by-one --stations 1 -o '" + File("half.qx7") + "'");
    stop.join();
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_NE(read.err.find("连接已中断: " + m_port), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(File("half.qx7")));
}

TEST(ModbusTcpPeerTest, PymodbusServesTheStationAsItsUnitAndNoOther)
{
    const int port = PymodbusPeer::FreePort();
    char f07[32];
    std::snprintf(f07, sizeof f07, "%04X=4550", RegisterOf(kF07));
    char version[32];
    std::snprintf(version, sizeof version, "%04X=12", RegisterOf(IdOfCodeText("F53")));
    PipedProgram server({"/usr/bin/python3",
                         std::string(QX_TEST_DATA_DIR) + "/pymodbus_tcp_server.py",
                         std::to_string(port), "7", f07, version},
                        true);
    ASSERT_EQ(server.FirstLine(20000), "serving") << server.ErrorOutput();
    std::this_thread::sleep_for(500ms); // it listens a moment after it says so
    const TempFolder temp("qx725-peer");
    const std::string address = "modbus-tcp://127.0.0.1:" + std::to_string(port);
    const auto get = [&](int station) {
        return RunProgram("QX725_CONFIG_DIR='" + temp.Path() + "' " + QX_CTL_PROGRAM
                          + " get --port " + address + " --station " + std::to_string(station)
                          + " F07 F53 2>&1");
    };
    const ProgramResult ours = get(7);
    EXPECT_EQ(ours.exitCode, 0) << ours.output;
    EXPECT_EQ(ours.output, "F07=45.50\nF53=1.2\n");
    // Another unit id draws pymodbus's 0B: a silent station, told as one.
    const ProgramResult other = get(8);
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.output.find("站号 8 无应答"), std::string::npos) << other.output;
}

} // namespace
