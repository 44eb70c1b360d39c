#include "ui/LineJobs.h"

#include "comm/job/LineHolder.h"
#include "comm/job/LineOwner.h"

#include <QEventLoop>
#include <QThread>

#include <utility>

CLineJobs::CLineJobs(QObject *parent)
    : QObject(parent)
    , m_owner(std::make_unique<LineOwner>())
{}

CLineJobs::~CLineJobs()
{
    {
        // A job waiting for an answer of the window gets none: it ends as cancelled.
        const std::lock_guard lock(m_callMutex);
        m_closing = true;
    }
    m_callAnswered.notify_all();
    m_pending.clear();
    // The holder lets go on the owner's thread: the job that runs ends first, at once.
    m_owner->CancelAll();
    m_holder.reset();
    m_owner.reset();
}

void CLineJobs::SetSettle(Job settle)
{
    m_owner->SetSettle(std::move(settle));
}

void CLineJobs::HoldForOtherPrograms(CDriveProtocol &protocol)
{
    m_holder = std::make_unique<LineHolder>(*m_owner, protocol);
}

void CLineJobs::Submit(Job job, Job done, Kind kind)
{
    m_pending.push_back({std::move(job), std::move(done), kind});
    if (kind == Kind::Transfer)
        ++m_transfers;
    if (!m_running)
        StartNext();
    else if (kind == Kind::Transfer)
        emit BusyChanged(); // the commands a transfer keeps away go grey while it waits
}

void CLineJobs::StartNext()
{
    if (m_pending.empty()) {
        emit BusyChanged();
        if (m_whenIdle)
            QMetaObject::invokeMethod(
                this, [this] { RunWhenIdle(); }, Qt::QueuedConnection);
        return;
    }
    Pending next = std::move(m_pending.front());
    m_pending.pop_front();
    m_running = true;
    // The owner is idle and every result of the job before is in: the line takes the
    // window's copy now, while its thread waits for work.
    if (m_handover.toLine)
        m_handover.toLine();
    // Run or dropped, the window hears of the end the same way.
    const auto ended
        = [this, kind = next.kind, done = std::make_shared<Job>(std::move(next.done))] {
              QMetaObject::invokeMethod(
                  this, [this, done, kind] { Ended(*done, kind); }, Qt::QueuedConnection);
          };
    m_runningId = m_owner->Post(
        [job = std::move(next.job), ended] {
            job();
            ended();
        },
        ended);
    emit BusyChanged();
}

void CLineJobs::Ended(const Job &done, Kind kind)
{
    if (m_handover.toWindow)
        m_handover.toWindow();
    m_running = false;
    if (kind == Kind::Transfer)
        --m_transfers;
    if (done)
        done();
    StartNext();
}

void CLineJobs::RunCommand(const Job &job, Kind kind)
{
    bool ended = false;
    QEventLoop loop;
    Submit(
        job,
        [&] {
            ended = true;
            loop.quit();
        },
        kind);
    if (!ended)
        loop.exec();
}

void CLineJobs::CancelAll()
{
    m_owner->CancelAll();
}

void CLineJobs::CancelRunning()
{
    if (m_running)
        m_owner->Cancel(m_runningId);
}

void CLineJobs::CancelAllThen(Job idle)
{
    CancelAll();
    m_whenIdle = std::move(idle);
    if (!Busy())
        QMetaObject::invokeMethod(
            this, [this] { RunWhenIdle(); }, Qt::QueuedConnection);
}

void CLineJobs::RunWhenIdle()
{
    if (Busy() || !m_whenIdle)
        return;
    const Job idle = std::exchange(m_whenIdle, {});
    idle();
}

bool CLineJobs::Cancelled() const
{
    return m_owner->Cancelled();
}

void CLineJobs::WaitIdle()
{
    while (Busy()) {
        QEventLoop loop;
        const QMetaObject::Connection changed
            = connect(this, &CLineJobs::BusyChanged, &loop, &QEventLoop::quit);
        if (Busy())
            loop.exec();
        disconnect(changed);
    }
}

void CLineJobs::CallGui(const Job &call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    auto answered = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        this,
        [this, &call, answered] {
            {
                const std::lock_guard lock(m_callMutex);
                if (m_closing)
                    return;
            }
            if (m_handover.toWindow)
                m_handover.toWindow();
            ++m_answering;
            call();
            --m_answering;
            if (m_handover.toLine)
                m_handover.toLine();
            {
                const std::lock_guard lock(m_callMutex);
                *answered = true;
            }
            m_callAnswered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_callMutex);
    m_callAnswered.wait(lock, [&] { return *answered || m_closing; });
}

void CLineJobs::PostGui(Job call)
{
    // Called on the window's thread itself (a test that runs a sequence there), it shows at once.
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}
