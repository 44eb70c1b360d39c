/*
 * Checks the simulated drives from both ends: requests go over the pseudo-terminal as ASCII frames
 * through PtyClient, while registers, faults and the request log are set or read directly on
 * SimulatedLine. The fixture starts a line with two drives and then opens a client on its path, so
 * each test begins with default registers. Replies are compared as whole strings where the content
 * is fixed, and by value or range where time plays a part. The timing and ramp tests run against
 * the real clock, so their limits leave room for a busy machine.
 */
#include "sim/PtyClient.h"

#include "sim/SimulatedLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Registers, as on the wire.
constexpr int kF00 = 0x0000, kF01 = 0x0001, kF02 = 0x0002, kF07 = 0x0008, kF45 = 0x0099;
constexpr int kF52 = 0x002B, kF53 = 0x002C, kC01 = 0x0065, kC49 = 0x0085;
constexpr int kC50 = 0x0086, kC51 = 0x0087, kC52 = 0x0088, kC53 = 0x0089;
constexpr int kCommandWord = 0x00E6, kFrequencyCommand = 0x00E7;
// Starts of blocks: the tests read three registers from 0x00EF, the fault at 0x00F0 being the
// second, and nine from 0x00F2, the output frequency being the second.
constexpr int kStatusBlock = 0x00EF, kOutputBlock = 0x00F2;

// The shift binds tighter than the mask, so 5000, which is 0x1388, gives 0x13 here and 0x88 from
// Lo.
int Hi(int word)
{
    return word >> 8 & 0xFF;
}
int Lo(int word)
{
    return word & 0xFF;
}

// Comes to 17 characters on the wire: the colon, six bytes and the LRC as two digits each, CR and
// LF. The timing test counts on that.
std::string Read(int station, int reg, int count = 1)
{
    return Frame({station, 0x03, Hi(reg), Lo(reg), Hi(count), Lo(count)});
}
std::string WriteOne(int station, int reg, int value)
{
    return Frame({station, 0x06, Hi(reg), Lo(reg), Hi(value), Lo(value)});
}
// Writes one register with the block function, so the confirmation is start and count and not, as
// for WriteOne, the request itself.
std::string WriteParam(int station, int reg, int value)
{
    return Frame({station, 0x10, Hi(reg), Lo(reg), 0, 1, 2, Hi(value), Lo(value)});
}
// An exception sets the top bit of the function: 3 becomes 0x83 and 0x10 becomes 0x90.
std::string Exception(int station, int function, int code)
{
    return Frame({station, function | 0x80, code});
}

// Station 1: model 0 at 50 Hz; station 7: model 3 at 60 Hz.
SimLineConfig TwoDrives()
{
    SimLineConfig config;
    config.drives = {{1, 0, true, {}}, {7, 3, false, {}}};
    return config;
}

class SimulatedLineTest : public ::testing::Test
{
protected:
    // The path exists only once the line has started, so the client cannot be made earlier.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(line.Start(&error)) << error;
        client = std::make_unique<PtyClient>(line.SlavePath());
        ASSERT_TRUE(client->IsOpen()) << line.SlavePath();
    }

    // The registers of a block read, or empty when the reply is not a good one.
    std::vector<int> ReadBlock(int station, int reg, int count)
    {
        const std::string reply = client->Transact(Read(station, reg, count));
        std::vector<int> values;
        // Eleven characters surround the data (colon, station, function, byte count, LRC, CR, LF)
        // and each register adds four, so two registers make 19. The size is checked first so that
        // no register is read past the end of a short reply.
        if (reply.size() != 11u + 4u * static_cast<unsigned>(count)
            || CheckReply(reply.data(), static_cast<int>(reply.size())) != ReplyOk)
            return values;
        for (int n = 0; n < count; ++n)
            values.push_back(ReplyRegister(reply.data(), n));
        return values;
    }

    // Declared before the client, so the client closes its end while the line still exists.
    SimulatedLine line{TwoDrives()};
    std::unique_ptr<PtyClient> client;
};

struct ExchangeCase
{
    const char *what;
    std::string request;
    std::string reply; // empty: no answer at all
};

// The cases run one after another on the same two drives, so a refused write that left a trace
// would also upset the checks at the end.
TEST_F(SimulatedLineTest, AnswersLikeADrive)
{
    // The drive's codes as used here: 0x51 unknown function, 0x52 unknown register, 0x53 bad
    // count, 0x54 value out of range, 0x55 read-only. Frequencies are in hundredths of a hertz, so
    // 50 Hz is 5000 or 0x1388 and 60 Hz is 6000 or 0x1770. A reply holds at most 17 registers,
    // which is why 18 are refused.
    const ExchangeCase cases[] = {
        {"loopback", ":01080000A5371B\r\n", ":01080000A5371B\r\n"},
        {"F16 read", ":01030092000169\r\n", Frame({1, 3, 2, 0, 0})},
        {"F07 at 50 Hz", Read(1, kF07), Frame({1, 3, 2, 0x13, 0x88})},
        {"F07 at 60 Hz", Read(7, kF07), Frame({7, 3, 2, 0x17, 0x70})},
        {"F07 and F08 as a block", Read(1, kF07, 2), Frame({1, 3, 4, 0x13, 0x88, 0, 0})},
        {"model code", Read(7, kF00), Frame({7, 3, 2, 0, 3})},
        {"software version", Read(1, kF53), Frame({1, 3, 2, 0, 12})},
        {"own station", Read(7, kC49), Frame({7, 3, 2, 0, 7})},
        {"own speed code", Read(7, kC50), Frame({7, 3, 2, 0, 3})},
        {"unknown register", Read(1, 0x00E8), ":0183522A\r\n"},
        {"block over a gap", Read(1, kF53, 3), Exception(1, 3, 0x52)},
        {"no registers", Read(1, kF07, 0), Exception(1, 3, 0x53)},
        {"more than a reply holds", Read(1, kF07, 18), Exception(1, 3, 0x53)},
        {"unknown function", Frame({1, 4, 0, 8, 0, 1}), Exception(1, 4, 0x51)},
        {"F07 above its range", WriteOne(1, kF07, 20001), Exception(1, 6, 0x54)},
        {"F01 below its range", WriteParam(1, kF01, 0), Exception(1, 0x10, 0x54)},
        {"F52 other than 0, 10, 20", WriteParam(1, kF52, 5), Exception(1, 0x10, 0x54)},
        {"frequency command above F07", WriteOne(1, kFrequencyCommand, 5001),
         Exception(1, 6, 0x54)},
        {"read-only F00", WriteParam(1, kF00, 3), Exception(1, 0x10, 0x55)},
        {"read-only C50", WriteParam(7, kC50, 1), Exception(7, 0x10, 0x55)},
        {"status word", WriteOne(1, kStatusBlock, 1), Exception(1, 6, 0x55)},
        {"write to no register", WriteOne(1, 0x00E8, 1), Exception(1, 6, 0x52)},
        {"byte count not twice the count", Frame({1, 0x10, 0, 1, 0, 1, 4, 0, 100, 0, 100}),
         Exception(1, 0x10, 0x53)},
        {"broadcast", Frame({0, 8, 0, 0, 0xA5, 0x37}), ""},
        {"no drive at the station", Frame({9, 8, 0, 0, 0xA5, 0x37}), ""},
        {"request with a bad LRC", ":01080000A5371C\r\n", ""},
        {"request in lower case", ":01080000a5371b\r\n", ""},
    };
    // An expected empty reply passes only after the client's 150 ms of quiet, so a late answer
    // within that time still fails the case.
    for (const ExchangeCase &c : cases)
        EXPECT_EQ(client->Transact(c.request), c.reply) << c.what;
    // Refused writes changed nothing.
    EXPECT_EQ(line.Register(1, kF07), 5000);
    // Covers two cases: the value 0 below the range and the block of 100s with the wrong byte
    // count.
    EXPECT_EQ(line.Register(1, kF01), 50);
}

TEST_F(SimulatedLineTest, WritesAreKeptAndLoggedInOrder)
{
    line.ClearRequests();
    EXPECT_EQ(client->Transact(WriteParam(1, kF01, 100)), Frame({1, 0x10, 0, 1, 0, 1}));
    EXPECT_EQ(client->Transact(WriteOne(1, kC01, 1)), WriteOne(1, kC01, 1));
    EXPECT_EQ(ReadValue(client->Transact(Read(1, kF01))), 100);
    EXPECT_EQ(ReadValue(client->Transact(Read(1, kC01))), 1);
    EXPECT_EQ(line.Register(1, kF01), 100);
    EXPECT_EQ(line.Register(7, kF01), 50) << "another drive's copy";
    // A block write is checked whole: one value out of range and neither is written.
    EXPECT_EQ(client->Transact(Frame({1, 0x10, 0, 1, 0, 2, 4, 0, 30, 0, 0})),
              Exception(1, 0x10, 0x54));
    // The zero meant for F02 is the bad value; the 30 for F01 is accepted in the next request.
    EXPECT_EQ(line.Register(1, kF02), 50);
    EXPECT_EQ(client->Transact(Frame({1, 0x10, 0, 1, 0, 2, 4, 0, 30, 0, 40})),
              Frame({1, 0x10, 0, 1, 0, 2}));
    EXPECT_EQ(ReadBlock(1, kF01, 2), (std::vector<int>{30, 40}));
    // No drive answers at 9, but the line still heard the request and has to log it.
    client->Transact(Read(9, kF01));

    struct Logged
    {
        int station, function, reg, value;
        bool answered;
    };
    // The value is the register count for a read and the first value for a write. Both block
    // writes therefore show 30, and the refused one counts as answered, because an exception is a
    // reply.
    const Logged expected[] = {
        {1, 0x10, kF01, 100, true}, {1, 0x06, kC01, 1, true},  {1, 0x03, kF01, 1, true},
        {1, 0x03, kC01, 1, true},   {1, 0x10, kF01, 30, true}, {1, 0x10, kF01, 30, true},
        {1, 0x03, kF01, 2, true},   {9, 0x03, kF01, 1, false},
    };
    const std::vector<SimRequest> log = line.Requests();
    // Has to stop the test on a mismatch, since the loop uses the log's indices on the expected
    // array.
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].station, expected[i].station) << i;
        EXPECT_EQ(log[i].function, expected[i].function) << i;
        EXPECT_EQ(log[i].reg, expected[i].reg) << i;
        EXPECT_EQ(log[i].value, expected[i].value) << i;
        EXPECT_EQ(log[i].answered, expected[i].answered) << i;
    }
    // The log keeps the request as it came, with its colon, LRC, CR and LF.
    EXPECT_EQ(log[0].frame, WriteParam(1, kF01, 100));
    line.ClearRequests();
    EXPECT_TRUE(line.Requests().empty());
}

TEST_F(SimulatedLineTest, FactoryResetLoadsTheChosenFrequencysDefaults)
{
    // Station 7 is a 60 Hz drive; 10 asks for the 50 Hz defaults.
    client->Transact(WriteParam(7, kF07, 7000));
    client->Transact(WriteParam(7, kF01, 100));
    // The register is below 0x100, so it fits the low address byte of the confirmation as it
    // stands.
    EXPECT_EQ(client->Transact(WriteParam(7, kF52, 10)), Frame({7, 0x10, 0, kF52, 0, 1}));
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF07))), 5000);
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF45))), 500);
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF01))), 50);
    // F52 is a request and not a setting: it reads as 0 again once the reset is done, so the same
    // reset can be asked for anew.
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF52))), 0);
    // What describes the drive stays: it still answers at 7 and knows its model and version.
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF00))), 3);
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF53))), 12);

    // The same drive goes back to 60 Hz, which shows that the value written decides and not the
    // drive's own model.
    client->Transact(WriteParam(7, kF52, 20));
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF07))), 6000);
    EXPECT_EQ(ReadValue(client->Transact(Read(7, kF45))), 600);
    EXPECT_EQ(line.Register(1, kF07), 5000) << "the other drive is untouched";
}

// Pairs a fault with the exact bytes that must come back, an empty string standing for silence.
struct FaultCase
{
    const char *what;
    Fault fault;
    std::string reply; // what the line sends back to a loopback on station 1
};

TEST_F(SimulatedLineTest, FaultsDamageRepliesAsAsked)
{
    const std::string loopback = ":01080000A5371B\r\n";
    // The damage is confined to what is named: the bad LRC is one off, 1C for 1B, while the reply
    // from station 9 carries an LRC that fits its new address. An exception set on register 8
    // leaves a loopback alone, as that names no register.
    const FaultCase cases[] = {
        {"silent", {FaultKind::Silent, 0}, ""},
        {"bad LRC", {FaultKind::BadLrc, 0}, ":01080000A5371C\r\n"},
        {"lower-case hex", {FaultKind::LowerCaseHex, 0}, ":01080000a5371b\r\n"},
        {"trailing bytes", {FaultKind::TrailingBytes, 3}, loopback + "\xFF\xFF\xFF"},
        {"other station", {FaultKind::OtherStation, 9}, Frame({9, 8, 0, 0, 0xA5, 0x37})},
        {"echo", {FaultKind::Echo, 0}, loopback + loopback},
        {"exception on another register", {FaultKind::ExceptionOn, 0x0008, 0x54}, loopback},
    };
    for (const FaultCase &c : cases) {
        // Replaces the drive's faults and does not add to them, so each case starts without the
        // one before.
        line.SetFaults(1, {c.fault});
        // Reads until the line is quiet instead of stopping at the first LF, because the trailing
        // bytes and the reply after an echo come behind it.
        EXPECT_EQ(client->Exchange(loopback, 150ms, false).bytes, c.reply) << c.what;
    }

    // The fault names register 9. A block of two from register 8 touches it and fails as a whole,
    // while register 8 alone still reads 5000.
    line.SetFaults(1, {{FaultKind::ExceptionOn, 0x0009, 0x54}});
    EXPECT_EQ(client->Transact(Read(1, kF07, 2)), Exception(1, 3, 0x54)) << "F08 is in the block";
    EXPECT_EQ(ReadValue(client->Transact(Read(1, kF07))), 5000);

    // The count starts when the fault is set: two requests are answered, then none.
    line.SetFaults(1, {{FaultKind::SilentAfter, 2}});
    EXPECT_EQ(client->Transact(loopback), loopback);
    EXPECT_EQ(client->Transact(loopback), loopback);
    EXPECT_EQ(client->Transact(loopback), "");
    EXPECT_EQ(client->Transact(WriteParam(1, kF01, 100)), "");
    EXPECT_EQ(line.Register(1, kF01), 50) << "a drive that fell silent hears nothing";

    // The reverse of the case above: the first request is lost and the later ones are answered.
    line.SetFaults(1, {{FaultKind::SilentFirst, 1}});
    EXPECT_EQ(client->Transact(loopback), "");
    EXPECT_EQ(client->Transact(loopback), loopback);
    EXPECT_EQ(client->Transact(loopback), loopback);

    // The limit of two registers holds for reads and block writes alike. Anything longer gets
    // silence and not exception 0x53, so the master sees a time-out.
    line.SetFaults(1, {{FaultKind::SilentAbove, 2}});
    EXPECT_EQ(ReadBlock(1, kF07, 2).size(), 2u);
    EXPECT_EQ(client->Transact(Read(1, kF07, 3)), "") << "a read longer than the drive takes";
    EXPECT_EQ(client->Transact(WriteParam(1, kF01, 100)), Frame({1, 0x10, 0, 1, 0, 1}));
    EXPECT_EQ(client->Transact(Frame({1, 0x10, 0, 1, 0, 3, 6, 0, 100, 0, 100, 0, 100})), "")
        << "a write longer than the drive takes";

    // An empty list takes all faults away, and the drive answers again at once.
    line.SetFaults(1, {});
    EXPECT_EQ(client->Transact(loopback), loopback);
}

TEST_F(SimulatedLineTest, RepliesTakeTheirWireTime)
{
    // 9600 bit/s, 8N1: a 17-character request and a 15-character reply take 33.3 ms.
    line.SetRegister(1, kC50, 1);
    client->SetLine(B9600);
    PtyClient::Received read = client->Exchange(Read(1, kF07));
    EXPECT_EQ(ReadValue(read.bytes), 5000);
    // Ten bits a character at 9600 bit/s take 1.04 ms, so 32 characters take 33.3 ms. The lower
    // limit is a little under that for rounding, and the upper one allows 40 ms for scheduling.
    EXPECT_GE(read.Elapsed().count(), 32.0);
    EXPECT_LE(read.Elapsed().count(), 33.3 + 40.0);
    // A reader that gives up after 50 ms without a byte must never lose a normal reply.
    EXPECT_LT(read.LongestGap().count(), 10.0);

    line.SetFaults(1, {{FaultKind::Latency, 100}});
    // Request time and latency add up to more than 100 ms of quiet before the first byte, close to
    // the default 150 ms, so the client waits longer here.
    read = client->Exchange(Read(1, kF07), 300ms);
    EXPECT_EQ(ReadValue(read.bytes), 5000);
    EXPECT_GE(read.Elapsed().count(), 132.0);
    EXPECT_LE(read.Elapsed().count(), 133.3 + 60.0);

    line.SetFaults(1, {{FaultKind::ByteByByte, 15}});
    read = client->Exchange(Read(1, kF07), 300ms);
    EXPECT_EQ(ReadValue(read.bytes), 5000);
    // The request takes 17 characters' time and the 15 characters of the reply have 14 pauses of
    // 15 ms between them: 17.7 + 210, about 228 ms.
    EXPECT_GE(read.Elapsed().count(), 17 * 1.04 + 14 * 15.0);
    EXPECT_GE(read.LongestGap().count(), 15.0);
    // Even this slow reply stays below the 50 ms after which a reader gives up.
    EXPECT_LT(read.LongestGap().count(), 50.0);
}

// The drive's own settings beside those of the master, and whether the two can talk.
struct LineCase
{
    int speedCode, stopCode, parityCode, dataCode; // the drive's C50..C53
    speed_t speed;
    bool twoStopBits, sevenBitsEven; // what the master sets
    bool answers;
};

TEST_F(SimulatedLineTest, AnswersOnlyWhenTheLineSettingsMatch)
{
    // Speed code 3 goes with 38400 and 1 with 9600; stop code 1 asks for two stop bits. A mismatch
    // is tried in either direction, so neither a drive nor a master with more stop bits is let
    // through.
    const LineCase cases[] = {
        {3, 0, 0, 0, B38400, false, false, true},
        {1, 0, 0, 0, B38400, false, false, false},
        {1, 0, 0, 0, B9600, false, false, true},
        {3, 0, 0, 0, B19200, false, false, false},
        {3, 1, 0, 0, B38400, false, false, false},
        {3, 1, 0, 0, B38400, true, false, true},
        {3, 0, 0, 0, B38400, true, false, false},
        // A pseudo-terminal shows neither data bits nor parity, so they cannot keep a drive
        // from answering there.
        {3, 0, 2, 1, B38400, false, true, true},
    };
    const std::string loopback = ":01080000A5371B\r\n";
    for (const LineCase &c : cases) {
        // Set on the simulator directly, because a write over the line would need settings that
        // already match.
        line.SetRegister(1, kC50, static_cast<std::uint16_t>(c.speedCode));
        line.SetRegister(1, kC51, static_cast<std::uint16_t>(c.stopCode));
        line.SetRegister(1, kC52, static_cast<std::uint16_t>(c.parityCode));
        line.SetRegister(1, kC53, static_cast<std::uint16_t>(c.dataCode));
        client->SetLine(c.speed, c.twoStopBits, c.sevenBitsEven);
        EXPECT_EQ(client->Transact(loopback), c.answers ? loopback : "")
            << "C50 " << c.speedCode << " C51 " << c.stopCode << " speed " << c.speed
            << " two stop bits " << c.twoStopBits;
    }
}

TEST_F(SimulatedLineTest, RunningDriveRampsToTheFrequencyCommand)
{
    // 2.0 s from standstill to the maximum output frequency of 50 Hz: 25 Hz take 1 s.
    client->Transact(WriteParam(1, kF01, 20));
    client->Transact(WriteParam(1, kF02, 1));
    EXPECT_EQ(client->Transact(WriteOne(1, kFrequencyCommand, 2500)),
              WriteOne(1, kFrequencyCommand, 2500));
    // The second register of the block is the output frequency. A failed read gives an empty
    // vector, on which at() throws, so the test fails without reading past its end.
    EXPECT_EQ(ReadBlock(1, kOutputBlock, 9).at(1), 0) << "standing";
    // Taken before the run command is sent, so the time measured from here is never shorter than
    // the time the drive has been ramping.
    const auto started = std::chrono::steady_clock::now();
    // Run, with terminal S1 and relay RY1 switched on.
    client->Transact(WriteOne(1, kCommandWord, 0x1021));
    EXPECT_EQ(ReadBlock(1, kStatusBlock, 3), (std::vector<int>{0x0001, 0, 0x0081}));

    const std::vector<int> early = ReadBlock(1, kOutputBlock, 9);
    // Stops the test before the plain indexing below, which would be out of bounds on a failed
    // read.
    ASSERT_EQ(early.size(), 9u);
    EXPECT_EQ(early[0], 2500) << "set frequency";
    EXPECT_GT(early[1], 0);
    EXPECT_LT(early[1], 2500);
    std::this_thread::sleep_for(300ms);
    const std::vector<int> later = ReadBlock(1, kOutputBlock, 9);
    ASSERT_EQ(later.size(), 9u);
    EXPECT_GT(later[1], early[1]);
    // The target is due 1 s into the ramp. On a machine so slow that 900 ms have passed the output
    // may rightly be there already, so the check is left out.
    if (std::chrono::steady_clock::now() - started < 900ms) {
        EXPECT_LT(later[1], 2500) << "not there before its acceleration time";
    }
    for (int output : {2, 3, 4})
        EXPECT_GT(later[static_cast<std::size_t>(output)], 0) << "voltage, bus, current";

    // Waits until 1.1 s after the start, 0.1 s more than the ramp needs. If that moment has
    // passed, the duration is negative and the sleep returns at once.
    std::this_thread::sleep_for(1100ms - (std::chrono::steady_clock::now() - started));
    const std::vector<int> there = ReadBlock(1, kOutputBlock, 9);
    ASSERT_EQ(there.size(), 9u);
    EXPECT_EQ(there[1], 2500);
    EXPECT_LT(there[2], 2200) << "half the base voltage at half the maximum frequency";

    // Stop, reverse bit set: 0.1 s of deceleration and it stands, facing reverse.
    client->Transact(WriteOne(1, kCommandWord, 0x0002));
    // Four times what the ramp needs: 25 Hz is half the range, so at 0.1 s for all of it the drive
    // stands after 50 ms.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ReadBlock(1, kOutputBlock, 9).at(1), 0);
    EXPECT_EQ(ReadBlock(1, kStatusBlock, 3), (std::vector<int>{0x0002, 0, 0}));
}

TEST_F(SimulatedLineTest, FaultTripsTheDriveUntilReset)
{
    client->Transact(WriteOne(1, kCommandWord, 0x0001));
    std::this_thread::sleep_for(50ms);
    // The drive has to be turning first, or an output of 0 after the trip would prove nothing.
    ASSERT_GT(ReadBlock(1, kOutputBlock, 9).at(1), 0);

    // Writing a fault code into the middle register of the status block is how a test trips the
    // drive; a client's write to the block's first register is refused.
    line.SetRegister(1, 0x00F0, 4);
    EXPECT_EQ(ReadBlock(1, kStatusBlock, 3), (std::vector<int>{0, 4, 0})) << "tripped";
    // Off without the deceleration ramp that a stop command follows.
    EXPECT_EQ(ReadBlock(1, kOutputBlock, 9).at(1), 0) << "output off at once";
    client->Transact(WriteOne(1, kCommandWord, 0x0001));
    EXPECT_EQ(ReadBlock(1, kStatusBlock, 3).at(0), 0) << "no start while tripped";

    // The reset bit is taken once; the monitor never clears it itself.
    EXPECT_EQ(client->Transact(WriteOne(1, kCommandWord, 0x0008)),
              WriteOne(1, kCommandWord, 0x0008));
    // The fault is cleared but the drive does not start: the reset word took the place of the run
    // command sent while tripped.
    EXPECT_EQ(ReadBlock(1, kStatusBlock, 3), (std::vector<int>{0, 0, 0}));
    // The command word reads 0 right after the reset, so the bit was used up by the drive itself.
    EXPECT_EQ(ReadValue(client->Transact(Read(1, kCommandWord))), 0);
}

// Builds its own line instead of using the fixture, since the limit has to be in the configuration
// before the line is made.
TEST(SimulatedLineLog, KeepsOnlyTheLastRequestsUpToItsLimit)
{
    // A limit of 0 keeps nothing and does not mean unlimited. With 3, the five reads leave the
    // last three, oldest first.
    for (std::size_t limit : {std::size_t{0}, std::size_t{3}}) {
        SimLineConfig config = TwoDrives();
        config.requestLogLimit = limit;
        SimulatedLine line(config);
        std::string error;
        ASSERT_TRUE(line.Start(&error)) << error;
        PtyClient client(line.SlavePath());
        ASSERT_TRUE(client.IsOpen());
        // Each reply is awaited, so all five requests have been handled before the log is read.
        for (int reg : {kF00, kF01, kF02, kF07, kF45})
            EXPECT_NE(client.Transact(Read(1, reg)), "");
        std::vector<int> kept;
        for (const SimRequest &request : line.Requests())
            kept.push_back(request.reg);
        const std::vector<int> last = {kF02, kF07, kF45};
        EXPECT_EQ(kept, limit == 0 ? std::vector<int>() : last) << "limit " << limit;
    }
}

} // namespace
