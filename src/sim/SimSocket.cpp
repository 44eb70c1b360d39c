/*
 * Accepts TCP connections on the loopback interface and holds at most one of them as the line.
 * Listen opens the port and records the address to connect to; once a poll shows a connection
 * waiting, Accept puts it in the place of the current client. Both descriptors are owned here,
 * with -1 meaning none.
 */
#include "sim/SimSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

SimSocket::~SimSocket()
{
    Close();
}

bool SimSocket::Listen(int port, std::string *error)
{
    Close();
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Loopback only: the simulator is for this computer's tests, not for the plant network.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The first failing call ends the chain, so errno is its own. getsockname overwrites the
    // address, so with port 0 the string below gets the port the system picked.
    if (m_listenFd < 0 || ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 4) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": "
                     + std::strerror(errno);
        Close();
        return false;
    }
    m_address = "tcp://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    return true;
}

void SimSocket::Accept()
{
    const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // A connection that is gone again before this call leaves the present client in place.
    if (client < 0)
        return;
    DropClient();
    const int on = 1;
    // Replies go out byte by byte at the line's pace; each must leave at once.
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_clientFd = client;
}

void SimSocket::DropClient()
{
    if (m_clientFd >= 0)
        ::close(m_clientFd);
    m_clientFd = -1;
}

void SimSocket::Close()
{
    DropClient();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
    m_address.clear();
}
