/*
 * Queues a copy of each event; m_target is looked up when the job runs, so a null target drops it.
 */
#include "ui/QueuedRecorder.h"

#include "comm/protocol/CommEvent.h"
#include "ui/LineJobs.h"

void QueuedRecorder::Record(const CommEvent &event)
{
    m_jobs.PostGui([this, event] {
        if (m_target)
            m_target->Record(event);
    });
}
