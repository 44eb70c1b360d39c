/*
 * Binds each posted job to the gate's protocol, so the gate must outlive queued jobs.
 */
#include "share/OwnerGate.h"

#include "comm/job/LineOwner.h"

void OwnerGate::Post(Work work, Dropped dropped)
{
    m_owner.Post([this, work = std::move(work)] { work(m_protocol); }, std::move(dropped));
}
