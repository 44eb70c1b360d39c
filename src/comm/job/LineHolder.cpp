#include "comm/job/LineHolder.h"

#include "comm/job/HolderServer.h"
#include "comm/job/LineOwner.h"
#include "comm/port/HolderSocket.h"
#include "comm/protocol/DriveProtocol.h"

#include <cerrno>
#include <fstream>
#include <unistd.h>

namespace {

std::string OwnName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Each exchange runs behind the program's own jobs. A job dropped by a cancel answers too, so
// the other program hears at once instead of at its time-out. The jobs may outlive the holder:
// they take the protocol, never the holder.
HolderServer::Runner Runner(LineOwner &owner, CDriveProtocol &protocol)
{
    return [&owner, &protocol](const HeldLineWire::Exchange &exchange,
                               const HolderServer::Answer &answer) {
        owner.Post(
            [&protocol, exchange, answer] {
                HeldLineWire::Reply reply;
                reply.result = protocol.Relay(exchange.frame, exchange.capacity, exchange.complete,
                                              exchange.silenceUs, &reply.bytes);
                answer(reply);
            },
            [answer] {
                answer(HeldLineWire::Reply{ECANCELED, {}});
            });
    };
}

} // namespace

LineHolder::LineHolder(LineOwner &owner, CDriveProtocol &protocol)
    : m_owner(owner)
    , m_protocol(protocol)
{
    m_owner.Run([this] {
        m_protocol.SetPortWatch([this] { Follow(); });
        Follow();
    });
}

LineHolder::~LineHolder()
{
    m_owner.Run([this] {
        m_protocol.SetPortWatch({});
        m_server.reset();
    });
}

void LineHolder::Follow()
{
    const std::string device = m_protocol.HoldsDevice() ? m_protocol.DevicePath() : std::string();
    if (device != m_device) {
        m_server.reset();
        m_device = device;
        if (!device.empty()) {
            std::string why;
            if (const std::string path = HolderSocket::PathFor(device, &why); !path.empty())
                m_server = std::make_unique<HolderServer>(path, Runner(m_owner, m_protocol));
        }
    }
    if (m_server)
        m_server->SetGreeting({static_cast<int>(::getpid()), OwnName(), m_protocol.Setting()});
}
