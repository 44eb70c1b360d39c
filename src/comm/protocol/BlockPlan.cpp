#include "comm/protocol/BlockPlan.h"

#include "comm/protocol/RegisterMap.h"

#include <algorithm>

namespace {

// Every register from `from` to `to` holds a parameter.
bool AllParameters(int from, int to)
{
    for (int reg = from; reg <= to; ++reg) {
        if (ParamOfRegister(static_cast<std::uint16_t>(reg)) < 0)
            return false;
    }
    return true;
}

} // namespace

std::vector<RegisterBlock> PlanBlocks(std::vector<std::uint16_t> wanted, int limit)
{
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    limit = std::max(limit, 1);
    std::vector<RegisterBlock> blocks;
    for (std::size_t i = 0; i < wanted.size();) {
        const int start = wanted[i];
        int end = start;
        // Greedy from the lowest register: the fewest blocks that cover them all.
        while (++i < wanted.size() && wanted[i] - start < limit
               && AllParameters(end + 1, wanted[i]))
            end = wanted[i];
        blocks.push_back({static_cast<std::uint16_t>(start), end - start + 1});
    }
    return blocks;
}

RegisterBlock ShapeOfRead(std::uint16_t start, int count, std::uint32_t used, int limit)
{
    const auto free = [used](int n) {
        return n >= 32 || (used & (std::uint32_t{1} << n)) == 0;
    };
    for (int n = count; n <= limit; ++n) {
        if (!free(n))
            continue;
        // The added registers after the wanted ones first, then moved before them.
        for (int first = start; first >= start + count - n && first >= 0; --first) {
            if (first + n - 1 <= 0xFFFF && AllParameters(first, first + n - 1))
                return {static_cast<std::uint16_t>(first), n};
        }
    }
    return {start, count};
}
