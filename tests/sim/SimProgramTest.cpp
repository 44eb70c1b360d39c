/*
 * Runs the simulator program as a process of its own and talks to it from outside, over its
 * pseudo-terminal, a TCP port with ASCII frames or a Modbus TCP port. The program's first output
 * line names the path or address it serves, so each serving test reads that line before it
 * connects. Those tests end by stopping the program and expecting exit code 0, while bad arguments
 * must give exit code 2 and the usage text.
 */
#include "SimProgram.h"
#include "RunProgram.h"
#include "sim/PtyClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>

namespace {

TEST(SimProgramTest, ServesTheDrivesItWasGivenUntilTerminated)
{
    // The fault for station 4 is given before its drive, so arguments must be matched up only
    // after all of them are read.
    SimProgram program({"--drive", "3:model=5:freq=60", "--fault", "4:silent", "--drive", "4"});
    const std::string path = program.FirstLine();
    ASSERT_FALSE(path.empty());
    PtyClient client(path);
    ASSERT_TRUE(client.IsOpen()) << path;
    EXPECT_EQ(ReadValue(client.Transact(Frame({3, 3, 0, 0, 0, 1}))), 5) << "model";
    // Register 8 holds F07 in hundredths of a hertz: 60 Hz reads as 6000.
    EXPECT_EQ(ReadValue(client.Transact(Frame({3, 3, 0, 8, 0, 1}))), 6000) << "F07 at 60 Hz";
    EXPECT_EQ(client.Transact(Frame({4, 8, 0, 0, 0xA5, 0x37})), "") << "silent station";
    EXPECT_EQ(program.Stop(), 0);
}

// One request over a TCP connection to the simulator, in plain socket calls: the reply up to its
// LF (or its first `length` bytes), or what came before the line fell quiet.
std::string TcpTransact(int port, const std::string &request, std::size_t length = 0)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    // A failed connection or a short write leaves the reply empty, so the caller's comparison
    // fails instead of the helper.
    if (::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::write(s, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        pollfd ready{s, POLLIN, 0};
        char ch = 0;
        // One byte at a time, so the loop stops exactly at the end of the reply. Each byte gets
        // its own second to arrive.
        while (::poll(&ready, 1, 1000) > 0 && ::read(s, &ch, 1) == 1) {
            reply += ch;
            // Binary replies need the length, since a byte of value 0x0A may occur anywhere in
            // them.
            if (length == 0 ? ch == '\n' : reply.size() == length)
                break;
        }
    }
    ::close(s);
    return reply;
}

TEST(SimProgramTest, ServesItsLineOnALoopbackPortWithTcp)
{
    SimProgram program({"--tcp", "0", "--drive", "3:model=5"});
    const std::string address = program.FirstLine();
    const std::string prefix = "tcp://127.0.0.1:";
    // Has to stop the test, because std::stoi throws on text without a number.
    ASSERT_EQ(address.substr(0, prefix.size()), prefix) << address;
    const int port = std::stoi(address.substr(prefix.size()));
    EXPECT_EQ(ReadValue(TcpTransact(port, Frame({3, 3, 0, 0, 0, 1}))), 5) << "model";
    // A client that went is followed by the next, as on a serial server.
    EXPECT_EQ(ReadValue(TcpTransact(port, Frame({3, 3, 0, 8, 0, 1}))), 5000) << "F07 at 50 Hz";
    EXPECT_EQ(program.Stop(), 0);
}

TEST(SimProgramTest, ServesItsDrivesAsAModbusTcpGateway)
{
    SimProgram program({"--modbus-tcp", "127.0.0.1:0", "--drive", "3:model=5"});
    const std::string address = program.FirstLine();
    const std::string prefix = "modbus-tcp://127.0.0.1:";
    ASSERT_EQ(address.substr(0, prefix.size()), prefix) << address;
    const int port = std::stoi(address.substr(prefix.size()));
    // Transaction 0x1234, unit 3, read one register at 0: the model; then unit 4, absent.
    const std::string model
        = TcpTransact(port, std::string("\x12\x34\0\0\0\x06\x03\x03\0\0\0\x01", 12), 11);
    // The strings are built with a size because they contain zero bytes. The length field counts
    // what follows it: 5 for unit, function, byte count and one register, which makes 11 bytes
    // with the six before.
    EXPECT_EQ(model, std::string("\x12\x34\0\0\0\x05\x03\x03\x02\0\x05", 11));
    const std::string absent
        = TcpTransact(port, std::string("\0\x02\0\0\0\x06\x04\x03\0\0\0\x01", 12), 9);
    // Unit, function 0x83 and the code make a length of 3, so 9 bytes in all, and the connection
    // ends there without waiting out the time-out.
    EXPECT_EQ(absent, std::string("\0\x02\0\0\0\x03\x04\x83\x0B", 9)) << "0B: no answer";
    EXPECT_EQ(program.Stop(), 0);
}

TEST(SimProgramTest, RefusesBadArguments)
{
    // Each entry breaks one rule and is otherwise well formed, so that rule alone must cause the
    // refusal. Limits are tried just outside their range, such as a block of 0 or 18 registers,
    // and option values both where missing and where not wanted.
    const char *cases[] = {
        "--drive 0",
        "--drive 255",
        "--drive 1:model=11",
        "--drive 1:freq=55",
        "--drive 1:max-block=0",
        "--drive 1:max-block=18",
        "--drive 1 --fault 1:no-block=2",
        "--drive 1 --drive 1",
        "--drive 1 --fault 2:silent",
        "--drive 1 --fault 1:sulky",
        "--drive 1 --fault 1:silent-after",
        "--drive 1 --fault 1:silent=3",
        "--drive 1 --latency",
        "--drive 1 --bogus",
        "--drive 1 --tcp 65536",
        "--drive 1 --tcp",
        "--drive 1 --tcp 0 --link /dev/ttyS0",
        "--drive 1 --modbus-tcp 127.0.0.1",
        "--drive 1 --modbus-tcp :502",
        "--drive 1 --modbus-tcp 127.0.0.1:0 --tcp 0",
    };
    for (const char *args : cases) {
        // The usage text may go to either stream, so both are captured; standard input is empty so
        // the program cannot wait for a terminal.
        const ProgramResult result
            = RunProgram(std::string(QX_SIM_PROGRAM) + " " + args + " 2>&1 </dev/null");
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_NE(result.output.find("usage: qx725-sim"), std::string::npos) << args;
    }
}

} // namespace
