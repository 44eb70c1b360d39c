#pragma once

// What the log counts for one station: the requests sent to it and how they went.
struct StationCounters
{
    long transactions = 0; // request frames sent, repeats included
    long retries = 0;      // of those, repeats after a time-out or a bad frame
    long timeouts = 0;
    long badFrames = 0; // a bad digit, a wrong LRC or the wrong frame for the request
    long exceptions = 0;

    StationCounters &operator+=(const StationCounters &other);
    bool operator==(const StationCounters &) const = default;
};

inline StationCounters &StationCounters::operator+=(const StationCounters &other)
{
    transactions += other.transactions;
    retries += other.retries;
    timeouts += other.timeouts;
    badFrames += other.badFrames;
    exceptions += other.exceptions;
    return *this;
}
