#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"

#include "RunProgram.h"
#include "support/PymodbusPeer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// qx725ctl read against an independent Modbus ASCII server (pymodbus over raw TCP) that
// refuses blocks above a limit with the standard exception 02: the file holds the server's
// values whatever the limit, in blocks or one by one.

namespace {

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
        const int port = PymodbusPeer::FreePort();
        PymodbusPeer peer(port, 1, limit, registers);
        ASSERT_TRUE(peer.Serving()) << PymodbusPeer::Script() << " did not come up:\n"
                                    << peer.ErrorOutput();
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
