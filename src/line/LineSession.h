#pragma once

#include "comm/job/LineSearch.h"
#include "document/AppState.h"
#include "document/FileLayout.h"
#include "line/LineOutcome.h"
#include "line/LinePrompts.h"

#include <functional>
#include <vector>

class CDriveProtocol;
class LineEvents;

// A drive's parameter set as a read left it.
struct DriveRead
{
    bool ok = false;
    bool timedOut = false;
    std::string reason;
    int model = -1;
    int version = -1;
    ValueArray values{};
};

// The work on one line: its port (open), application state of its own, and prompts that list
// failures instead of showing them. While the session lives the port's own messages come to
// it too. Nothing here is shared with another line, so each line can have its own thread.
class CLineSession
{
public:
    CLineSession(CDriveProtocol &protocol, const AppSettings &settings, LineEvents &events);
    ~CLineSession();
    CLineSession(const CLineSession &) = delete;
    CLineSession &operator=(const CLineSession &) = delete;

    // The stations of the list that hold a drive; a cancelled search says so in the report.
    SearchReport Search(const std::vector<int> &stations, const SearchSettings &settings);
    // Version, model and both groups, by the read sequence (blocks where the drive takes them).
    DriveRead ReadDrive(int station);

    // Works through the stations in turn, telling the events before and after each. Once the
    // user asks to stop, the adapter is gone or `stopAfter` says so of a station, the rest are
    // listed as not done, with the reason.
    using StationWork = std::function<StationOutcome(int station)>;
    std::vector<StationOutcome> EachStation(
        const std::vector<int> &stations, const StationWork &work,
        const std::function<bool(const StationOutcome &)> &stopAfter = {});

    // The user asked to stop, or the adapter went away.
    bool ShouldStop();
    bool LinkLost() const;
    // False once the link is gone (or was never there), with `outcome.lost` naming it: the
    // work stops there and says so, whatever it had reached.
    bool KeepsLink(LineOutcome &outcome) const;
    // Fills in the reason of a station that failed, from the last message the sequences drew.
    void FailedBecause(StationOutcome &outcome) const;

    CDriveProtocol &Protocol() { return m_protocol; }
    AppState &State() { return m_state; }
    LinePrompts &SessionPrompts() { return m_prompts; }
    LineEvents &Events() { return m_events; }

private:
    // Why the stations from here on are not done.
    std::string StopReason() const;

    CDriveProtocol &m_protocol;
    LineEvents &m_events;
    AppState m_state;
    LinePrompts m_prompts;
    Prompts &m_portPrompts;
};

// Parameters a read brings in, counted as the progress of one station.
inline constexpr int kStationReadSteps = kParamRows;
