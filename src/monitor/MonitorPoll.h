#pragma once

#include "monitor/MonitorContext.h"

#include <cstdint>

// The periodic poll of the monitored stations into MonitorTable, run on every tick of the
// main frame's poll timer. Each step is one read; a step that fails is reported and ends the
// station's poll for this tick.
class CMonitorPoll
{
public:
    explicit CMonitorPoll(MonitorContext monitor);

    // The timer tick: polls only while the link is up, nothing else is under way and a
    // monitor window is open.
    void OnPollTimer();

    bool PollLimits(int station);
    bool PollOutputs(int station);
    bool PollStatus(int station);
    bool PollParameter(int station);

private:
    void PollSingle();
    void PollMulti();
    // The steps after the limits; false when the multi monitor closed meanwhile.
    bool PollRestOfStation(int station);
    bool Read(int station, std::uint16_t start, int count, std::uint16_t *values);

    MonitorContext m_monitor;
};
