#pragma once

#include "comm/log/CommLogEntry.h"
#include "comm/log/StationCounters.h"
#include "comm/protocol/CommRecorder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

// The communication log behind the log window: the latest entries, at most `capacity` of them
// so that a day of polling cannot fill the memory, and the counters of every station asked.
// Paused, the list takes no new entries (so it holds still to be read) while the counters go
// on counting. An event is kept as it came and decoded into its entry only when the entries are
// read, so that a log nobody looks at costs a transaction little more than a copy.
class CCommLog : public CommRecorder
{
public:
    // About a quarter of an hour of a single monitor's polling.
    static constexpr std::size_t kDefaultCapacity = 20000;

    explicit CCommLog(std::size_t capacity = kDefaultCapacity);

    void Record(const CommEvent &event) override;

    // Decodes what came since the last call.
    const std::deque<CommLogEntry> &Entries() const;
    std::size_t Size() const { return m_entries.size() + m_pending.size(); }
    std::size_t Capacity() const { return m_capacity; }
    // Entries let go from the front since the last Clear: a view that knows how many it saw
    // can tell how many of its rows went.
    std::uint64_t Trimmed() const { return m_trimmed; }
    const std::map<int, StationCounters> &Counters() const { return m_counters; }
    StationCounters Totals() const;

    void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }
    // Forgets the entries and the counters; the times start again from the next event.
    void Clear();

    // The entries under a heading line, as a spreadsheet reads them.
    std::string CsvText() const;
    bool SaveCsv(const std::string &path, std::string *error = nullptr) const;

    // Runs after every entry taken in and after Clear.
    std::function<void()> Changed;

private:
    void Count(const CommEvent &event);

    std::size_t m_capacity;
    // The older part decoded, the newer part as it came; together in order.
    mutable std::deque<CommLogEntry> m_entries;
    mutable std::deque<CommEvent> m_pending;
    std::uint64_t m_trimmed = 0;
    std::map<int, StationCounters> m_counters;
    std::optional<CommEvent::Clock::time_point> m_origin;
    bool m_paused = false;
};
