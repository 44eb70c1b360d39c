#pragma once

#include "comm/protocol/Framing.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDriveProtocol;

// Reads a set of parameters of one station and hands on each value as it comes. With blocks
// on, the registers are read in blocks of consecutive registers as large as the station takes:
// a block that fails (an exception, a bad frame, a reply of the wrong length, no reply) is
// read again in blocks of half its size, down to one register, and the station is read in
// blocks no longer from then on while the port stays open. A block that drew no answer is
// followed by a read of its first register alone, so that a drive that answers nothing fails
// as it would one by one instead of once for every halving. With blocks off, the parameters
// are read one by one in the order given. Either way each single register is read with the
// retry rule, and the values handed on are exactly what a read one by one gives.
class CParameterReader
{
public:
    using Arrived = std::function<void(int id, std::uint16_t value)>;

    CParameterReader(CDriveProtocol &protocol, bool blocks);

    // ReplyOk once every value came; otherwise the result of the read that failed, whose reply
    // stands in the protocol's LastReply(). Values that came before a failure were handed on.
    TransactResult Read(int station, const std::vector<int> &ids, const Arrived &arrived);

private:
    TransactResult ReadOne(int station, int id, const Arrived &arrived);

    CDriveProtocol &m_protocol;
    bool m_blocks;
};
