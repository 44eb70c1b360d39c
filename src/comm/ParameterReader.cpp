/*
 * Reads parameters from one station and hands each value to a callback as it arrives, either
 * singly or in register blocks. In block mode the registers are sorted, one block is planned and
 * read at a time, and a failed block falls back to single reads of its own parameters. The first
 * single read that fails ends the whole read, and values delivered before it stay delivered.
 */
#include "comm/ParameterReader.h"

#include "comm/BlockPlan.h"
#include "comm/DriveProtocol.h"
#include "comm/RegisterMap.h"

#include <algorithm>
#include <array>

CParameterReader::CParameterReader(CDriveProtocol &protocol, bool blocks)
    : m_protocol(protocol)
    , m_blocks(blocks)
{}

TransactResult CParameterReader::Read(int station, const std::vector<int> &ids,
                                      const Arrived &arrived)
{
    // Single reads keep the caller's order, while block mode delivers in register order, so a
    // callback must go by the id it is given.
    if (!m_blocks) {
        for (const int id : ids) {
            if (const TransactResult result = ReadOne(station, id, arrived); result != ReplyOk)
                return result;
        }
        return ReplyOk;
    }
    std::vector<std::uint16_t> registers;
    registers.reserve(ids.size());
    for (const int id : ids)
        registers.push_back(RegisterOf(id));
    std::sort(registers.begin(), registers.end());
    // Planned again after each block, since a failed one changes the station's limit.
    std::size_t next = 0;
    while (next < registers.size()) {
        const std::vector<std::uint16_t> rest(registers.begin() + static_cast<long>(next),
                                              registers.end());
        const RegisterBlock block = PlanBlocks(rest, m_protocol.BlockLimit(station)).front();
        std::size_t inBlock = 0;
        // Counts the requested registers this block covers; they are what the fallback reads and
        // how far next moves.
        while (next + inBlock < registers.size()
               && registers[next + inBlock] < block.start + block.count)
            ++inBlock;
        std::array<std::uint16_t, CDriveProtocol::kMaxBlock> values{};
        const bool read
            = block.count > 1
              && m_protocol.ReadBlockOnce(station, block.start, block.count, values.data())
                     == ReplyOk;
        // A failed block is not reported by itself: the limit drops to 1 for later plans and the
        // single reads below decide the result.
        if (!read && block.count > 1)
            m_protocol.LimitBlocks(station, 1);
        for (std::size_t n = next; n < next + inBlock; ++n) {
            const int id = ParamOfRegister(registers[n]);
            if (read) {
                // The offset is taken from the block's start, not from n, so gaps do not shift
                // values: in a block from register 10, register 13 takes values[3].
                arrived(id, values[static_cast<std::size_t>(registers[n] - block.start)]);
            } else if (const TransactResult result = ReadOne(station, id, arrived);
                       result != ReplyOk) {
                return result;
            }
        }
        next += inBlock;
    }
    return ReplyOk;
}

TransactResult CParameterReader::ReadOne(int station, int id, const Arrived &arrived)
{
    std::uint16_t value = 0;
    const TransactResult result = m_protocol.ReadParameter(station, id, &value);
    if (result == ReplyOk)
        arrived(id, value);
    return result;
}
