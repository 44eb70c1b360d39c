#include "comm/job/BlockWriter.h"
#include "comm/job/ParameterReader.h"
#include "comm/job/WriteValueCheck.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "params/ParamCatalogue.h"

#include "support/PymodbusPeer.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <map>

// A whole-drive write in blocks against an independent Modbus ASCII server (pymodbus over raw
// TCP) that refuses reads and writes of more than 17, 4 or 1 registers with exception 02:
// every register holds its new value right after, within about 16, 40 and 110 write requests,
// and the drive limited to 4 is read back in blocks of at most 4.

namespace {

constexpr int kStation = 1;

struct PeerCase
{
    int limit;
    int writeRequests; // at most
};

TEST(BlockWritePeerTest, EveryRegisterHoldsItsValueForAnyBlockLimit)
{
    // The identity where it stands, every other register a value its parameter can hold; the
    // write gives each written parameter another.
    std::vector<std::string> registers;
    std::map<int, std::uint16_t> values;
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        const int span = MaxRaw(id) - MinRaw(id) + 1;
        const int held = id == 53 ? 12 : MinRaw(id);
        char text[32];
        std::snprintf(text, sizeof text, "%04X=%d", RegisterOf(id), held);
        registers.push_back(text);
        if (IsWrittenParameter(id) && span > 1)
            values[id] = static_cast<std::uint16_t>(MinRaw(id) + 1 + (row * 7) % (span - 1));
    }
    for (const PeerCase c : {PeerCase{17, 16}, PeerCase{4, 40}, PeerCase{1, 110}}) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        const int port = PymodbusPeer::FreePort();
        PymodbusPeer peer(port, kStation, c.limit, registers);
        ASSERT_TRUE(peer.Serving()) << PymodbusPeer::Script() << " did not come up:\n"
                                    << peer.ErrorOutput();
        AppState state;
        ScriptedPrompts prompts;
        CDriveProtocol protocol(prompts);
        ASSERT_EQ(protocol.Open("tcp://127.0.0.1:" + std::to_string(port), 2048, 2048), 0);
        CBlockWriter writer(protocol, true);
        for (const WriteResult &result : writer.Write(kStation, values))
            EXPECT_EQ(result.outcome, WriteStatus::Confirmed)
                << CodeText(result.id) << " " << result.reason;
        EXPECT_LE(writer.WriteRequests(), c.writeRequests);
        EXPECT_EQ(protocol.WriteBlockLimit(kStation), c.limit);
        EXPECT_EQ(protocol.BlockLimit(kStation), c.limit);

        // What the server holds now, read one register at a time by a fresh connection.
        protocol.Close();
        ASSERT_EQ(protocol.Open("tcp://127.0.0.1:" + std::to_string(port), 2048, 2048), 0);
        std::vector<int> ids;
        ids.reserve(values.size());
        for (const auto &[id, value] : values)
            ids.push_back(id);
        std::map<int, std::uint16_t> held;
        CParameterReader reader(protocol, false);
        ASSERT_EQ(
            reader.Read(kStation, ids, [&](int id, std::uint16_t value) { held[id] = value; }),
            ReplyOk);
        EXPECT_EQ(held, values);
    }
}

} // namespace
