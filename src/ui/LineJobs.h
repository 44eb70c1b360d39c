#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CDriveProtocol;
class LineHolder;
class LineOwner;

// The window's side of a line's owner thread. The window hands a job over and goes on: the job
// runs on the owner's thread (LineOwner), its results come back on the window's thread.
//
// The line keeps its own copy of what its jobs read and change (the application state, the
// monitor's table); the window keeps its copy. The copies meet only when the line's thread is
// parked: when a job starts (the line takes the window's copy), whenever a job asks the window
// something (CallGui: the window takes the line's changes, answers, and the line takes the
// window's copy back) and when a job ends. So no value is ever read on one thread while the
// other writes it, and no lock is held while a drive is waited for.
class CLineJobs : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<void()>;

    // What a job holds the line for. A transfer (the connect with its scan, the monitor's
    // probe, the line window's work) keeps connect, write, the drive compare, the monitor's
    // start and the main window's close away while it runs or waits; any other job only
    // queues what comes after it.
    enum class Kind {
        Exchange,
        Transfer,
    };

    // How the two copies meet (set by whoever owns them): `toLine` makes the line's copy the
    // window's; `toWindow` brings the line's changes since the last meeting into the window's.
    struct Handover
    {
        Job toLine;
        Job toWindow;
    };

    explicit CLineJobs(QObject *parent = nullptr);
    // Cancels what runs and waits for the owner's thread.
    ~CLineJobs() override;

    void SetHandover(Handover handover) { m_handover = std::move(handover); }
    // What brings the line back to quiet after a cancelled job (runs on the owner's thread).
    void SetSettle(Job settle);
    // The user's other programs that find the line's device held hand their transactions to
    // this line, which runs them among its jobs (LineHolder) while `protocol`'s port is open.
    void HoldForOtherPrograms(CDriveProtocol &protocol);

    // Queues `job` for the owner's thread; `done` runs on the window's thread after it ended.
    // Jobs start one after another, in the order they were handed over.
    void Submit(Job job, Job done = {}, Kind kind = Kind::Exchange);
    // Submits `job` and returns once it ended, the window's events going on meanwhile (a
    // command whose dialogs come before and after its line work). A command the user starts
    // meanwhile is queued behind it and returns after it.
    void RunCommand(const Job &job, Kind kind = Kind::Exchange);
    // A job runs or waits.
    bool Busy() const { return m_running || !m_pending.empty(); }
    // A transfer runs or waits: the line's own answer, asked for by the command rules.
    bool TransferBusy() const { return m_transfers > 0; }
    // Stops the job that runs (its waits end at once) and drops those that wait.
    void CancelAll();
    // Stops the job that runs only; those that wait still run (a monitor window that closes
    // during its poll cycle stops the cycle, not a command the user queued behind it).
    void CancelRunning();
    // Cancels as CancelAll and has `idle` run from the window's event loop once no job runs or
    // waits: for the window's work that must not wait for the line here (a close while a job's
    // box is up, whose job ends only once the box is answered).
    void CancelAllThen(Job idle);
    // The window is answering a job's CallGui now (a box of the job's is up): the job cannot
    // end before that answer, so waiting for it here would wait forever.
    bool AnsweringLine() const { return m_answering > 0; }
    // On the owner's thread: whether the job that runs was cancelled.
    bool Cancelled() const;
    // Returns once no job runs or waits, the window's events going on (tests, closing).
    void WaitIdle();

    // On the owner's thread: runs `call` on the window's thread with the copies handed over,
    // and waits for it (a dialog, a question, a document to fill). On the window's thread it
    // runs in place.
    void CallGui(const Job &call);
    // On the owner's thread: has `call` run on the window's thread later, without waiting and
    // without the copies (progress).
    void PostGui(Job call);

signals:
    // A job started or the last one ended; a command started or ended.
    void BusyChanged();

private:
    struct Pending
    {
        Job job;
        Job done;
        Kind kind = Kind::Exchange;
    };

    void StartNext();
    void RunWhenIdle();
    void Ended(const Job &done, Kind kind);

    Handover m_handover;
    std::deque<Pending> m_pending;
    bool m_running = false;
    int m_transfers = 0; // transfers that run or wait
    int m_answering = 0; // CallGui calls under way on the window's thread
    Job m_whenIdle;      // CancelAllThen's
    // A call of the line's that the window has not answered, and whether the window is gone.
    std::mutex m_callMutex;
    std::condition_variable m_callAnswered;
    bool m_closing = false;
    // The owner's number of the job that runs.
    std::uint64_t m_runningId = 0;
    std::unique_ptr<LineOwner> m_owner;
    std::unique_ptr<LineHolder> m_holder; // goes before the owner
};
