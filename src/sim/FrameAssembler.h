#pragma once

#include <chrono>
#include <deque>
#include <string>

// Cuts the bytes a drive receives into frames, each from ":" to LF, as a drive does.
class FrameAssembler
{
public:
    using Clock = std::chrono::steady_clock;

    void Feed(const char *bytes, std::size_t count, Clock::time_point now);

    // The oldest complete frame and when its ":" arrived; false when none is complete.
    bool Next(std::string &frame, Clock::time_point &heardAt);

private:
    struct Heard
    {
        std::string frame;
        Clock::time_point at;
    };

    std::deque<Heard> m_complete;
    std::string m_partial;
    bool m_inFrame = false;
    Clock::time_point m_startedAt;
};
