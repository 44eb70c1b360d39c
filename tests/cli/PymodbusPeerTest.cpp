#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"

#include "RunProgram.h"
#include "support/PipedProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// qx725ctl read against an independent Modbus ASCII server (pymodbus over raw TCP) that
// refuses blocks above a limit with the standard exception 02: the file holds the server's
// values whatever the limit, in blocks or one by one.

namespace {

const std::string kPython = "/usr/bin/python3";
const std::string kPeer = std::string(QX_TEST_DATA_DIR) + "/pymodbus_peer.py";

int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), size), 0) << std::strerror(errno);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size), 0)
        << std::strerror(errno);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The server's process, stopped by its id; its log of every refused block and closed
// connection is not the test's, but it is shown when the server does not come up: a missing
// Python module fails the test with the interpreter's own message (scripts/install-deps
// installs every module the server imports; a skip here would hide a machine set up short).
class Peer : public PipedProgram
{
public:
    Peer(int port, int limit, const std::vector<std::string> &registers)
        : PipedProgram(Arguments(port, limit, registers), true)
    {}

    // True once it says it serves; it listens a moment later.
    bool Serving()
    {
        const std::string line = FirstLine(20000);
        ::usleep(500 * 1000);
        return line == "serving";
    }

private:
    static std::vector<std::string> Arguments(int port, int limit,
                                              const std::vector<std::string> &registers)
    {
        std::vector<std::string> args{kPython, kPeer, std::to_string(port), "1",
                                      std::to_string(limit)};
        args.insert(args.end(), registers.begin(), registers.end());
        return args;
    }
};

TEST(PymodbusPeerTest, ValuesAreTheServersForAnyBlockLimit)
{
    // Model 0 and version 1.2 where the identity stands; every other register a value of its
    // own that its parameter can hold.
    std::vector<std::string> registers;
    std::vector<int> expected(kParamRows);
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        const int span = MaxRaw(id) - MinRaw(id) + 1;
        expected[row] = id == 0    ? 0
                        : id == 53 ? 12
                        : span > 1 ? MinRaw(id) + (1000 + row) % span
                                   : 1000 + row;
        char text[32];
        std::snprintf(text, sizeof text, "%04X=%d", RegisterOf(id), expected[row]);
        registers.push_back(text);
    }
    const TempFolder temp("qx725-peer");
    const std::string &folder = temp.Path();
    for (const int limit : {17, 4, 1}) {
        const int port = FreePort();
        Peer peer(port, limit, registers);
        ASSERT_TRUE(peer.Serving()) << kPeer << " did not come up:\n" << peer.ErrorOutput();
        for (const std::string mode : {"", "--one-by-one"}) {
            SCOPED_TRACE("limit " + std::to_string(limit) + " " + mode);
            const std::string file = folder + "/peer.qx7";
            std::string command
                = "QX725_CONFIG_DIR='" + folder + "' " + QX_CTL_PROGRAM + " read -q ";
            command += mode;
            command += " --port tcp://127.0.0.1:" + std::to_string(port) + " -o '";
            command += file;
            command += "' 2>&1";
            const ProgramResult read = RunProgram(command);
            ASSERT_EQ(read.exitCode, 0) << read.output;
            AppState app;
            CKestrinDoc doc(app);
            ASSERT_TRUE(doc.OnOpenDocument(file).Ok());
            for (int row = 0; row < kParamRows; ++row)
                EXPECT_EQ(doc.Values[row], expected[row]) << CodeText(IdOfIndex(row));
            std::filesystem::remove(file);
        }
    }
}

} // namespace
