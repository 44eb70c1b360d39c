/*
 * Searches a list of stations for drives that answer a loopback and returns them in a report. In a
 * quick search QuickLoopback names a candidate under a silence limit of its own, and the candidate
 * must then pass the confirm check; a thorough search goes straight to that check. Messages are
 * pumped before and after each station, and a cancel request or a lost device ends the loop with
 * what was found so far.
 */
#include "comm/LineSearch.h"

#include "comm/DriveProtocol.h"
#include "comm/Loopback.h"
#include "document/AppState.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kBitsPerCharacter = 11;       // the most a character takes: 8 data bits, parity, stop
constexpr int kLoopbackCharacters = 2 * 17; // request and reply

// The port's silence limit for the length of one quick loopback.
class SilenceLimit
{
public:
    // The old limit is saved before the new one is set, and the destructor puts it back on
    // whichever path the scope is left.
    SilenceLimit(CDriveProtocol &protocol, int ms)
        : m_protocol(protocol)
        , m_before(protocol.SilenceLimit())
    {
        protocol.SetSilenceLimit(ms);
    }
    ~SilenceLimit() { m_protocol.SetSilenceLimit(m_before); }
    // A copy would restore the limit a second time, possibly after someone else had changed it.
    SilenceLimit(const SilenceLimit &) = delete;
    SilenceLimit &operator=(const SilenceLimit &) = delete;

private:
    CDriveProtocol &m_protocol;
    int m_before;
};

} // namespace

std::string StationSearchText(int station)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_%03d ... ... ...", station);
    return Text(TextId::Station) + suffix;
}

CLineSearch::CLineSearch(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

int CLineSearch::StationWaitMs(const SearchSettings &settings)
{
    // A baud rate of zero or less counts as 1, which keeps the division below valid.
    const int baud = std::max(settings.baud, 1);
    // Rounded up to whole milliseconds: at 9600 baud 374 bits take 38.96 ms, so 39. With waitMs 50
    // the station gets 89 ms.
    const int wireMs = (kLoopbackCharacters * kBitsPerCharacter * 1000 + baud - 1) / baud;
    return wireMs + std::max(settings.waitMs, 0);
}

// Silence or a damaged reply earns one more try, and the last try decides. Two bad frames count as
// present, a bad frame followed by silence does not.
bool CLineSearch::AnswersByScanRule(CDriveProtocol &protocol, int station)
{
    TransactResult result = SendLoopback(protocol, station);
    if (result == NoReply || result == BadFrame)
        result = SendLoopback(protocol, station);
    return result != NoReply;
}

SearchReport CLineSearch::Run(const std::vector<int> &stations, const SearchSettings &settings,
                              const Confirm &confirm)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    SearchReport report;
    report.searched = stations;
    report.thorough = settings.thorough;
    report.stationWaitMs = settings.thorough ? 0 : StationWaitMs(settings);
    const Confirm answers = confirm ? confirm : [this](int station) {
        return AnswersByScanRule(m_protocol, station);
    };
    // A late reply can name a station that was not asked for, so candidates are checked against
    // this set.
    const std::set<int> listed(stations.begin(), stations.end());
    std::set<int> found;
    // The earlier value is put back at the end, so a search inside a longer transfer does not
    // clear its flag. The loop therefore leaves by break, not by return.
    const bool wasBusy = std::exchange(m_state.TransferBusy, true);
    m_prompts.SetProgressRange(0, static_cast<int>(stations.size()));
    for (int station : stations) {
        m_prompts.SetProgressText(StationSearchText(station));
        m_prompts.StepProgress();
        if (!PumpTwice())
            break;
        const std::vector<int> candidates = settings.thorough
                                                ? std::vector<int>{station}
                                                : QuickLoopback(station, report.stationWaitMs);
        for (int candidate : candidates) {
            // The set lookups come first, so a station already found is not sent another confirm
            // request.
            if (listed.count(candidate) && !found.count(candidate) && answers(candidate))
                found.insert(candidate);
        }
        if (m_protocol.DeviceLost() || !PumpTwice())
            break;
    }
    m_state.TransferBusy = wasBusy;
    // A lost device ends the loop too, but does not by itself mark the report as cancelled.
    report.cancelled = m_state.CancelRequested;
    report.found.assign(found.begin(), found.end());
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return report;
}

std::vector<int> CLineSearch::QuickLoopback(int station, int waitMs)
{
    // Ends with this function, so the confirm check runs under the port's usual limit again.
    const SilenceLimit limit(m_protocol, waitMs);
    int replyStation = 0;
    // Only silence rules a station out here; a bad frame or an exception still makes a candidate.
    if (SendLoopback(m_protocol, station, &replyStation) == NoReply)
        return {};
    // A late reply of an earlier station: that one is there, this one is still unknown (and
    // its own reply, if any, may come as late).
    if (replyStation != station && replyStation > 0)
        return {replyStation};
    return {station};
}

bool CLineSearch::PumpTwice()
{
    for (int n = 0; n < 2; ++n) {
        m_prompts.PumpMessage();
        // Tested after each pump, since handling a message may be what sets the flag.
        if (m_state.CancelRequested)
            return false;
    }
    return true;
}
