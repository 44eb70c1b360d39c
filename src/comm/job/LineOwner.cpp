/*
 * Runs queued jobs one at a time on a thread of its own. Post appends under m_mutex and wakes
 * Loop, which takes the front job, notes its id in m_running and passes it to RunOne; a stop found
 * raised afterwards leads to the settle step. The queue, m_running and m_ending are touched only
 * under m_mutex, while jobs and `dropped` callbacks run with it released, so they can call Post or
 * Busy without deadlock.
 */
#include "comm/job/LineOwner.h"

#include "comm/port/PortInterrupt.h"

#include <pthread.h>

LineOwner::LineOwner(const std::string &name)
{
    m_stop.Prepare();
    m_thread = std::thread([this, name] {
        // Linux keeps 15 characters of a thread's name.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        PortInterrupt::WatchOnThisThread(&m_stop);
        Loop();
        PortInterrupt::WatchOnThisThread(nullptr);
    });
}

LineOwner::~LineOwner()
{
    std::deque<Queued> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        dropped.swap(m_queue);
        // Unlike CancelAll, this interrupts a settle too, as no further job will need the quiet
        // line.
        if (m_running != 0)
            m_stop.Raise();
    }
    m_changed.notify_all();
    for (Queued &queued : dropped) {
        if (queued.dropped)
            queued.dropped();
    }
    m_thread.join();
}

void LineOwner::SetSettle(Job settle)
{
    const std::lock_guard lock(m_mutex);
    m_settle = std::move(settle);
}

std::uint64_t LineOwner::Post(Job job, Job dropped)
{
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        id = m_nextId++;
        m_queue.push_back({id, std::move(job), std::move(dropped)});
    }
    m_changed.notify_all();
    return id;
}

void LineOwner::Run(const Job &job)
{
    // Posting from the owner's thread would wait forever: the new job could not start before the
    // current one returned.
    if (OnOwnerThread()) {
        job();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    // Notifies with the lock held, because the mutex and condition variable are locals of the
    // waiting call and vanish once it wakes and returns.
    const auto finish = [&] {
        const std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_all();
    };
    // `finish` also serves as the dropped callback, so a cancel before the start still releases
    // the waiter. Capturing by reference works since Run stays here until then.
    Post(
        [&] {
            job();
            finish();
        },
        finish);
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

void LineOwner::CancelAll()
{
    std::deque<Queued> dropped;
    {
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_queue);
        // A settle is left to finish; cutting it short could let a late reply reach the next job.
        if (m_running != 0 && m_running != kSettling)
            m_stop.Raise();
    }
    // Emptying the queue may be what WaitIdle is waiting for.
    m_changed.notify_all();
    for (Queued &queued : dropped) {
        if (queued.dropped)
            queued.dropped();
    }
}

void LineOwner::Cancel(std::uint64_t id)
{
    Job dropped;
    {
        const std::lock_guard lock(m_mutex);
        if (m_running == id) {
            m_stop.Raise();
            return;
        }
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (it->id == id) {
                dropped = std::move(it->dropped);
                m_queue.erase(it);
                break;
            }
        }
    }
    m_changed.notify_all();
    if (dropped)
        dropped();
}

bool LineOwner::Busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_running != 0 || !m_queue.empty();
}

void LineOwner::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_running == 0 && m_queue.empty(); });
}

void LineOwner::Loop()
{
    for (;;) {
        Queued queued;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ending || !m_queue.empty(); });
            if (m_ending)
                return;
            queued = std::move(m_queue.front());
            m_queue.pop_front();
            // Set under the same lock as the pop, so Busy and WaitIdle never see the job as
            // neither queued nor running.
            m_running = queued.id;
        }
        RunOne(queued);
        {
            const std::lock_guard lock(m_mutex);
            m_running = 0;
        }
        m_changed.notify_all();
    }
}

void LineOwner::RunOne(Queued &queued)
{
    queued.job();
    // The job's closure may hold what its results go to; it goes before the next job starts.
    queued = {};
    Job settle;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stop.Raised())
            return;
        // Under the lock, with the job no longer the one running: a cancel that comes now
        // stops neither the settle nor the next job.
        m_stop.Clear();
        m_running = kSettling;
        // Copied so that it runs without the lock, and Post need not wait for it.
        settle = m_settle;
    }
    if (settle)
        settle();
}
