/*
 * Builds the request in a local buffer, sends it through the protocol and returns the result.
 */
#include "comm/protocol/Loopback.h"

#include "comm/protocol/DriveProtocol.h"

TransactResult SendLoopback(CDriveProtocol &protocol, int station, int *replyStation)
{
    CDriveProtocol::FrameBuffer request{};
    CDriveProtocol::FrameBuffer reply{};
    const int length = CDriveProtocol::BuildLoopback(request, station);
    const TransactResult result = protocol.Transact(request.data(), length, reply.data(),
                                                    CDriveProtocol::kShortReplyCapacity, 1);
    // After BadFrame the pair is read all the same, so the station counts only together with the
    // result.
    if (replyStation != nullptr)
        *replyStation = result == NoReply ? 0 : ReplyStation(reply.data());
    return result;
}
