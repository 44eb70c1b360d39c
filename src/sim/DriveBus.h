#pragma once

#include "sim/LineSettings.h"
#include "sim/SimDrive.h"
#include "sim/SimFrame.h"
#include "sim/SimulatedLine.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

// What the line sends back after a request: the request heard again (an adapter that hears
// itself), then after the latency the reply, if any drive gives one.
struct LinePlan
{
    std::string echo;
    std::string reply;
    std::chrono::milliseconds latency{0};
    std::chrono::milliseconds byteGap{0}; // extra pause after every reply character
    LineSettings framing;                 // of the reply's characters
};

// The drives on the line and the log of what they heard. Not thread-safe: SimulatedLine
// guards it with its mutex.
class DriveBus
{
public:
    using Clock = std::chrono::steady_clock;

    DriveBus(const SimLineConfig &config, Clock::time_point now);

    SimDrive *Find(int station);

    // The settings to give a real port: the first drive's own, else the factory ones.
    LineSettings LinkSettings() const;

    // The framing of a request's characters: what the tty shows, completed by the addressed
    // drive's own settings when they agree with it.
    LineSettings RequestFraming(int station, const TtyLineView &view);

    // Every drive hears the request; the addressed one acts on it and may answer. The log
    // keeps the requests of the master behind the tty (`logged`), not another master's.
    LinePlan Hear(const SimFrame &request, const std::string &frame, const TtyLineView &view,
                  Clock::time_point now, bool logged = true);

    std::vector<SimRequest> Log() const { return {m_log.begin(), m_log.end()}; }
    void ClearLog() { m_log.clear(); }

private:
    LinePlan Answer(SimDrive &drive, const SimFrame &request, const std::string &frame,
                    const TtyLineView &view, Clock::time_point now);
    void Broadcast(const SimFrame &request, const TtyLineView &view, Clock::time_point now);
    static bool Hears(const SimDrive &drive, const TtyLineView &view);

    std::vector<SimDrive> m_drives;
    std::deque<SimRequest> m_log;
    std::size_t m_logLimit;
    std::chrono::milliseconds m_latency;
};
