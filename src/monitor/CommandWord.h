#pragma once

#include <cstdint>

struct StationMonitor;

// The drive's command word with a station's pending requests applied: run, stop, forward,
// reverse and fault reset in that order, then every terminal switch flipped against the state
// the last poll read. The requests are cleared; every other bit stays as read. The reset bit
// is only ever set: the drive takes it as a request of its own.
std::uint16_t ApplyCommandRequests(std::uint16_t word, StationMonitor &record);
