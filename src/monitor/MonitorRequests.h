#pragma once

#include "comm/protocol/Framing.h"
#include "monitor/MonitorContext.h"
#include "monitor/MonitorRequestKind.h"

#include <vector>

// Carries out what the monitor windows ask for (message 3054): the command word, the
// frequency command and one parameter value, each written to the station.
class CMonitorRequests
{
public:
    explicit CMonitorRequests(MonitorContext monitor);

    // A request that arrives while another exchange or a monitor message is under way (posted
    // just before it, and delivered by the nested loop of one of its boxes) is held back and
    // carried out by RunHeld, so that no exchange starts in the middle of another sequence.
    void OnMonitorRequest(int kind, int station);
    // Carries out the requests held back, once nothing is under way any more.
    void RunHeld();
    bool HasHeld() const { return !m_held.empty(); }

    void SendCommandWord(int station);
    void SendFrequencyCommand(int station);
    // `paramId` is the parameter chosen when the request came: the choice may have changed
    // since, and the value waiting is that parameter's.
    void SendParameterValue(int station, int paramId);

private:
    struct Held
    {
        MonitorRequestKind kind;
        int station;
        int paramId;
        bool operator==(const Held &) const = default;
    };

    void Run(const Held &request);
    bool NeedConnected();
    void Report(TransactResult result, int station);

    MonitorContext m_monitor;
    std::vector<Held> m_held;
};
