/*
 * Wraps the protocol's register read and write so that success also means the station asked has
 * answered.
 */
#include "monitor/StationTransfers.h"

#include "comm/protocol/DriveProtocol.h"

namespace {

TransactResult FromStation(TransactResult result, const CDriveProtocol &protocol, int station)
{
    // A failure keeps its own result; the address is compared only after ReplyOk.
    if (result == ReplyOk && ReplyStation(protocol.LastReply()) != station)
        return BadFrame;
    return result;
}

} // namespace

TransactResult ReadStationRegisters(CDriveProtocol &protocol, int station, std::uint16_t start,
                                    int count, std::uint16_t *values)
{
    // `values` may already be filled when BadFrame returns.
    return FromStation(protocol.ReadRegisters(station, start, count, values), protocol, station);
}

TransactResult WriteStationRegister(CDriveProtocol &protocol, int station, std::uint16_t reg,
                                    std::uint16_t value)
{
    return FromStation(protocol.WriteRegister(station, reg, value), protocol, station);
}
