#pragma once

#include "comm/protocol/CommRecorder.h"

#include <string>
#include <vector>

class CDriveProtocol;
struct SimRequest;

// The least time a figure's traffic can take on the line: every character that went out or
// came back at the line's speed, and the pauses the rules make everybody keep. Those are the
// drives' quiet time before a request that follows a reply, the 50 ms gap that ends a reply
// shorter than the read under the plain gap rule, and for every reply that never came the
// wire time it would have had and the allowance a drive is given to start it (as a fast
// search waits for a silent station).
//
// Attached to a protocol it counts what the protocol reports, from Restart() on, and hands
// every event on to the recorder that was there before (the communication log of the log
// figures), which it puts back when it goes.
class WireFloor : public CommRecorder
{
public:
    static constexpr int kBitsPerCharacter = 10; // 8N1
    static constexpr double kQuietSeconds = 0.002;
    static constexpr double kGapSeconds = 0.050;

    WireFloor(CDriveProtocol &protocol, int baud);
    ~WireFloor() override;
    WireFloor(const WireFloor &) = delete;
    WireFloor &operator=(const WireFloor &) = delete;

    // The floor of requests as a simulated line heard them, each answered with the reply it
    // calls for or not at all, with our end-of-frame rule.
    static double OfRequests(const std::vector<SimRequest> &requests, int baud);

    void Record(const CommEvent &event) override;
    // From now on; whether the line was heard last is kept, so the first request's quiet
    // time still counts.
    void Restart();

    // A pause the sequence keeps that no frame shows: the search hearing the line out after
    // its last station.
    void AddPause(double seconds) { m_pauseSeconds += seconds; }

    double Seconds() const;
    // The part of Seconds() that is pauses rather than characters.
    double PauseSeconds() const { return m_pauseSeconds; }

private:
    explicit WireFloor(int baud);

    void Sent(const std::string &request);
    void Received(const std::string &request, int characters, bool gapRule);
    void Silent(const std::string &request);

    CDriveProtocol *m_protocol = nullptr;
    CommRecorder *m_next = nullptr;
    int m_baud;
    long m_characters = 0;
    double m_pauseSeconds = 0;
    bool m_heardLast = false;
};

// The characters of the reply a request calls for: 11 + 4n for a read of n registers, 17 for
// a loopback or a write.
int ReplyCharactersOf(const std::string &request);
