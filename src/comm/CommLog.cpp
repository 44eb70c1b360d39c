/*
 * Keeps the latest line events in a bounded list and separate counters for each station. Record
 * feeds both, but the counters also run while the log is paused and do not shrink when old entries
 * drop out, so they can exceed what the list shows. The CSV text is made from the list alone, and
 * Clear resets both.
 */
#include "comm/CommLog.h"

#include "comm/SpreadsheetCsv.h"
#include "comm/TrafficMeaning.h"
#include "document/AtomicFile.h"

// A capacity of 0 becomes 1, because Record would otherwise call pop_front on an empty list.
CCommLog::CCommLog(std::size_t capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{}

void CCommLog::Record(const CommEvent &event)
{
    Count(event);
    if (m_paused)
        return;
    // Entries are built against the first event recorded since the start or the last Clear. This
    // time stays when that event is trimmed, so later entries keep the same zero.
    if (!m_origin)
        m_origin = event.time;
    // With a capacity of 3, the fourth event removes the first and m_trimmed becomes 1.
    if (m_entries.size() == m_capacity) {
        m_entries.pop_front();
        ++m_trimmed;
    }
    m_entries.push_back(EntryOf(event, *m_origin));
    if (Changed)
        Changed();
}

void CCommLog::Count(const CommEvent &event)
{
    // The station comes from the request, so a time-out without any reply is still counted for the
    // station asked. A new station starts from zeroed counters.
    StationCounters &counters = m_counters[FrameStation(event.request)];
    switch (event.kind) {
    case CommEventKind::Request:
        ++counters.transactions;
        break;
    case CommEventKind::Retry:
        ++counters.retries;
        break;
    case CommEventKind::Timeout:
        ++counters.timeouts;
        break;
    case CommEventKind::BadFrame:
    case CommEventKind::WrongLength:
        ++counters.badFrames;
        break;
    case CommEventKind::Exception:
        ++counters.exceptions;
        break;
    default:
        break;
    }
}

StationCounters CCommLog::Totals() const
{
    StationCounters totals;
    for (const auto &[station, counters] : m_counters)
        totals += counters;
    return totals;
}

void CCommLog::Clear()
{
    m_entries.clear();
    m_trimmed = 0;
    m_counters.clear();
    m_origin.reset();
    if (Changed)
        Changed();
}

std::string CCommLog::CsvText() const
{
    std::string text(kUtf8Bom);
    text += SpreadsheetCsvLine(EntryHeadings());
    for (const CommLogEntry &entry : m_entries)
        text += SpreadsheetCsvLine(EntryFields(entry));
    return text;
}

bool CCommLog::SaveCsv(const std::string &path, std::string *error) const
{
    return WriteFileAtomically(path, CsvText(), error);
}
