/*
 * Takes in communication events, counts them per station and keeps a bounded list of them. Record
 * puts raw events in a pending queue, and Entries moves them, decoded, behind the older ones, so
 * reading is what pays for decoding. The CSV text goes through Entries too.
 */
#include "comm/log/CommLog.h"

#include "comm/log/SpreadsheetCsv.h"
#include "comm/log/TrafficMeaning.h"
#include "document/AtomicFile.h"

// At least 1, since trimming at capacity 0 would pop from two empty deques.
CCommLog::CCommLog(std::size_t capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{}

void CCommLog::Record(const CommEvent &event)
{
    // Counted before the pause test, so the counters go on while the list holds still.
    Count(event);
    if (m_paused)
        return;
    if (!m_origin)
        m_origin = event.time;
    // Decoded entries are older than pending ones, so the oldest is in m_pending only when
    // m_entries is empty.
    if (Size() == m_capacity) {
        if (!m_entries.empty())
            m_entries.pop_front();
        else
            m_pending.pop_front();
        ++m_trimmed;
    }
    m_pending.push_back(event);
    if (Changed)
        Changed();
}

const std::deque<CommLogEntry> &CCommLog::Entries() const
{
    // A pending event implies m_origin is set: Record sets it before queueing, and Clear drops
    // both together.
    for (const CommEvent &event : m_pending)
        m_entries.push_back(EntryOf(event, *m_origin));
    m_pending.clear();
    return m_entries;
}

void CCommLog::Count(const CommEvent &event)
{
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
    case CommEventKind::Mismatch:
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
    m_pending.clear();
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
    for (const CommLogEntry &entry : Entries())
        text += SpreadsheetCsvLine(EntryFields(entry));
    return text;
}

bool CCommLog::SaveCsv(const std::string &path, std::string *error) const
{
    return WriteFileAtomically(path, CsvText(), error);
}
