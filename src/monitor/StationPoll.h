#pragma once

#include "monitor/MonitorTable.h"

#include <memory>
#include <string>
#include <vector>

class CDriveProtocol;
class CMonitorPoll;
class Prompts;
struct AppState;

// The monitor's poll for the command line: the four reads of a monitor window (the frequency
// limits, the outputs, the status and one chosen parameter) made by the monitor's own poll
// steps into a MonitorTable of its own, and the values written as the monitor windows show
// them. A failed read is reported by the monitor's rule for a window that is not open (the
// standard time-out, check error or exception report, which qx725ctl prints on stderr) and
// ends the station's poll for this cycle.
class CStationPoll
{
public:
    CStationPoll(CDriveProtocol &protocol, Prompts &prompts, AppState &state, int paramId);
    ~CStationPoll();

    // True when all four reads passed.
    bool Poll(int station);

    // The columns of a line and of the CSV file: time, station, the values, the chosen
    // parameter, the limits and the outcome.
    std::vector<std::string> Headings() const;
    // The last poll of the station; without values when it failed.
    std::vector<std::string> Fields(int station, const std::string &time) const;

    // One value of the last poll by a name for programs, its text as the monitor windows show
    // it and its unit ("" for a state).
    struct Value
    {
        const char *name;
        std::string text;
        const char *unit;
    };
    // The values of the last poll of the station (the chosen parameter aside); none when it
    // failed.
    std::vector<Value> Values(int station) const;
    // Why the last poll of the station failed ("超时", a check error, an exception); empty when
    // it passed.
    const std::string &Failure(int station) const;

private:
    // What went wrong with the last read, in words, from the reply it left.
    std::string FailureText() const;

    class NoWindows;
    CDriveProtocol &m_protocol;
    AppState &m_state;
    int m_paramId;
    MonitorTable m_table;
    std::unique_ptr<NoWindows> m_windows;
    std::unique_ptr<CMonitorPoll> m_poll;
    std::vector<std::string> m_failures = std::vector<std::string>(kMonitorRecords);
};
