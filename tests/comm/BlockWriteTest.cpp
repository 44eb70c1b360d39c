#include "comm/job/BlockWriter.h"
#include "comm/job/WriteRecord.h"
#include "comm/job/WriteValueCheck.h"
#include "params/ParamCatalogue.h"

#include "comm/SimLineFixture.h"

#include <map>

// Whole-drive writes in blocks against drives that take blocks of 17, of 4, of one register,
// and one that drops every request of more than 4: every register holds its new value after
// the write, within a bound of requests for each, and the read-back keeps to the limit learnt.

namespace {

constexpr int kStation = 6;

// Every parameter a whole-drive write sends, each a value in its range unlike the one the
// drive holds.
std::map<int, std::uint16_t> NewValues(SimulatedLine &line)
{
    std::map<int, std::uint16_t> values;
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        if (!IsWrittenParameter(id))
            continue;
        const int span = MaxRaw(id) - MinRaw(id) + 1;
        const int held = line.Register(kStation, RegisterOf(id));
        int value = MinRaw(id) + (row * 7) % span;
        if (value == held)
            value = MinRaw(id) + (value - MinRaw(id) + 1) % span;
        values[id] = static_cast<std::uint16_t>(value);
    }
    return values;
}

void ExpectDriveHolds(const SimulatedLine &line, const std::map<int, std::uint16_t> &values)
{
    for (const auto &[id, value] : values)
        EXPECT_EQ(line.Register(kStation, RegisterOf(id)), value) << CodeText(id);
}

struct DriveKind
{
    const char *name;
    int maxBlock;
    int silentAbove;              // 0: answers every length
    std::size_t writeRequests;    // at most, in blocks
    int learntLimit;              // for writes and reads
    std::size_t readBackRequests; // at most
};

class BlockWriteTest : public SimLineFixture, public testing::WithParamInterface<DriveKind>
{
protected:
    void SetUp() override
    {
        SimDriveConfig drive = Drive(kStation);
        drive.maxBlock = GetParam().maxBlock;
        if (GetParam().silentAbove > 0)
            drive.faults.push_back({FaultKind::SilentAbove, GetParam().silentAbove});
        StartLine({drive});
        Link(kStation);
    }

    std::vector<SimRequest> Of(int function) const { return RequestsTo(kStation, function); }
};

TEST_P(BlockWriteTest, EveryRegisterHoldsItsValueAfterTheWrite)
{
    const std::map<int, std::uint16_t> values = NewValues(*m_line);
    CBlockWriter writer(m_protocol, true);
    const std::vector<WriteResult> results = writer.Write(kStation, values);
    ExpectDriveHolds(*m_line, values);
    ASSERT_EQ(results.size(), values.size());
    for (const WriteResult &result : results) {
        EXPECT_EQ(result.outcome, WriteStatus::Confirmed) << CodeText(result.id) << result.reason;
        EXPECT_EQ(result.found, values.at(result.id)) << CodeText(result.id);
    }
    EXPECT_FALSE(writer.Refused());
    const std::vector<SimRequest> writes = Of(kWriteParamFunction);
    EXPECT_LE(writes.size(), GetParam().writeRequests);
    EXPECT_EQ(static_cast<std::size_t>(writer.WriteRequests()), writes.size());
    EXPECT_EQ(m_protocol.WriteBlockLimit(kStation), GetParam().learntLimit);
    EXPECT_EQ(m_protocol.BlockLimit(kStation), GetParam().learntLimit);

    // Read once more, as the write read back: in blocks of the limit learnt, from the start.
    m_line->ClearRequests();
    EXPECT_EQ(writer.Write(kStation, values), results);
    const std::vector<SimRequest> reads = Of(kReadFunction);
    EXPECT_LE(reads.size(), GetParam().readBackRequests);
    for (const SimRequest &read : reads)
        EXPECT_LE(read.value, GetParam().learntLimit);
}

// One by one, as a write always went: the drives that refuse long reads (a single read is
// made longer where one of its length went just before).
class BlockWriteOneByOneTest : public BlockWriteTest
{};

TEST_P(BlockWriteOneByOneTest, SendsARequestForEachParameter)
{
    const std::map<int, std::uint16_t> values = NewValues(*m_line);
    CBlockWriter writer(m_protocol, false);
    for (const WriteResult &result : writer.Write(kStation, values))
        EXPECT_EQ(result.outcome, WriteStatus::Confirmed) << CodeText(result.id);
    ExpectDriveHolds(*m_line, values);
    EXPECT_EQ(Of(kWriteParamFunction).size(), values.size());
    // A read of one register is made longer where a read of its length went just before; a
    // drive that takes fewer refuses that once.
    EXPECT_GE(Of(kReadFunction).size(), values.size());
    EXPECT_LE(Of(kReadFunction).size(), values.size() + 1);
    for (const SimRequest &request : RequestsTo(kStation))
        EXPECT_EQ(request.frame.size(), request.function == kReadFunction ? 17u : 23u);
}

// Seventeen: 111 parameters in runs of consecutive written registers; four: a refusal at 17
// and 8 before blocks of 4 (about 30 reads back); one: refusals down to 1, then one a request.
// A drive that drops long requests costs one silent request and one single write a halving.
const DriveKind kDrives[] = {{"Seventeen", 17, 0, 16, 17, 16},
                             {"Four", 4, 0, 40, 4, 44},
                             {"One", 1, 0, 110, 1, 110},
                             {"SilentAboveFour", 17, 4, 44, 4, 44}};

std::string NameOf(const testing::TestParamInfo<DriveKind> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Drives, BlockWriteTest, testing::ValuesIn(kDrives), NameOf);
INSTANTIATE_TEST_SUITE_P(Drives, BlockWriteOneByOneTest, testing::ValuesIn(kDrives, kDrives + 3),
                         NameOf);

// A record that keeps what it was told, and that checks the drive still held the value before
// when it was told of a parameter.
class ListRecord : public WriteRecord
{
public:
    ListRecord(SimulatedLine &line, int refuseAt)
        : m_line(line)
        , m_refuseAt(refuseAt)
    {}

    bool Pending(int station, const std::vector<WriteEntry> &entries) override
    {
        if (++m_calls == m_refuseAt)
            return false;
        for (const WriteEntry &entry : entries) {
            EXPECT_EQ(entry.before, m_line.Register(station, RegisterOf(entry.id)));
            pending.push_back(entry);
        }
        return true;
    }

    void Finished(int, const std::vector<WriteResult> &results) override
    {
        finished.insert(finished.end(), results.begin(), results.end());
    }

    std::vector<WriteEntry> pending;
    std::vector<WriteResult> finished;

private:
    SimulatedLine &m_line;
    int m_refuseAt;
    int m_calls = 0;
};

class BlockWriteRecordTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        StartLine({Drive(kStation)});
        Link(kStation);
    }
};

TEST_F(BlockWriteRecordTest, EachParameterIsToldWithItsValueBeforeItsRequestGoesOut)
{
    const std::map<int, std::uint16_t> values = NewValues(*m_line);
    std::map<int, std::uint16_t> before;
    for (const auto &[id, value] : values)
        before[id] = m_line->Register(kStation, RegisterOf(id));
    ListRecord record(*m_line, 0);
    CBlockWriter writer(m_protocol, true, &record);
    const std::vector<WriteResult> results = writer.Write(kStation, values);
    ASSERT_EQ(record.pending.size(), values.size());
    for (const WriteEntry &entry : record.pending) {
        EXPECT_EQ(entry.before, before.at(entry.id)) << CodeText(entry.id);
        EXPECT_EQ(entry.after, values.at(entry.id)) << CodeText(entry.id);
    }
    EXPECT_EQ(record.finished, results);
    ExpectDriveHolds(*m_line, values);
}

TEST_F(BlockWriteRecordTest, ARefusingRecordStopsTheWriteBeforeItsRequest)
{
    const std::map<int, std::uint16_t> values = NewValues(*m_line);
    ListRecord record(*m_line, 2);
    CBlockWriter writer(m_protocol, true, &record);
    const std::vector<WriteResult> results = writer.Write(kStation, values);
    EXPECT_TRUE(writer.Refused());
    ASSERT_FALSE(record.pending.empty());
    EXPECT_EQ(RegistersOf(RequestsTo(kStation), kWriteParamFunction).size(), 1u);
    // The first block was written and read back; nothing after it reached the drive.
    ASSERT_EQ(record.finished.size(), record.pending.size());
    for (const WriteResult &result : record.finished)
        EXPECT_EQ(result.outcome, WriteStatus::Confirmed) << CodeText(result.id);
    for (const WriteResult &result : results) {
        const bool told = std::any_of(record.pending.begin(), record.pending.end(),
                                      [&result](const WriteEntry &e) { return e.id == result.id; });
        if (told)
            continue;
        EXPECT_EQ(result.outcome, WriteStatus::Failed) << CodeText(result.id);
        EXPECT_EQ(result.reason, "未发送");
        EXPECT_NE(m_line->Register(kStation, RegisterOf(result.id)), values.at(result.id));
    }
}

TEST_F(BlockWriteRecordTest, OutcomesNameWhatTheDriveDid)
{
    // C01's register refuses every value (range exception), the factory reset reads 0 again.
    m_line->SetFaults(kStation, {{FaultKind::ExceptionOn, RegisterOf(101), 0x54}});
    const std::map<int, std::uint16_t> values{{100, static_cast<std::uint16_t>(MinRaw(100))},
                                              {101, 300},
                                              {102, static_cast<std::uint16_t>(MinRaw(102))},
                                              {52, 10}};
    CBlockWriter writer(m_protocol, true);
    const std::vector<WriteResult> results = writer.Write(kStation, values);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, WriteStatus::ReadBack);
    EXPECT_EQ(results[0].id, 52);
    EXPECT_EQ(results[0].found, 0);
    EXPECT_EQ(results[2].outcome, WriteStatus::Failed);
    EXPECT_EQ(results[2].id, 101);
    EXPECT_FALSE(results[2].reason.empty());
    // The refused value says nothing of the blocks the drive takes.
    EXPECT_EQ(m_protocol.WriteBlockLimit(kStation), CDriveProtocol::kMaxBlock);
}

TEST_F(BlockWriteRecordTest, ASilentDriveEndsTheWriteAfterOneRegistersRetries)
{
    m_line->SetFaults(kStation, {{FaultKind::Silent}});
    CBlockWriter writer(m_protocol, true);
    const std::map<int, std::uint16_t> values = NewValues(*m_line);
    for (const WriteResult &result : writer.Write(kStation, values))
        EXPECT_EQ(result.outcome, WriteStatus::Failed) << CodeText(result.id);
    // The block, then one register with the retry rule.
    EXPECT_LE(RequestsTo(kStation).size(), 1u + 3u);
}

} // namespace
