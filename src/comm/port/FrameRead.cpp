#include "comm/port/FrameRead.h"

#include "comm/port/CommResult.h"
#include "comm/port/ReadDeadline.h"

namespace {

// Where the first complete reply ends among the bytes from..count that just came, or 0. Each
// LF is a candidate end: a USB adapter or a network hands over bytes in packets, so a reply and
// whatever follows it often arrive in one read.
int CompleteFrameEnd(const char *buffer, int from, int count, const LinePort::CompleteTest &test)
{
    if (!test)
        return 0;
    for (int end = from + 1; end <= count; ++end) {
        if (buffer[end - 1] == '\n' && test(buffer, end))
            return end;
    }
    return 0;
}

} // namespace

int ReadFrame(const ByteSource &source, char *buffer, int capacity, int *count, bool withTimeouts,
              int timeoutMs, const LinePort::CompleteTest &complete,
              std::chrono::microseconds silenceLimit)
{
    *count = 0;
    ReadDeadline deadline(withTimeouts, timeoutMs);
    deadline.LimitSilence(silenceLimit);
    int got = 0;
    while (got < capacity) {
        const std::chrono::microseconds wait = deadline.Wait();
        if (wait.count() == 0 && deadline.Ending() == ReadDeadline::End::CallerLimit)
            return CommResult::TimedOut;
        if (wait.count() == 0)
            break;
        const int n = source(buffer + got, capacity - got, wait);
        if (n < 0)
            return -n;
        if (n == 0)
            continue;
        deadline.ByteArrived();
        const int before = got;
        got += n;
        if (const int frameEnd = CompleteFrameEnd(buffer, before, got, complete)) {
            got = frameEnd;
            break;
        }
    }
    *count = got;
    return 0;
}
