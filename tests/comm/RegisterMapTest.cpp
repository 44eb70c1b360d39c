/*
 * Checks the mapping between parameter ids and drive registers in both directions, by sample pairs
 * and by a walk over all ids.
 */
#include "comm/protocol/RegisterMap.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RegisterMapTest, RegistersOfTheTable)
{
    struct Case
    {
        int id;
        std::uint16_t reg;
    };
    const Case cases[] = {{0, 0x0000},   {7, 0x0008},   {16, 0x0092},  {19, 0x0076},  {48, 0x00DC},
                          {50, 0x00DF},  {53, 0x002C},  {54, 0x002D},  {100, 0x0064}, {115, 0x0007},
                          {123, 0x000C}, {147, 0x0030}, {154, 0x009B}, {155, 0x009C}};
    for (const Case &c : cases)
        EXPECT_EQ(RegisterOf(c.id), c.reg) << "id " << c.id;
}

TEST(RegisterMapTest, IdsOutsideTheCatalogueGiveRegisterZero)
{
    // Ids just outside 0 to 54 and 100 to 155. Register 0 also belongs to id 0, so the result
    // alone does not reveal a bad id.
    for (int id : {-1, 55, 60, 99, 156, 300})
        EXPECT_EQ(RegisterOf(id), 0) << "id " << id;
}

TEST(RegisterMapTest, EveryParameterHasItsOwnRegister)
{
    std::set<std::uint16_t> seen;
    for (int id = 0; id <= 155; ++id) {
        if (id > 54 && id < 100)
            continue;
        EXPECT_TRUE(seen.insert(RegisterOf(id)).second) << "id " << id;
        EXPECT_EQ(ParamOfRegister(RegisterOf(id)), id);
    }
    // 55 F ids and 56 C ids, none sharing a register.
    EXPECT_EQ(seen.size(), 111u);
    EXPECT_EQ(ParamOfRegister(0x00E6), -1);
}

} // namespace
