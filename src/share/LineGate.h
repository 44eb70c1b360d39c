#pragma once

#include <functional>

class CDriveProtocol;

// How a server reaches the line it serves: whoever owns the line (the command line's owner
// thread, the desktop program's line jobs) runs the work on the line's owner thread, after the
// jobs queued before it, with the line's protocol. The server posts one request at a time, so
// the owner's own jobs (a read the technician started) take their turn between served ones.
class LineGate
{
public:
    using Work = std::function<void(CDriveProtocol &)>;
    using Dropped = std::function<void()>;

    virtual ~LineGate() = default;

    // `work` runs later on the owner's thread; `dropped` runs instead, on any thread, when the
    // work is cancelled or the line goes before it began. Exactly one of them runs.
    virtual void Post(Work work, Dropped dropped) = 0;
};
