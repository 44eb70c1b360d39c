#pragma once

struct CommEvent;

// Whoever wants to see the traffic on the line: the communication log window, qx725ctl's
// --trace. The drive protocol calls it synchronously, on the one thread, for every event; with
// no recorder set the protocol builds no event at all.
class CommRecorder
{
public:
    virtual ~CommRecorder() = default;
    virtual void Record(const CommEvent &event) = 0;
};
