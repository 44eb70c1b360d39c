/*
 * Runs qx725ctl against simulated drives and checks its exit codes, its printed text, the files it
 * leaves and the drives' registers. The line tests first make a backup as the baseline, then
 * change registers behind the program's back or cut the connection, and look at what the next
 * command makes of it. m_line serves both sides: SetRegister creates the difference, and Requests
 * shows whether anything reached the line. Exit code 0 stands for done, 1 for a difference or a
 * failure on the line, 2 for a command that is refused.
 */
#include "cli/SimCtlFixture.h"

#include "comm/protocol/RegisterMap.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "support/JournalWrites.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

using ::testing::EndsWith;

// qx725ctl line, get and set against a simulated line: the exit codes and what they print.

namespace {

constexpr int kF07 = 7;
constexpr int kF08 = 8;

class LineCommandTest : public SimCtlFixture
{
protected:
    // The model counts from zero, so the printed name is one ahead: 0 shows as QX7-M01 and 4 as
    // QX7-M05.
    static SimDriveConfig Model(int station, int model)
    {
        SimDriveConfig drive = Drive(station);
        drive.model = model;
        return drive;
    }
};

TEST_F(LineCommandTest, BackupVerifyAndRestoreWithTheirExitCodes)
{
    StartLine({Model(2, 0), Model(5, 4)});
    const std::string folder = File("line");
    const CtlResult backup = Ctl("line backup -o '" + folder + "' --stations 1-6");
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_NE(backup.out.find("002   QX7-M01"), std::string::npos) << backup.out;
    EXPECT_NE(backup.out.find("005   QX7-M05"), std::string::npos) << backup.out;
    EXPECT_NE(backup.err.find("searched 6 stations"), std::string::npos) << backup.err;
    // The newline put in front lets 完成 match even as the very first line; the newlines around it
    // keep it from matching inside a longer line.
    EXPECT_NE(("\n" + backup.err).find("\n完成\n"), std::string::npos) << backup.err;

    const CtlResult same = Ctl("line verify '" + folder + "' --stations 1-6");
    EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
    EXPECT_NE(same.out.find("相同"), std::string::npos);

    // F07 is held in hundredths, so 3000 is the 30.00 expected below. It is the one change since
    // the backup, hence the count of 1.
    m_line->SetRegister(5, RegisterOf(kF07), 3000);
    const std::string csv = File("verify.csv");
    const CtlResult differs
        = Ctl("line verify '" + folder + "' --stations 1-6 --csv '" + csv + "'");
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.out.find("1 个参数不同"), std::string::npos) << differs.out;
    EXPECT_NE(differs.out.find("F07   变频器=30.00"), std::string::npos) << differs.out;
    EXPECT_NE(Read(csv).find("005,1 个参数不同,QX7-M05,QX7-M05,F07,30.00,"), std::string::npos)
        << Read(csv);

    const CtlResult restore = Ctl("line restore '" + folder + "' --stations 5");
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_NE(m_line->Register(5, RegisterOf(kF07)), 3000);
    EXPECT_EQ(Ctl("line verify '" + folder + "' --stations 1-6").exitCode, 0);

    // A folder that does not exist, a missing argument, an option restore does not take and an
    // unknown subcommand give 2, which keeps them apart from the 1 that verify gives for
    // differences.
    for (const std::string &bad :
         {std::string("line verify '") + File("nothing") + "'", std::string("line verify"),
          std::string("line backup"), std::string("line restore '") + folder + "' --thorough",
          std::string("line frobnicate '") + folder + "'"})
        EXPECT_EQ(Ctl(bad).exitCode, 2) << bad;
}

TEST_F(LineCommandTest, GetPrintsTheGridTextsAndSetChecksBeforeSending)
{
    StartLine({Model(3, 0)});
    m_line->SetRegister(3, RegisterOf(kF07), 5000);
    const CtlResult get = Ctl("get --station 3 F07 c05 F00");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_TRUE(get.out.starts_with("F07=50.00\nC05=")) << get.out;
    EXPECT_NE(get.out.find("\nF00=000\n"), std::string::npos) << get.out;

    const CtlResult set = Ctl("set --station 3 F07=45.50");
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(m_line->Register(3, RegisterOf(kF07)), 4550);

    // The log is emptied so that the set above does not count. In the first case F07=45.50 is
    // valid and F08=9999 is not, so every pair must be checked before one is sent. The register
    // already holds 4550, so the empty log, not the register, shows that F07 was held back.
    m_line->ClearRequests();
    for (const char *refused :
         {"set --station 3 F07=45.50 F08=9999", "set --station 3 F52=1", "set --station 3 F00=1",
          "set --station 3 F07=abc", "set --station 3 X99=1", "set F07=1", "get --station 3 Q12"}) {
        const CtlResult result = Ctl(refused);
        EXPECT_EQ(result.exitCode, 2) << refused;
    }
    EXPECT_TRUE(m_line->Requests().empty()) << "nothing sent for a refused value";
    EXPECT_EQ(m_line->Register(3, RegisterOf(kF07)), 4550);

    m_line->SetFaults(3, {{FaultKind::Silent}});
    EXPECT_EQ(Ctl("set --station 3 F07=40.00").exitCode, 1);
    EXPECT_EQ(Ctl("get --station 3 F07").exitCode, 1);
}

} // namespace

namespace {

// Each differing parameter's line says who last wrote it from here, from the journal of the
// test program's own data folder, which the command inherits; the port as --port gave it.
TEST_F(LineCommandTest, VerifyNamesTheLastWriteOfEachDifferingParameter)
{
    StartLine({Model(3, 0)});
    const std::string folder = File("line");
    ASSERT_EQ(Ctl("line backup -q -o '" + folder + "' --stations 3").exitCode, 0);
    m_line->SetRegister(3, RegisterOf(kF07), 3000);
    // F08 moves relative to its present value, so it differs from the backup whatever the
    // simulator starts with. Only F07 gets a journal row, which leaves F08 as the parameter
    // without a known writer.
    m_line->SetRegister(3, RegisterOf(kF08), m_line->Register(3, RegisterOf(kF08)) + 100);
    const JournalRow row = WriteRow(m_line->SlavePath(), 3, "F07", JournalTimeNow(), "张三");
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");

    const CtlResult verify = Ctl("line verify -q '" + folder + "' --stations 3");
    EXPECT_EQ(verify.exitCode, 1) << verify.err;
    std::istringstream lines(verify.out);
    std::map<std::string, std::string> notes;
    for (std::string line; std::getline(lines, line);) {
        // A parameter line begins with two spaces and the code, so substr(2, 3) takes F07 out of "
        // F07   变频器=30.00". The note is the rest of the line from 文件= on; without that text find
        // gives npos and substr throws, which fails the test.
        if (line.starts_with("  F0"))
            notes[line.substr(2, 3)] = line.substr(line.find("文件="));
    }
    EXPECT_THAT(notes.at("F07"),
                EndsWith("  最近写入: " + ChangeNotes::LocalTime(row.time) + " 张三 (qx725ctl)"))
        << verify.out;
    EXPECT_THAT(notes.at("F08"), EndsWith("  无本程序的写入记录")) << verify.out;
}

TEST_F(LineCommandTest, VerifyWritesAReportAPersonCanFile)
{
    StartLine({Model(2, 0)});
    const std::string folder = File("line");
    ASSERT_EQ(Ctl("line backup -q -o '" + folder + "' --stations 1-3").exitCode, 0);
    m_line->SetRegister(2, RegisterOf(kF07), 3000);
    const std::string pdf = File("report.pdf");
    const CtlResult verify
        = Ctl("line verify -q '" + folder + "' --stations 1-3 --report '" + pdf + "'");
    EXPECT_EQ(verify.exitCode, 1) << verify.err;
    const std::string bytes = Read(pdf);
    EXPECT_TRUE(bytes.starts_with("%PDF-")) << bytes.substr(0, 16);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

} // namespace

#include "comm/Ser2netServer.h"

#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Debian's ser2net in front of the simulator, stopped by its process id while a line command
// (or the search of scan --all) is under way: the command says it did not finish, names the
// server, exits 1, and the folder a backup would replace stays as it was.
TEST_F(LineCommandTest, ALineWhoseServerIsKilledMidWayIsNotDone)
{
    ASSERT_TRUE(Ser2netServer::Installed()) << "ser2net is missing: run scripts/install-deps";
    StartLine({Model(2, 0), Model(5, 4)});
    const std::string folder = File("line");
    ASSERT_EQ(Ctl("line backup -q -o '" + folder + "' --stations 1-6").exitCode, 0);
    const std::string manifest = Read(folder + "/line.json");
    // Verify reads both drives (a dozen requests each) and then searches the rest; backup
    // searches first.
    const struct
    {
        std::string arguments;
        // How many requests the simulator must have seen before the server is stopped. Two drives
        // at about a dozen each make 24 for verify, so 34 falls some ten requests into its search;
        // 4 is early in a search of 40 stations.
        std::size_t requests;
    } cases[] = {{"line verify -q '" + folder + "' --stations 1-40", 34},
                 {"line backup -q -o '" + folder + "' --stations 1-40", 4},
                 {"scan --all -q --stations 1-40", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        Ser2netServer server(m_folder, m_line->SlavePath());
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        m_port = server.RawAddress();
        m_line->ClearRequests();
        // A second thread watches because Ctl blocks until the command ends. After 30 s it stops
        // the server anyway, so a command that sends too little cannot hang it. It must be joined
        // before the locals it refers to go; an ASSERT before join() could return early and
        // destroy a joinable thread, which ends the program.
        std::thread kill([&] {
            const auto end = std::chrono::steady_clock::now() + 30s;
            while (m_line->Requests().size() < c.requests && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
            server.Stop();
        });
        const CtlResult result = Ctl(c.arguments);
        kill.join();
        EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
        EXPECT_NE(result.err.find("未完成: 与串口服务器的连接已中断: " + m_port), std::string::npos)
            << result.err;
        EXPECT_EQ(("\n" + result.err).find("\n完成\n"), std::string::npos) << result.err;
        EXPECT_EQ(Read(folder + "/line.json"), manifest);
    }
}

} // namespace

namespace {

namespace fs = std::filesystem;

// -o with a trailing slash names the folder itself; a symbolic link to a folder stays a link
// and its folder gets the backup; a link to nowhere or to a file is refused before the port.
TEST_F(LineCommandTest, BackupFolderNamesWithASlashOrThroughALink)
{
    StartLine({Model(2, 0)});
    const std::string real = File("real");
    ASSERT_EQ(Ctl("line backup -q -o '" + real + "/' --stations 1-3").exitCode, 0);
    ASSERT_TRUE(fs::exists(real + "/S002.qx7"));
    fs::create_symlink(real, File("link"));
    fs::create_symlink(File("nowhere"), File("dangling"));
    fs::create_symlink(File("stderr.txt"), File("to-file"));
    const struct
    {
        const char *target;
        int exitCode;
    } cases[] = {{"real/", 0}, {"link", 0}, {"link/", 0}, {"dangling", 2}, {"to-file", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        // Removed before each round, so that finding the file in the real folder afterwards proves
        // that this round wrote it, and that a link was followed rather than replaced.
        fs::remove(real + "/S002.qx7");
        m_line->ClearRequests();
        const CtlResult result = Ctl("line backup -q -o '" + File(c.target) + "' --stations 1-3");
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_EQ(fs::exists(real + "/S002.qx7"), c.exitCode == 0);
        if (c.exitCode != 0) {
            EXPECT_NE(result.err.find(File(c.target)), std::string::npos) << result.err;
            EXPECT_TRUE(m_line->Requests().empty()) << "refused before the port is opened";
        }
        EXPECT_TRUE(fs::is_symlink(File("link")));
        EXPECT_TRUE(fs::is_symlink(File("dangling")));
    }
    std::size_t entries = 0;
    // A name starting with a dot counts 100, so a leftover temporary cannot make up for a missing
    // entry: four expected entries and one such file give 104, not 5.
    for (const auto &entry : fs::directory_iterator(m_folder))
        entries += entry.path().filename().string().starts_with(".") ? 100 : 1;
    EXPECT_EQ(entries, 5u) << "real, three links and stderr.txt: no temporary left";
}

} // namespace
