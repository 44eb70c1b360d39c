/*
 * Turns a raw communication event into a readable entry and lays that entry out as text. EntryOf
 * takes station and function from the request, then lets a received frame override them.
 * EntryFields words the entry in the column order of EntryHeadings, and LogLine pads those same
 * fields into one aligned line.
 */
#include "comm/log/CommLogEntry.h"

#include "comm/log/TrafficMeaning.h"

#include <cstdio>

namespace {

bool CarriesReceivedBytes(CommEventKind kind)
{
    switch (kind) {
    case CommEventKind::Reply:
    case CommEventKind::Exception:
    case CommEventKind::BadFrame:
    case CommEventKind::Mismatch:
    case CommEventKind::LateReply:
    case CommEventKind::EchoRemoved:
        return true;
    default:
        return false;
    }
}

std::string TimeText(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

std::string DirectionText(CommDirection direction)
{
    switch (direction) {
    case CommDirection::Sent:
        return "发送";
    case CommDirection::Received:
        return "接收";
    case CommDirection::None:
        break;
    }
    return {};
}

std::string Number(const char *format, int value)
{
    // A negative number means unknown and leaves the column blank instead of printing a sign.
    if (value < 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Pads to a width in terminal columns; the direction words are two wide characters each.
std::string Padded(std::string text, std::size_t columns, std::size_t shownColumns)
{
    if (shownColumns < columns)
        text.append(columns - shownColumns, ' ');
    return text;
}

} // namespace

// Times are relative to `origin`, so entries of one log need the same origin to be comparable.
CommLogEntry EntryOf(const CommEvent &event, CommEvent::Clock::time_point origin)
{
    CommLogEntry entry;
    entry.ms = std::chrono::duration<double, std::milli>(event.time - origin).count();
    entry.kind = event.kind;
    // `asked` stays with the request even when the reply names another station; `station` may
    // change below.
    entry.asked = FrameStation(event.request);
    entry.station = entry.asked;
    entry.function = FrameFunction(event.request);
    if (event.kind == CommEventKind::Request) {
        entry.direction = CommDirection::Sent;
        entry.frame = PrintableFrame(event.request);
    } else if (CarriesReceivedBytes(event.kind) || !event.bytes.empty()) {
        entry.direction = CommDirection::Received;
        entry.frame = PrintableFrame(event.bytes);
        // What arrived speaks for itself when it is a frame at all.
        if (const int station = FrameStation(event.bytes); station >= 0)
            entry.station = station;
        // An exception reply to function 03 carries 83, which then replaces the request's 03 in
        // the entry.
        if (const int function = FrameFunction(event.bytes); function >= 0)
            entry.function = function;
    }
    entry.meaning = EventMeaning(event);
    return entry;
}

std::vector<std::string> EntryHeadings()
{
    return {"时间 (ms)", "方向", "站号", "功能", "原始帧", "含义"};
}

std::vector<std::string> EntryFields(const CommLogEntry &entry)
{
    return {TimeText(entry.ms),
            DirectionText(entry.direction),
            Number("%03d", entry.station),
            Number("%02X", entry.function),
            entry.frame,
            entry.meaning};
}

std::string LogLine(const CommLogEntry &entry)
{
    const std::vector<std::string> fields = EntryFields(entry);
    // Padding an empty string first puts the spaces in front, so the time is right-aligned: "12.5"
    // gets six spaces to fill 10 columns.
    std::string line = Padded("", 10, fields[0].size()) + fields[0] + " ms  ";
    // The width is passed as 4 because size() counts UTF-8 bytes, 6 for a direction word that
    // takes 4 columns. An empty direction still gets its 4 spaces.
    line += Padded(fields[1], 4, fields[1].empty() ? 0 : 4) + "  ";
    line += Padded(fields[2], 3, fields[2].size()) + "  ";
    line += Padded(fields[3], 2, fields[3].size()) + "  ";
    line += Padded(fields[4], 25, fields[4].size()) + "  " + fields[5];
    return line;
}
