/*
 * Owns the port and replaces it on assignment; a failed thread check ends here, with a message and
 * an abort.
 */
#include "comm/port/BoundPort.h"

#include <cstdio>
#include <cstdlib>

BoundPort::BoundPort(std::unique_ptr<LinePort> port)
    : m_port(std::move(port))
{}

BoundPort &BoundPort::operator=(std::unique_ptr<LinePort> port)
{
    m_port = std::move(port);
    return *this;
}

void BoundPort::OffThread()
{
    std::fputs("port used off the thread of its line's owner\n", stderr);
    std::abort();
}
