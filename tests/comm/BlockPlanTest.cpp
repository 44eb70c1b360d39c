#include "comm/protocol/BlockPlan.h"
#include "comm/protocol/RegisterMap.h"

#include <gtest/gtest.h>

// Which blocks of registers a read asks for: the five runs of parameter registers, split into
// blocks no larger than the drive takes.

namespace {

std::vector<std::uint16_t> RegistersOf(int firstId, int lastId)
{
    std::vector<std::uint16_t> registers;
    for (int id = firstId; id <= lastId; ++id)
        registers.push_back(RegisterOf(id));
    return registers;
}

std::vector<std::uint16_t> AllRegisters()
{
    std::vector<std::uint16_t> registers = RegistersOf(0, 54);
    const std::vector<std::uint16_t> advanced = RegistersOf(100, 155);
    registers.insert(registers.end(), advanced.begin(), advanced.end());
    return registers;
}

TEST(BlockPlanTest, AWholeDriveInTenBlocks)
{
    // 0000-002D, 0030, 0064-00A0, 00DC-00DD, 00DF.
    const std::vector<RegisterBlock> expected{{0x00, 17}, {0x11, 17}, {0x22, 12}, {0x30, 1},
                                              {0x64, 17}, {0x75, 17}, {0x86, 17}, {0x97, 10},
                                              {0xDC, 2},  {0xDF, 1}};
    EXPECT_EQ(PlanBlocks(AllRegisters(), 17), expected);
}

TEST(BlockPlanTest, SmallerLimitsMoreBlocks)
{
    EXPECT_EQ(PlanBlocks(AllRegisters(), 4).size(), 12u + 1 + 16 + 1 + 1);
    const std::vector<RegisterBlock> single = PlanBlocks(AllRegisters(), 1);
    ASSERT_EQ(single.size(), 111u);
    for (const RegisterBlock &block : single)
        EXPECT_EQ(block.count, 1);
}

TEST(BlockPlanTest, OneGroupReadsAcrossTheOthersRegistersButNeverAGap)
{
    // The basic group alone: C15, C23, C24 and C25 lie among its registers and are read with
    // them; 002E and 002F hold no parameter, so 002D and 0030 are never one block.
    const std::vector<RegisterBlock> basic = PlanBlocks(RegistersOf(0, 54), 17);
    EXPECT_EQ(basic.front(), (RegisterBlock{0x00, 17}));
    EXPECT_EQ(basic.size(), 3u + 2 + 2);
    EXPECT_EQ(PlanBlocks({0x2D, 0x30}, 17), (std::vector<RegisterBlock>{{0x2D, 1}, {0x30, 1}}));
    EXPECT_EQ(PlanBlocks({0x30, 0x05, 0x05}, 0),
              (std::vector<RegisterBlock>{{0x05, 1}, {0x30, 1}}));
}

} // namespace
