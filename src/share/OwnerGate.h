#pragma once

#include "share/LineGate.h"

class CDriveProtocol;
class LineOwner;

// The gate of a line whose owner thread is at hand with its protocol (the command line, the
// tests).
class OwnerGate : public LineGate
{
public:
    OwnerGate(LineOwner &owner, CDriveProtocol &protocol)
        : m_owner(owner)
        , m_protocol(protocol)
    {}

    void Post(Work work, Dropped dropped) override;

private:
    LineOwner &m_owner;
    CDriveProtocol &m_protocol;
};
