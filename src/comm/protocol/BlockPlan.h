#pragma once

#include <cstdint>
#include <vector>

// One read of consecutive registers.
struct RegisterBlock
{
    std::uint16_t start = 0;
    int count = 0;

    bool operator==(const RegisterBlock &) const = default;
};

// The blocks that read the registers wanted, in register order, each of at most `limit`
// registers and each inside a run of consecutive parameter registers (a drive need not answer
// for a register that holds no parameter). Parameter registers between two wanted ones are
// read with them when that saves a request; whoever reads them takes only what was wanted.
std::vector<RegisterBlock> PlanBlocks(std::vector<std::uint16_t> wanted, int limit);

// The read of `count` registers from `start`, made longer by the fewest neighbouring parameter
// registers (after it, or before it) that give it a count not in `used` (bit n: n registers),
// so that a repeated copy of a reply to one of those reads cannot pass for this one by its
// length; as asked when `count` is free already or no such read of at most `limit` exists.
RegisterBlock ShapeOfRead(std::uint16_t start, int count, std::uint32_t used, int limit);
