#include "comm/job/ParameterReader.h"

#include "comm/protocol/BlockPlan.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"

#include <algorithm>
#include <array>

CParameterReader::CParameterReader(CDriveProtocol &protocol, bool blocks)
    : m_protocol(protocol)
    , m_blocks(blocks)
{}

TransactResult CParameterReader::Read(int station, const std::vector<int> &ids,
                                      const Arrived &arrived)
{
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
        RegisterBlock block = PlanBlocks(rest, m_protocol.BlockLimit(station)).front();
        // A block as long as one read a moment ago would let a repeat of that one's reply pass
        // for its own.
        const std::uint32_t used = m_protocol.RecentReadCounts(station);
        while (block.count > 1 && (used & (std::uint32_t{1} << block.count)) != 0)
            block = PlanBlocks(rest, block.count - 1).front();
        std::size_t inBlock = 0;
        while (next + inBlock < registers.size()
               && registers[next + inBlock] < block.start + block.count)
            ++inBlock;
        if (block.count == 1) {
            if (const TransactResult one = ReadOne(station, ParamOfRegister(block.start), arrived);
                one != ReplyOk)
                return one;
            ++next;
            continue;
        }
        std::array<std::uint16_t, CDriveProtocol::kMaxBlock> values{};
        TransactResult result
            = m_protocol.ReadBlockOnce(station, block.start, block.count, values.data());
        // A reply that could not be trusted says nothing of the drive's blocks.
        if (result == BadFrame && m_protocol.LastFailureDoubtful())
            result = m_protocol.ReadRegisters(station, block.start, block.count, values.data());
        if (result == BadFrame && m_protocol.LastFailureDoubtful())
            return result;
        if (result != ReplyOk) {
            // Refused: the same registers again in halves, down to one. Silence may mean a
            // drive that is gone rather than one that drops long requests, so the first of
            // them is read alone first; a silent drive then fails as it would one by one.
            m_protocol.LimitBlocks(station, block.count / 2);
            if (result == ReplyException)
                continue;
            if (const TransactResult one = ReadOne(station, ParamOfRegister(block.start), arrived);
                one != ReplyOk)
                return one;
            ++next;
            continue;
        }
        for (std::size_t n = next; n < next + inBlock; ++n)
            arrived(ParamOfRegister(registers[n]),
                    values[static_cast<std::size_t>(registers[n] - block.start)]);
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
