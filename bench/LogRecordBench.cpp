#include "LogRecordBench.h"

#include "comm/log/CommLog.h"
#include "comm/protocol/CommEvent.h"

#include <chrono>
#include <cstdio>

namespace {

// F07 read from station 1 and its answer, 50.00 Hz.
const std::string kRequest = ":010300080001F3\r\n";
const std::string kReply = ":01030213885F\r\n";

// As the protocol makes them: the whole request with every event, the bytes of this one.
CommEvent Event(CommEventKind kind, const std::string &bytes)
{
    CommEvent event;
    event.kind = kind;
    event.time = CommEvent::Clock::now();
    event.request = kRequest;
    event.bytes = bytes;
    return event;
}

void RecordTransaction(CCommLog &log)
{
    log.Record(Event(CommEventKind::Request, kRequest));
    log.Record(Event(CommEventKind::Reply, kReply));
}

} // namespace

double LogRecordBench::MicrosecondsPerTransaction(int transactions)
{
    CCommLog log;
    int changes = 0;
    log.Changed = [&changes] {
        ++changes;
    };
    // Filled first: the steady state of a long session is a full list.
    while (log.Size() < log.Capacity())
        RecordTransaction(log);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < transactions; ++n)
        RecordTransaction(log);
    const std::chrono::duration<double, std::micro> spent
        = std::chrono::steady_clock::now() - start;
    return changes > 0 ? spent.count() / transactions : 0;
}

std::string LogRecordBench::Line(double microseconds)
{
    char line[96];
    std::snprintf(line, sizeof line, "log-record us_per_transaction=%.3f goal=%.1f", microseconds,
                  kGoalMicroseconds);
    return line;
}
