#pragma once

#include "comm/protocol/CommEvent.h"

#include <string>
#include <vector>

enum class CommDirection { None, Sent, Received };

// One line of the communication log: an event as the technician reads it.
struct CommLogEntry
{
    double ms = 0; // since the log began
    CommEventKind kind = CommEventKind::Request;
    CommDirection direction = CommDirection::None;
    int station = -1;  // of the frame, or of the request for events without a frame
    int function = -1; // likewise; an exception reply shows its own (83 for a read)
    int asked = -1;    // the station the request went to, which the counters go by
    std::string frame; // PrintableFrame of the bytes
    std::string meaning;
};

CommLogEntry EntryOf(const CommEvent &event, CommEvent::Clock::time_point origin);

// The columns of the log window and of the CSV file, in order.
std::vector<std::string> EntryHeadings();
std::vector<std::string> EntryFields(const CommLogEntry &entry);

// The entry as one line of text, the way qx725ctl --trace prints it.
std::string LogLine(const CommLogEntry &entry);
