#include "comm/job/DriveReader.h"
#include "params/ParamCatalogue.h"

#include "comm/SimLineFixture.h"

// Whole-drive reads in blocks of registers against drives that take blocks of 17, of 4, or
// none: the values are those of a read one by one, and a drive that takes fewer costs one
// failed exchange for each halving of the block down to what it takes.

namespace {

using Kind = ScriptedPrompts::Kind;

constexpr int kStation = 4;
constexpr std::size_t kOneByOne = 2 + 111; // identity and every parameter

struct DriveKind
{
    const char *name;
    int maxBlock;
    bool noBlock;
    std::size_t oneByOne; // function-03 requests of a whole read one by one
    std::size_t reads;    // of a whole read in blocks after it
    std::size_t cReads;   // and of a read of the advanced group after that
    // More than `reads` and `cReads`, at most: no two reads of a station in a row have one
    // length, so blocks of 4 alternate with shorter ones as the line's timing has it.
    std::size_t slack = 0;
};

class BlockReadTest : public SimLineFixture, public testing::WithParamInterface<DriveKind>
{
protected:
    void StartDrive(std::vector<Fault> faults = {})
    {
        SimDriveConfig drive = Drive(kStation, 0, std::move(faults));
        drive.maxBlock = GetParam().maxBlock;
        if (GetParam().noBlock)
            drive.faults.push_back({FaultKind::NoBlock});
        StartLine({drive});
        Link(kStation);
        // The settings other values than their neighbours, so a value in the wrong place
        // shows (the read-only rows hold the drive's identity and line settings).
        for (int row = 0; row < kParamRows; ++row) {
            const int id = IdOfIndex(row);
            if (!IsReadOnly(id))
                m_line->SetRegister(kStation, RegisterOf(id),
                                    static_cast<std::uint16_t>(MinRaw(id) + row % 2));
        }
    }

    std::size_t Reads() const { return RegistersOf(RequestsTo(kStation), kReadFunction).size(); }
};

TEST_P(BlockReadTest, GivesTheValuesOfAReadOneByOne)
{
    StartDrive();
    CDriveReader reader(m_protocol, m_prompts, m_state);
    m_state.Settings.BlockReads = false;
    ValueArray oneByOne{};
    ASSERT_TRUE(reader.ReadDriveParameters(kStation, true, true, oneByOne));
    EXPECT_EQ(Reads(), GetParam().oneByOne);

    m_line->ClearRequests();
    ValueArray inBlocks{};
    inBlocks.fill(-1);
    m_state.Settings.BlockReads = true;
    m_prompts.Clear();
    ASSERT_TRUE(reader.ReadDriveParameters(kStation, true, true, inBlocks));
    EXPECT_EQ(inBlocks, oneByOne);
    EXPECT_GE(Reads(), GetParam().reads);
    EXPECT_LE(Reads(), GetParam().reads + GetParam().slack);
    // The identity first (a read may take a neighbour register with it).
    const std::vector<SimRequest> requests = RequestsTo(kStation);
    ASSERT_GE(requests.size(), 2u);
    for (auto [n, reg] :
         {std::pair{0, DriveRegister::Version}, std::pair{1, DriveRegister::Model}}) {
        const SimRequest &read = requests[static_cast<std::size_t>(n)];
        EXPECT_LE(read.reg, reg);
        EXPECT_LT(reg, read.reg + read.value);
    }
    // The progress window goes parameter by parameter, as the values come.
    EXPECT_EQ(m_prompts.ProgressTexts().size(), 111u);
    EXPECT_EQ(m_prompts.ProgressTexts().front(), "读变频器功能参数...F00");
    ASSERT_EQ(m_prompts.EntriesOf(Kind::ProgressRange).size(), 1u);
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressRange)[0].high, 111);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty());

    // What the station took is kept: the next read wastes no exchange on a larger block.
    m_line->ClearRequests();
    ASSERT_TRUE(reader.ReadDriveParameters(kStation, false, true, inBlocks));
    EXPECT_GE(Reads(), GetParam().cReads);
    EXPECT_LE(Reads(), GetParam().cReads + GetParam().slack);
}

TEST_P(BlockReadTest, ADriveFallingSilentLeavesTheDocumentAsItWas)
{
    // Silent after the identity and one more answer: a block, or the first single register.
    StartDrive({{FaultKind::SilentAfter, 3}});
    ValueArray values{};
    values.fill(3);
    const ValueArray before = values;
    CDriveReader reader(m_protocol, m_prompts, m_state);
    EXPECT_FALSE(reader.ReadDriveParameters(kStation, true, true, values));
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
    EXPECT_EQ(values, before);
}

// A drive that takes blocks of 17 reads in 2 + 10 requests; one that takes fewer fails its
// first block and each half of it down to the blocks it takes: four is read in blocks of at
// most 4 after two refusals (2 + 2 + 111 / 4 requests at the fewest), one and none after four,
// one by one. A read one by one takes neighbour registers so that no two reads in a row are
// alike in length, so one that takes fewer fails such a read once.
INSTANTIATE_TEST_SUITE_P(
    Drives, BlockReadTest,
    testing::Values(DriveKind{"Seventeen", 17, false, kOneByOne, 12, 2 + 7},
                    DriveKind{"Four", 4, false, kOneByOne + 1, 2 + 2 + 28, 2 + 14, 24},
                    DriveKind{"One", 1, false, kOneByOne + 1, kOneByOne + 4, 2 + 56},
                    DriveKind{"NoBlock", 17, true, kOneByOne + 1, kOneByOne + 4, 2 + 56}),
    [](const testing::TestParamInfo<DriveKind> &info) { return info.param.name; });

} // namespace
