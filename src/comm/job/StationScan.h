#pragma once

#include "comm/protocol/Framing.h"

#include <vector>

class CDriveProtocol;
class Prompts;
struct AppState;

// Looks for the first drive that answers among a list of stations, with the cancellable
// progress window. Each station gets a loopback, and one more when the first found nothing
// readable; any reply that starts with ":" counts as a drive there, and the stations after it
// are not probed. Between the steps (three times a station) it asks whether to stop
// (StopAsked). The desktop runs it inside a transfer job, which keeps other commands away.
class CStationScan
{
public:
    CStationScan(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    // The station found, or 0 when none answered or the user cancelled (CancelRequested).
    int Run(const std::vector<int> &stations);

private:
    int Probe(const std::vector<int> &stations);
    TransactResult Loopback(int station);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
};
