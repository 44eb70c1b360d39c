#pragma once

#include <string>

// qx725ctl publish for a plant's eight lines of eight drives, every second, against simulated
// lines at 38400 bit/s and the bench's own mosquitto: the processor time the eight publishers
// take in a minute, and how long after a poll ended its message reached a client of the
// broker (median and longest).
class PublishBench
{
public:
    static constexpr int kLines = 8;
    static constexpr int kDrivesPerLine = 8;

    // Measures for `seconds` once every publisher has read its drives; the line it prints, or
    // "" after saying on stderr what failed.
    std::string Run(int seconds);
};
