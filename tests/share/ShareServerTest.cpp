/*
 * Puts a ShareServer in front of a SimulatedLine and talks to it over loopback sockets, comparing
 * replies byte for byte with what the simulator's registers hold. The fixture opens the protocol
 * on the simulator's pseudo-terminal in a job of the LineOwner, and the OwnerGate made from that
 * owner and protocol is what the server is built on. A test calls Serve before it connects a
 * client, because the port is known only then. Besides the replies, tests look at the simulator's
 * request log, the journal and the arrival count to see what a request did on its way.
 */
#include "share/ShareServer.h"
#include "comm/job/LineOwner.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "journal/Journal.h"
#include "journal/JournalFilter.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "share/OwnerGate.h"
#include "share/ShareEvents.h"
#include "sim/SimulatedLine.h"
#include "support/ScriptedPrompts.h"

#include "share/MbapTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <random>

// The server in front of a simulated line, its clients real sockets of this process.

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Holds its state under one mutex, so a test can poll Came() while the server reports clients from
// elsewhere.
class CountingEvents : public ShareEvents
{
public:
    void ClientCame(const std::string &, int) override { Note(true); }
    // Note locks the same non-recursive mutex, so it has to return before this method takes the
    // lock for the reason text. Calling it with the lock held would deadlock.
    void ClientLeft(const std::string &client, const std::string &why, int) override
    {
        Note(false);
        const std::lock_guard lock(m_mutex);
        reasons.push_back(client + " " + why);
    }
    // Arrivals in total, not clients now connected: a departure adds 0, so the count never falls.
    int Came() const
    {
        const std::lock_guard lock(m_mutex);
        return m_came;
    }
    std::vector<std::string> reasons;

private:
    void Note(bool came)
    {
        const std::lock_guard lock(m_mutex);
        m_came += came ? 1 : 0;
    }
    mutable std::mutex m_mutex;
    int m_came = 0;
};

// Starts a new line, owner and protocol for each test. The server is left to the test, since its
// rules and limits are fixed when it is built.
class ShareServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SimLineConfig config;
        // Drives exist at 1 and 2 only. Serve also lists 9, a served station without a drive,
        // while 3 is neither served nor present.
        for (const int station : {1, 2}) {
            SimDriveConfig drive;
            drive.station = station;
            config.drives.push_back(drive);
        }
        m_line = std::make_unique<SimulatedLine>(config);
        std::string error;
        ASSERT_TRUE(m_line->Start(&error)) << error;
        // Starts at a value that is no success, so a job that never ran fails the check below. The
        // line settings are tried only after a successful open, so the code of the first step that
        // failed is the one reported.
        int opened = -1;
        m_owner.Run([&] {
            opened = m_protocol.Open(m_line->SlavePath(), 2048, 2048);
            if (opened == 0)
                opened = m_protocol.SetState(38400, 8, 0, 0);
        });
        ASSERT_EQ(opened, 0);
    }
    void TearDown() override
    {
        // The server goes first, so no client request can reach the protocol once it is closed.
        // The close itself runs as an owner's job, like the open.
        m_server.reset();
        m_owner.Run([&] { m_protocol.Close(); });
    }

    void Serve(bool allowWrite, ShareLimits limits = {},
               const std::vector<int> &stations = {1, 2, 9})
    {
        // Ends a server left from an earlier call, with its clients, before the next one takes
        // over the same gate.
        m_server.reset();
        ServeRules rules;
        rules.allowWrite = allowWrite;
        rules.ServeOnly(stations);
        m_server = std::make_unique<ShareServer>(m_gate, rules, limits, &m_events);
        std::string error;
        // Port 0 lets the system pick a free port, which tests then get from Port().
        ASSERT_TRUE(m_server->Start("127.0.0.1", 0, error)) << error;
    }

    // The bare request without unit or transaction header, which the client adds: Read(0x0028, 5)
    // gives 03 00 28 00 05.
    static Bytes Read(std::uint16_t start, std::uint16_t count)
    {
        return {0x03, Hi(start), Lo(start), Hi(count), Lo(count)};
    }
    // A drive confirms a single write by repeating it, so tests use the same bytes as request and
    // as expected reply.
    static Bytes WriteOne(std::uint16_t reg, std::uint16_t value)
    {
        return {0x06, Hi(reg), Lo(reg), Hi(value), Lo(value)};
    }
    // Function, start, count, byte count, then the values with the high byte first: one value of
    // 100 ends in 00 01 02 00 64. The byte count is a single byte, so it is right for up to 127
    // values.
    static Bytes WriteMany(std::uint16_t start, const std::vector<std::uint16_t> &values)
    {
        const auto count = static_cast<std::uint16_t>(values.size());
        Bytes pdu{0x10,      Hi(start), Lo(start),
                  Hi(count), Lo(count), static_cast<std::uint8_t>(2 * count)};
        for (const std::uint16_t value : values) {
            pdu.push_back(Hi(value));
            pdu.push_back(Lo(value));
        }
        return pdu;
    }
    // The reply a read gives when the drive holds what the simulator says.
    Bytes ReadReply(int station, std::uint16_t start, std::uint16_t count) const
    {
        // Taken from the simulator at the moment of the call, so an expected reply built before a
        // write would be out of date after it. Five registers give a byte count of 10 and 12 bytes
        // in all.
        Bytes pdu{0x03, static_cast<std::uint8_t>(2 * count)};
        for (std::uint16_t n = 0; n < count; ++n) {
            const std::uint16_t value
                = m_line->Register(station, static_cast<std::uint16_t>(start + n));
            pdu.push_back(Hi(value));
            pdu.push_back(Lo(value));
        }
        return pdu;
    }
    static std::uint8_t Hi(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
    static std::uint8_t Lo(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }

    // Empty also when the journal does not open, so callers check the number of rows before they
    // trust a loop over them.
    static std::vector<JournalRow> JournalRows()
    {
        CJournal journal;
        std::vector<JournalRow> rows;
        if (journal.Open(JournalPath()))
            journal.Query(JournalFilter{}, rows);
        return rows;
    }

    std::unique_ptr<SimulatedLine> m_line;
    ScriptedPrompts m_prompts;
    CDriveProtocol m_protocol{m_prompts};
    CountingEvents m_events;
    // Declared before the owner and the gate, it would outlive both as a plain member; TearDown
    // empties it while they still exist.
    std::unique_ptr<ShareServer> m_server;
    // Last but the server: its thread ends before the protocol its jobs use.
    LineOwner m_owner;
    // Built from the owner and the protocol, so it has to stay declared after both.
    OwnerGate m_gate{m_owner, m_protocol};
};

TEST_F(ShareServerTest, AnswersAsTheDrivesAndTheRulesSay)
{
    const std::uint16_t f07 = RegisterOf(7);
    struct Case
    {
        const char *what;
        bool allowWrite;
        std::uint8_t unit;
        Bytes request;
        Bytes reply;
    };
    // An error reply is the function with 0x80 added and one code byte. Codes 0x52 and 0x54 are
    // the drive's own, passed on to the client, while a refused write or function gets 0x01. The
    // read of 30 registers exceeds the 17 a drive's reply holds, so it takes at least two reads on
    // the line but must come back as one reply.
    const std::vector<Case> cases{
        {"a read", false, 1, Read(0x0028, 5), ReadReply(1, 0x0028, 5)},
        {"a read longer than a drive's reply", false, 2, Read(0, 30), ReadReply(2, 0, 30)},
        {"a loopback", false, 2, {0x08, 0, 0, 0x12, 0x34}, {0x08, 0, 0, 0x12, 0x34}},
        {"a loopback the drives do not know", false, 2, {0x08, 0, 1, 0x12, 0x34}, {0x88, 0x01}},
        {"a function not forwarded", false, 1, {0x04, 0, 0, 0, 1}, {0x84, 0x01}},
        {"a write while writes are refused", false, 1, WriteOne(f07, 100), {0x86, 0x01}},
        {"a block write while writes are refused", false, 1, WriteMany(f07, {100}), {0x90, 0x01}},
        {"a read of no register", false, 1, Read(0, 0), {0x83, 0x03}},
        {"a unit not served", false, 3, Read(0, 1), {0x83, 0x0B}},
        {"a register the drive does not have", false, 1, Read(0x0400, 1), {0x83, 0x52}},
        {"a value the drive refuses", true, 1, WriteOne(f07, 0xFFFF), {0x86, 0x54}},
        {"a block mixing a parameter and a command",
         true,
         1,
         WriteMany(0x00DF, {0, 0}),
         {0x90, 0x02}},
    };
    // One server for each setting, as the write rule is handed over at construction. A case runs
    // only in the round that matches its allowWrite.
    for (const bool allowWrite : {false, true}) {
        Serve(allowWrite);
        MbapTestClient client(m_server->Port());
        ASSERT_TRUE(client.Connected());
        for (const Case &test : cases) {
            if (test.allowWrite != allowWrite)
                continue;
            SCOPED_TRACE(test.what);
            EXPECT_EQ(client.Ask(test.unit, test.request), test.reply);
        }
    }
}

TEST_F(ShareServerTest, AllowedWritesAreOnRecordForTheClient)
{
    Serve(true);
    MbapTestClient client(m_server->Port());
    ASSERT_TRUE(client.Connected());
    const std::uint16_t f07 = RegisterOf(7);
    const std::uint16_t f08 = RegisterOf(8);
    // Picks a value the drive does not hold yet, so the register check below cannot pass without a
    // write.
    const std::uint16_t value = m_line->Register(1, f07) == 4000 ? 4500 : 4000;
    EXPECT_EQ(client.Ask(1, WriteOne(f07, value)), WriteOne(f07, value));
    EXPECT_EQ(m_line->Register(1, f07), value);
    // F07 moves once more, to 4400 or 3900, and F08 follows in the next register.
    const Bytes block = WriteMany(f07, {static_cast<std::uint16_t>(value - 100), 200});
    // A block write is confirmed by function, start and count alone, the first five bytes of the
    // request.
    EXPECT_EQ(client.Ask(1, block), Bytes(block.begin(), block.begin() + 5));
    EXPECT_EQ(m_line->Register(1, f08), 200);
    // A command register is no parameter: it goes to the drive as the client sent it.
    EXPECT_EQ(client.Ask(1, WriteOne(DriveRegister::FrequencyCommand, 2500)),
              WriteOne(DriveRegister::FrequencyCommand, 2500));
    EXPECT_EQ(m_line->Register(1, DriveRegister::FrequencyCommand), 2500);

    // One row for the single write and two for the block, one for each parameter. The frequency
    // command leaves none, and the count also relies on a journal that was empty before the test.
    const std::vector<JournalRow> rows = JournalRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const JournalRow &row : rows) {
        EXPECT_EQ(row.program, "qx725ctl serve");
        // A prefix check, because the client's port differs from run to run.
        EXPECT_EQ(row.user.rfind("127.0.0.1:", 0), 0u) << row.user;
        EXPECT_EQ(row.station, 1);
        EXPECT_EQ(row.outcome, "confirmed");
    }
    std::vector<std::string> codes;
    codes.reserve(rows.size());
    for (const JournalRow &row : rows)
        codes.push_back(row.code);
    // Sorted, so the check does not depend on the order in which the query returns rows.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"F07", "F07", "F08"}));
}

TEST_F(ShareServerTest, SilentStationAndLostLine)
{
    Serve(false);
    MbapTestClient client(m_server->Port());
    ASSERT_TRUE(client.Connected());
    const auto start = std::chrono::steady_clock::now();
    // 0x0B means the station gave no answer while the line works; the read of station 1 below
    // shows that the silence did no lasting harm.
    EXPECT_EQ(client.Ask(9, Read(0, 1)), (Bytes{0x83, 0x0B}));
    // Three transactions of the line's 400 ms time-out, and some room.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_EQ(client.Ask(1, Read(0, 1)), ReadReply(1, 0, 1));
    // With the line itself gone the code is 0x0A, for a read and a loopback alike and for either
    // station.
    m_line->Stop();
    EXPECT_EQ(client.Ask(1, Read(0, 1)), (Bytes{0x83, 0x0A}));
    EXPECT_EQ(client.Ask(2, {0x08, 0, 0, 0xA5, 0x37}), (Bytes{0x88, 0x0A}));
}

TEST_F(ShareServerTest, ClientsTakeTurnsWithTheOwnersJobs)
{
    ShareLimits limits;
    // Just enough for the first client's four requests to be queued together, which gives the
    // others something to overtake.
    limits.queueLimit = 4;
    Serve(false, limits);
    MbapTestClient busy(m_server->Port());
    MbapTestClient other(m_server->Port());
    ASSERT_TRUE(busy.Connected() && other.Connected());
    // A socket can be connected before the server has taken it on, so wait until both clients have
    // been reported.
    while (m_events.Came() < 2)
        std::this_thread::sleep_for(1ms);
    m_line->ClearRequests();
    // Four requests at once from one client, then one from another and a job of the line's own.
    for (std::uint16_t tid = 1; tid <= 4; ++tid)
        ASSERT_TRUE(busy.Send(tid, 1, Read(tid, 1)));
    ASSERT_TRUE(other.Send(7, 2, Read(7, 1)));
    std::uint16_t owners = 0;
    m_owner.Post([&] { m_protocol.ReadRegister(2, DriveRegister::Version, &owners); });
    for (std::uint16_t tid = 1; tid <= 4; ++tid) {
        const std::optional<MbapFrame> reply = busy.Receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->transactionId, tid); // each with its own transaction id
        EXPECT_EQ(reply->pdu, ReadReply(1, tid, 1));
    }
    const std::optional<MbapFrame> reply = other.Receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->transactionId, 7);
    EXPECT_EQ(reply->pdu, ReadReply(2, 7, 1));
    // The line heard the second client and the owner's job before the first client's last.
    std::vector<std::uint16_t> order;
    // Station 2's registers are shifted by 100 to tell them apart: its register 7 becomes 107,
    // while the first client's reads stay 1 to 4.
    for (const SimRequest &request : m_line->Requests()) {
        if (request.function == 0x03)
            order.push_back(request.station == 2 ? static_cast<std::uint16_t>(100 + request.reg)
                                                 : request.reg);
    }
    // Gives 6, the size, for a request that never came, so a missing 107 or owner's read fails the
    // comparisons below.
    const auto position = [&](std::uint16_t what) {
        return std::find(order.begin(), order.end(), what) - order.begin();
    };
    // Four reads of the first client, one of the second and one of the owner.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_LT(position(107), position(4));
    EXPECT_LT(position(100 + DriveRegister::Version), position(4));
}

TEST_F(ShareServerTest, RequestsBeyondTheQueueWaitInTheStream)
{
    ShareLimits limits;
    limits.queueLimit = 2;
    Serve(false, limits);
    MbapTestClient client(m_server->Port());
    ASSERT_TRUE(client.Connected());
    // Sent at once, far more than the queue holds: none is lost, each answered in its turn.
    for (std::uint16_t tid = 1; tid <= 12; ++tid)
        ASSERT_TRUE(client.Send(tid, 1, Read(tid, 1)));
    // Receiving starts only after the last send, so the server cannot count on the client to pace
    // itself.
    for (std::uint16_t tid = 1; tid <= 12; ++tid) {
        const std::optional<MbapFrame> reply = client.Receive();
        ASSERT_TRUE(reply) << "request " << tid;
        EXPECT_EQ(reply->transactionId, tid);
        EXPECT_EQ(reply->pdu, ReadReply(1, tid, 1));
    }
}

TEST_F(ShareServerTest, GarbageClosesOnlyItsSender)
{
    Serve(false);
    MbapTestClient good(m_server->Port());
    ASSERT_TRUE(good.Connected());
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(725);
    // Kept open until the end of the test, so a close that is seen below came from the server.
    std::vector<std::unique_ptr<MbapTestClient>> rogues;
    for (int n = 0; n < 30; ++n) {
        rogues.push_back(std::make_unique<MbapTestClient>(m_server->Port()));
        // Sizes run from 64 to 267 bytes. In a third of them bytes 2 and 3, the protocol id, are
        // made valid and the length field starts with 0x7F, so it announces at least 32512 bytes
        // and only the length gives the frame away.
        Bytes noise(64 + n * 7);
        for (std::uint8_t &byte : noise)
            byte = static_cast<std::uint8_t>(random());
        // A header that announces more than any frame holds, for a third of them.
        if (n % 3 == 0)
            noise[2] = noise[3] = 0, noise[4] = 0x7F;
        rogues.back()->SendBytes(noise);
    }
    // The good client is polled while the rogues are being dealt with, so a server held up by any
    // of them would show here.
    for (int poll = 0; poll < 20; ++poll)
        ASSERT_EQ(good.Ask(1, Read(0x0028, 3)), ReadReply(1, 0x0028, 3)) << "poll " << poll;
    int closed = 0;
    for (const auto &rogue : rogues)
        closed += rogue->ClosedWithin(2s) ? 1 : 0;
    EXPECT_EQ(closed, 30);
    // Closed rogues must leave the server's count too, not just lose their sockets.
    EXPECT_EQ(m_server->Clients(), 1);
}

TEST_F(ShareServerTest, ClientsBeyondTheLimitAndIdleOnesAreClosed)
{
    ShareLimits limits;
    limits.maxClients = 2;
    limits.idle = 300ms;
    Serve(false, limits);
    MbapTestClient polling(m_server->Port());
    MbapTestClient idle(m_server->Port());
    MbapTestClient third(m_server->Port());
    // The third connects as well: the system completes the connection before the server can turn
    // it away.
    ASSERT_TRUE(polling.Connected() && idle.Connected() && third.Connected());
    // The polling client's idle time runs during this wait, so the refusal has to come well within
    // 300 ms.
    EXPECT_TRUE(third.ClosedWithin(2s));
    // Polled more often than the idle time, over more than twice of it.
    for (int poll = 0; poll < 10; ++poll) {
        ASSERT_EQ(polling.Ask(1, Read(0, 1)), ReadReply(1, 0, 1)) << "poll " << poll;
        std::this_thread::sleep_for(80ms);
    }
    EXPECT_TRUE(idle.ClosedWithin(3s));
    EXPECT_EQ(polling.Ask(1, Read(0, 1)), ReadReply(1, 0, 1));
    // Room again for a new client once the idle one went.
    MbapTestClient fourth(m_server->Port());
    // An answer, not just a connection, proves that the slot was freed; the third client connected
    // too.
    EXPECT_EQ(fourth.Ask(2, Read(0, 1)), ReadReply(2, 0, 1));
}

} // namespace
