/*
 * Keeps two lists: request frames with the number of replies still owed, and stations out of step.
 * Sent and Answered move the counts, StationToResync consults both lists before a request goes
 * out, and InStep takes a station off both.
 */
#include "comm/protocol/OwedReplies.h"

#include "comm/protocol/ReplyMatch.h"

#include <algorithm>

namespace {

// Station and function code: the characters 1..4 of a frame.
bool SameStationAndFunction(const std::string &a, const std::string &b)
{
    return a.size() >= 5 && b.size() >= 5 && a.compare(1, 4, b, 1, 4) == 0;
}

} // namespace

void OwedReplies::Sent(const std::string &request)
{
    for (Owed &owed : m_owed) {
        if (owed.frame == request) {
            ++owed.copies;
            return;
        }
    }
    // A new frame that finds the list full is not recorded; marking its station makes the next
    // request there wait instead.
    if (m_owed.size() >= kMaxOwed) {
        OutOfStep(RequestStation(request.c_str()));
        return;
    }
    m_owed.push_back({request, 1});
}

void OwedReplies::Answered(const std::string &request)
{
    const auto found = std::find_if(m_owed.begin(), m_owed.end(),
                                    [&](const Owed &owed) { return owed.frame == request; });
    if (found != m_owed.end() && --found->copies <= 0)
        m_owed.erase(found);
}

void OwedReplies::OutOfStep(int station)
{
    if (std::find(m_outOfStep.begin(), m_outOfStep.end(), station) == m_outOfStep.end())
        m_outOfStep.push_back(station);
}

int OwedReplies::StationToResync(const std::string &request) const
{
    const int station = RequestStation(request.c_str());
    if (std::find(m_outOfStep.begin(), m_outOfStep.end(), station) != m_outOfStep.end())
        return station;
    // With a read (03) owed by station 1, a read of another register there must wait, while a
    // write (06) or the identical read may go.
    for (const Owed &owed : m_owed) {
        if (owed.frame != request && SameStationAndFunction(owed.frame, request))
            return station;
    }
    return -1;
}

void OwedReplies::InStep(int station)
{
    std::erase_if(m_owed, [station](const Owed &owed) {
        return RequestStation(owed.frame.c_str()) == station;
    });
    std::erase(m_outOfStep, station);
}

void OwedReplies::Clear()
{
    m_owed.clear();
    m_outOfStep.clear();
}
