#pragma once

#include "share/LineGate.h"

#include <QPointer>

class CDriveCommands;
class QObject;

// The gate of the desktop program's line: a served request becomes a job of the line's
// (CLineJobs), handed over on the window's thread, so that it takes its turn among the
// technician's commands and the state's copies meet as for any other job.
class CLineJobsGate : public LineGate
{
public:
    // `context`: the window's object the hand-over runs on; once it is gone, nothing more is
    // handed over.
    CLineJobsGate(CDriveCommands &drive, QObject *context);

    // From any thread.
    void Post(Work work, Dropped dropped) override;

private:
    CDriveCommands &m_drive;
    QPointer<QObject> m_context;
};
