#pragma once

#include "support/LoopbackListener.h"
#include "support/PipedProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// An independent Modbus ASCII server (pymodbus over raw TCP, tests/data/pymodbus_peer.py)
// serving one station's holding registers and refusing reads and writes of more than a limit
// of registers with the standard exception 02. Its process is stopped by its id; its log of
// every refused block and closed connection is not the test's, but it is shown when the server
// does not come up: a missing Python module fails the test with the interpreter's own message
// (scripts/install-deps installs every module the server imports; a skip here would hide a
// machine set up short).
class PymodbusPeer : public PipedProgram
{
public:
    // `registers`: "RRRR=VALUE", the register in hex, the value in decimal.
    PymodbusPeer(int port, int station, int limit, const std::vector<std::string> &registers)
        : PipedProgram(Arguments(port, station, limit, registers), true)
    {}

    // A port of the loopback interface that nobody listens on.
    static int FreePort()
    {
        int port = 0;
        const int s = ListenOnLoopback(1, &port);
        EXPECT_GE(s, 0) << std::strerror(errno);
        if (s >= 0)
            ::close(s);
        return port;
    }

    // True once it says it serves; it listens a moment later.
    bool Serving()
    {
        const std::string line = FirstLine(20000);
        ::usleep(500 * 1000);
        return line == "serving";
    }

    static std::string Script() { return std::string(QX_TEST_DATA_DIR) + "/pymodbus_peer.py"; }

private:
    static std::vector<std::string> Arguments(int port, int station, int limit,
                                              const std::vector<std::string> &registers)
    {
        std::vector<std::string> args{"/usr/bin/python3", Script(), std::to_string(port),
                                      std::to_string(station), std::to_string(limit)};
        args.insert(args.end(), registers.begin(), registers.end());
        return args;
    }
};
