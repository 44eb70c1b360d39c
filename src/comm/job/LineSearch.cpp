#include "comm/job/LineSearch.h"

#include "comm/job/StopCheck.h"

#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/Loopback.h"
#include "document/AppState.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kLoopbackCharacters = 2 * 17; // request and reply
constexpr int kFullAllowanceMs = 400;       // the read's time-out for a silent drive

// The port's silence limit for the length of one quick loopback.
class SilenceLimit
{
public:
    SilenceLimit(CDriveProtocol &protocol, std::chrono::microseconds limit)
        : m_protocol(protocol)
        , m_before(protocol.SilenceLimit())
    {
        protocol.SetSilenceLimit(limit);
    }
    ~SilenceLimit() { m_protocol.SetSilenceLimit(m_before); }
    SilenceLimit(const SilenceLimit &) = delete;
    SilenceLimit &operator=(const SilenceLimit &) = delete;

private:
    CDriveProtocol &m_protocol;
    std::chrono::microseconds m_before;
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

std::chrono::microseconds CLineSearch::StationWait(const SearchSettings &settings)
{
    // To the microsecond: a silent station costs its wait, and a whole line's 254 of them
    // would add up a rounding to the millisecond into a quarter of a second.
    const long long baud = std::max(settings.baud, 1);
    const long long bits = std::clamp(settings.characterBits, 7, 12);
    const std::chrono::microseconds wire((kLoopbackCharacters * bits * 1'000'000 + baud - 1)
                                         / baud);
    return wire + std::chrono::milliseconds(std::max(settings.waitMs, 0));
}

int CLineSearch::StationWaitMs(const SearchSettings &settings)
{
    return static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(StationWait(settings)).count());
}

int CLineSearch::CharacterBits(int dataBits, int parity, int stopBits)
{
    return 1 + dataBits + (parity != 0 ? 1 : 0) + (stopBits == 2 ? 2 : 1);
}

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
    const std::set<int> listed(stations.begin(), stations.end());
    std::set<int> found;
    std::vector<int> doubtful; // stations whose window another frame disturbed
    const auto take = [&](int candidate) {
        if (listed.count(candidate) && !found.count(candidate) && answers(candidate))
            found.insert(candidate);
    };
    m_prompts.SetProgressRange(0, static_cast<int>(stations.size()));
    bool stopped = false;
    for (int station : stations) {
        m_prompts.SetProgressText(StationSearchText(station));
        m_prompts.StepProgress();
        if ((stopped = StopAsked(m_prompts, m_state)))
            break;
        const Window window = settings.thorough ? Window{{station}, false}
                                                : QuickLoopback(station, StationWait(settings));
        if (window.disturbed)
            doubtful.push_back(station);
        for (int candidate : window.candidates)
            take(candidate);
        if ((stopped = m_protocol.DeviceLost() || StopAsked(m_prompts, m_state)))
            break;
    }
    // A drive later than the allowance at the last stations answers after them: the search
    // hears the line out for as long as a reply may take.
    if (!stopped && !settings.thorough) {
        report.hearOutMs = kFullAllowanceMs - report.stationWaitMs;
        for (int heard : m_protocol.StationsHeard(report.hearOutMs))
            take(heard);
    }
    // Before the search ends, every disturbed window's station is asked again with the full
    // allowance; one that still cannot be told leaves the search unsettled.
    for (std::size_t n = 0; n < doubtful.size() && !stopped; ++n) {
        const int station = doubtful[n];
        if (found.count(station))
            continue;
        const Settled settled = Settle(station);
        for (int other : settled.others)
            take(other);
        if (settled.there)
            take(station);
        else if (!settled.absent)
            report.unsettled.push_back(station);
        stopped = m_protocol.DeviceLost() || StopAsked(m_prompts, m_state);
    }
    report.cancelled = m_state.CancelRequested;
    report.settled = !stopped && report.unsettled.empty();
    report.found.assign(found.begin(), found.end());
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return report;
}

CLineSearch::Window CLineSearch::QuickLoopback(int station, std::chrono::microseconds wait)
{
    const SilenceLimit limit(m_protocol, wait);
    int replyStation = 0;
    const TransactResult result = SendLoopback(m_protocol, station, &replyStation);
    if (result == NoReply)
        return {};
    // A late reply of an earlier station: that one is there, this one is still unknown (and
    // its own reply, if any, may come as late).
    if (replyStation != station && replyStation > 0)
        return {{replyStation}, true};
    if (result == BadFrame)
        return {{}, true};
    return {{station}, false};
}

CLineSearch::Settled CLineSearch::Settle(int station)
{
    // The scan's rule with its full time-outs: one loopback more after a silent or a foreign
    // or damaged answer. Silent at the end means not there; foreign or damaged twice, unknown.
    Settled settled;
    for (int attempt = 0; attempt < 2 && !settled.there; ++attempt) {
        int replyStation = 0;
        const TransactResult result = SendLoopback(m_protocol, station, &replyStation);
        settled.absent = result == NoReply;
        if (result != NoReply && replyStation == station)
            settled.there = true;
        else if (replyStation > 0 && replyStation != station)
            settled.others.push_back(replyStation);
    }
    return settled;
}
