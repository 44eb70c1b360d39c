#pragma once

#include "comm/protocol/Framing.h"
#include "monitor/MonitorChoice.h"
#include "monitor/MonitorContext.h"

#include <cstdint>
#include <functional>
#include <vector>

// The monitor command and the two ways a monitor starts: the single monitor on one station
// after reading its version and model, and the multi monitor after a loopback probe of the
// chosen stations.
class CMonitorStart
{
public:
    // Shows the station dialog on the choice; false when it was cancelled.
    using StationDialog = std::function<bool(MonitorChoice &choice)>;

    explicit CMonitorStart(MonitorContext monitor);

    // Command 32782. Does nothing while a monitor is open (Blocked); the desktop also asks the
    // line whether a scan runs before it comes here.
    void StartMonitor(const StationDialog &showDialog);
    static bool Blocked(const AppState &state);
    // The monitor the station dialog chose.
    void StartChosen(const MonitorChoice &choice);
    void StartSingleMonitor(int station);
    // Probes MonitorList.
    void StartMultiMonitor();
    void ResetMonitorTable();

    std::vector<int> MonitorList; // the stations chosen for the multi monitor, ascending

private:
    bool ReadIdentity(int station, std::uint16_t reg, int *value);
    // One loopback to each chosen station, once more after no reply or a bad frame.
    void Probe();
    // True once the probe was cancelled (CancelRequested set then).
    bool Stopped();
    TransactResult Loopback(int station);
    int FirstRow() const;

    MonitorContext m_monitor;
};
