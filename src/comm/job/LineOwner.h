#pragma once

#include "comm/port/StopSignal.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// The one thread that talks to a line. Whatever needs the port hands the owner a job; the
// owner runs them one at a time, in the order they came, on its own thread, and nothing else
// touches the port. Several lines are several owners, side by side.
//
// Cancel stops the job that runs: every wait of its port ends at once (the thread's
// StopSignal, watched by PortInterrupt), so it ends within a moment, never after a time-out. A
// frame already going out is finished first, and after a cancelled job the owner listens the
// line quiet (the settle step) before the next job sends anything, so a reply still coming to
// the cancelled request is not taken for the next one's.
class LineOwner
{
public:
    using Job = std::function<void()>;

    // `name` is for the thread's name in a debugger ("qx-line" and the port's short name).
    explicit LineOwner(const std::string &name = "qx-line");
    // Cancels the job that runs, drops the queued ones (each told through its `dropped`) and
    // waits for the thread.
    ~LineOwner();
    LineOwner(const LineOwner &) = delete;
    LineOwner &operator=(const LineOwner &) = delete;

    // What brings the line back to quiet after a cancelled job; runs on the owner's thread
    // with the stop cleared. Set it before the first job (the protocol's listen).
    void SetSettle(Job settle);

    // Queues `job`; it runs after every job queued before. `dropped` runs instead, on the thread
    // that cancels, when the job is cancelled before it began. Returns the job's number.
    std::uint64_t Post(Job job, Job dropped = {});
    // Posts `job` and waits until it ended (the command line, which has nothing else to do).
    // On the owner's own thread it runs the job in place.
    void Run(const Job &job);

    // Stops the job that runs and drops those queued.
    void CancelAll();
    // Stops job `id` if it runs now; drops it if it waits. Nothing for a job that ended.
    void Cancel(std::uint64_t id);
    // Inside a job: whether it was cancelled. Also for the job's loops between requests.
    bool Cancelled() const { return m_stop.Raised(); }

    // A job runs or waits.
    bool Busy() const;
    // Returns once no job runs or waits.
    void WaitIdle();
    bool OnOwnerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Queued
    {
        std::uint64_t id = 0;
        Job job;
        Job dropped;
    };

    void Loop();
    void RunOne(Queued &queued);

    StopSignal m_stop;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    Job m_settle;
    std::uint64_t m_nextId = 1;
    // The settle after a cancelled job: busy, but no job of anyone's to cancel.
    static constexpr std::uint64_t kSettling = UINT64_MAX;

    std::uint64_t m_running = 0; // the id of the job that runs, kSettling, or 0 for none
    bool m_ending = false;
    std::thread m_thread;
};
