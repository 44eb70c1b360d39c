#pragma once

#include <chrono>
#include <string>

// What the drive protocol tells a recorder about one step of the traffic on the line. Every
// event carries the request it belongs to, so a reply can be read in the light of what was
// asked.
enum class CommEventKind {
    Request,     // a request went out
    Reply,       // a reply that passed the check
    Exception,   // an exception reply
    BadFrame,    // a reply with a bad digit or a wrong LRC
    Mismatch,    // a reply that passed the check but does not answer the request
    Resync,      // a probe goes out to bring the line back in step before the request
    LateReply,   // a frame that came while the probe was awaited: a reply given up earlier
    Timeout,     // nothing that starts with ":" came; `bytes` holds whatever did come
    Retry,       // the request is sent again
    EchoRemoved, // the adapter's echo of the request, taken off the front of the reply
    PortError,   // the device failed a write or a read
};

struct CommEvent
{
    using Clock = std::chrono::steady_clock;

    CommEventKind kind = CommEventKind::Request;
    Clock::time_point time;
    std::string request; // the whole request frame, CR LF included
    std::string bytes;   // what went out or came in, for the kinds that have bytes
    int attempt = 1;     // Retry: the number of the transaction that starts now
    int error = 0;       // PortError: the errno of the failing call
    std::string device;  // PortError: the device path
};
