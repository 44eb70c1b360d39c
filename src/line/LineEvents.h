#pragma once

struct StationOutcome;

// What the work on a line tells whoever watches it, and how it learns that the user wants it
// to stop. Every call comes from the thread the work runs on; the defaults do nothing.
class LineEvents
{
public:
    virtual ~LineEvents() = default;

    // The search has come to its done-th station of total.
    virtual void Searching(int /*done*/, int /*total*/) {}
    // Work on a station begins: index counts from 0 over `count` stations.
    virtual void StationStarted(int /*station*/, int /*index*/, int /*count*/) {}
    // Parameters of the current station done so far, of `total`.
    virtual void StationProgress(int /*done*/, int /*total*/) {}
    virtual void StationFinished(const StationOutcome & /*outcome*/) {}
    // Asked between transactions, on the work's thread (a window answers from the job's cancel
    // and its own flag, never by running its events here). True stops the work at the next
    // point where it can stop without leaving a drive half written.
    virtual bool CancelRequested() { return false; }
};
