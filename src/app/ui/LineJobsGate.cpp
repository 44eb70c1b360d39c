#include "app/ui/LineJobsGate.h"

#include "app/ui/DriveCommands.h"
#include "ui/LineJobs.h"

#include <QObject>

#include <atomic>
#include <memory>

CLineJobsGate::CLineJobsGate(CDriveCommands &drive, QObject *context)
    : m_drive(drive)
    , m_context(context)
{}

void CLineJobsGate::Post(Work work, Dropped dropped)
{
    QMetaObject::invokeMethod(
        m_context.data(),
        // The drive commands outlive the gate, which may go before this runs.
        [drive = &m_drive, work = std::move(work), dropped = std::move(dropped)] {
            // The jobs' end comes whether the job ran or was dropped (a cancel, a disconnect).
            auto ran = std::make_shared<std::atomic<bool>>(false);
            drive->Jobs().Submit(
                [drive, ran, work] {
                    *ran = true;
                    work(drive->Protocol());
                },
                [ran, dropped] {
                    if (!*ran)
                        dropped();
                });
        },
        Qt::QueuedConnection);
}
