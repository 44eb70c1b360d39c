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
