#pragma once

#include "comm/protocol/CommRecorder.h"

class CLineJobs;

// The recorder the protocol of a line holds: it records on the line's owner thread and hands
// each event to the window's recorder (the communication log) on the window's thread, without
// waiting. The target is set and used on the window's thread only.
class QueuedRecorder : public CommRecorder
{
public:
    explicit QueuedRecorder(CLineJobs &jobs)
        : m_jobs(jobs)
    {}

    void SetTarget(CommRecorder *target) { m_target = target; }
    CommRecorder *Target() const { return m_target; }

    void Record(const CommEvent &event) override;

private:
    CLineJobs &m_jobs;
    CommRecorder *m_target = nullptr;
};
