#pragma once

#include <string>
#include <vector>

// The requests whose replies may still be on their way: each one sent and not answered by a
// matching reply, since the line of its station was last known to be in step. A drive answers
// in the order it hears, so a late reply can be told from the answer to the next request only
// when the two requests differ in station or function; a request sent again is answered just
// as well by the reply to an earlier copy of itself.
class OwedReplies
{
public:
    // A request went out: one more reply may come for it.
    void Sent(const std::string &request);
    // A reply that matches the request came: one copy fewer is owed.
    void Answered(const std::string &request);
    // The station whose owed replies could pass for the answer to `request` (same station,
    // same function, another frame), or -1 when the request may go out as it is.
    int StationToResync(const std::string &request) const;
    // The station's drive answered a request sent after all of these: none is owed any more.
    void InStep(int station);
    // Something came from the station's line that no request owed: its next request of any
    // kind waits for a resync.
    void OutOfStep(int station);
    void Clear();

private:
    struct Owed
    {
        std::string frame;
        int copies = 0;
    };
    // A station with more distinct requests owed than this counts as out of step as a whole.
    static constexpr std::size_t kMaxOwed = 256;

    std::vector<Owed> m_owed;
    std::vector<int> m_outOfStep; // stations whose next request of any kind waits for a resync
};
