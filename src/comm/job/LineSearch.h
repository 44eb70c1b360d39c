#pragma once

#include <chrono>

#include <functional>
#include <string>
#include <vector>

class CDriveProtocol;
class Prompts;
struct AppState;

// How long the search waits for a loopback.
struct SearchSettings
{
    static constexpr int kDefaultWaitMs = 30;

    int baud = 38400;            // the line's speed, for the wire time of a loopback
    int characterBits = 10;      // start, data, parity and stop bits: 8N1 unless told
    int waitMs = kDefaultWaitMs; // the drive's turnaround allowance on top of it
    bool thorough = false;       // every station by the scan's own time-outs instead
};

// What a search did, for the user to judge whether a slow drive may have been missed.
struct SearchReport
{
    std::vector<int> searched;
    std::vector<int> found; // ascending
    int stationWaitMs = 0;  // what one silent station was given (0 when thorough)
    // How long the line was heard out after the last station, for a reply later than the
    // allowance that no next station's window would catch (0 when thorough).
    int hearOutMs = 0;
    bool thorough = false;
    bool cancelled = false;
    // Every station searched is known to be there or not: false when the search was stopped
    // or a station gave no clear answer even to the full allowance (those in `unsettled`).
    bool settled = true;
    std::vector<int> unsettled;
    double seconds = 0;
};

// Finds every drive on a line, not just the first. A silent station costs the scan two
// loopbacks of 400 ms; a drive answers within the wire time of the exchange and a few
// milliseconds, so each station gets one loopback with only that long to start its reply.
// Each station that answers so is confirmed by the caller's rule (by default the scan's: one
// loopback more after a silent or damaged one, any reply that starts with ":"). A reply that
// comes from another station than the one asked (a drive later than the allowance) makes that
// station a candidate too, and the window it fell in is doubtful: that station is asked again
// with the full allowance before the search ends. Thorough: every station by the confirming
// rule alone.
//
// The caller owns the cancellable progress window; the search sets its range and text, steps
// it, asks before and after every station whether to stop (StopAsked) and stops when
// CancelRequested is set. The desktop runs it inside a transfer job, which keeps other
// commands away.
class CLineSearch
{
public:
    using Confirm = std::function<bool(int station)>;

    CLineSearch(CDriveProtocol &protocol, Prompts &prompts, AppState &state);

    SearchReport Run(const std::vector<int> &stations, const SearchSettings &settings,
                     const Confirm &confirm = {});

    // The scan's rule for one station, with the full time-outs.
    static bool AnswersByScanRule(CDriveProtocol &protocol, int station);
    // Wire time of a loopback and its reply at the line's speed and framing, plus the
    // allowance: what a silent station is given, and the same rounded up for the report.
    static std::chrono::microseconds StationWait(const SearchSettings &settings);
    static int StationWaitMs(const SearchSettings &settings);
    // The bits of one character on the wire with these line settings (the link's codes:
    // parity 0 none, stop bits 0 one, 2 two).
    static int CharacterBits(int dataBits, int parity, int stopBits);

private:
    // What one station's short window brought: the stations heard, and whether a frame
    // other than the station's own reply (another station's, a damaged one) came.
    struct Window
    {
        std::vector<int> candidates;
        bool disturbed = false;
    };
    // A disturbed window's station asked again with the full allowance.
    struct Settled
    {
        bool there = false;
        bool absent = false;
        std::vector<int> others; // stations heard instead
    };

    Window QuickLoopback(int station, std::chrono::microseconds wait);
    Settled Settle(int station);

    CDriveProtocol &m_protocol;
    Prompts &m_prompts;
    AppState &m_state;
};

// "站号_007 ... ... ...": the progress text of every search of stations.
std::string StationSearchText(int station);
