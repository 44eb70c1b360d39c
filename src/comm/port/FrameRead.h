#pragma once

#include "comm/port/LinePort.h"

#include <chrono>
#include <functional>

// Where a read gets its bytes: waits up to `wait` (negative: for ever) and puts at most `room`
// bytes into `buffer`. Returns their number; 0 when none came in time, or when what came carried
// no data (a network port's own protocol bytes); -errno when the device or connection failed.
using ByteSource = std::function<int(char *buffer, int room, std::chrono::microseconds wait)>;

// The read rule of every port: the read ends when `capacity` bytes came, 50 ms after the last
// byte once one came, or 400 ms after it started (with `withTimeouts`), or when `complete`
// says the bytes up to an LF are a whole reply, whose length `count` then is. A caller's limit
// (timeoutMs >= 0) ends it as CommResult::TimedOut. With `silenceLimit` >= 0 a read that saw
// no byte that long ends as a silent one (LinePort::SetSilenceLimit). Returns 0, TimedOut or
// the errno.
int ReadFrame(const ByteSource &source, char *buffer, int capacity, int *count, bool withTimeouts,
              int timeoutMs, const LinePort::CompleteTest &complete,
              std::chrono::microseconds silenceLimit = std::chrono::microseconds(-1));
