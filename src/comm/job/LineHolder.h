#pragma once

#include <memory>
#include <string>

class CDriveProtocol;
class HolderServer;
class LineOwner;

// Lets the user's other programs use the serial line this program holds: while the protocol's
// port is an open device of this computer, a socket beside it (HolderSocket) takes their
// transactions (HolderServer), and each runs as a job of the line's owner, in order among the
// program's own, by the protocol's rules (CDriveProtocol::Relay). The other program keeps its
// own journal and its own checks of the replies; this one only carries its frames.
//
// Made once for the line: it follows the port's opens and closes from then on, itself
// serving at once when the port is open already. The protocol and the owner outlive it.
class LineHolder
{
public:
    LineHolder(LineOwner &owner, CDriveProtocol &protocol);
    // Stops serving; on the owner's thread, after the job that runs.
    ~LineHolder();
    LineHolder(const LineHolder &) = delete;
    LineHolder &operator=(const LineHolder &) = delete;

private:
    // On the owner's thread: the socket up while the port is a device held, down otherwise.
    void Follow();

    LineOwner &m_owner;
    CDriveProtocol &m_protocol;
    std::string m_device; // what the socket serves, empty while none
    std::unique_ptr<HolderServer> m_server;
};
