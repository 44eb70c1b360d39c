#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Which rows a query of the journal returns. Every field left empty or unset matches every
// row; the rows come oldest first, and `limit` keeps the newest of them.
struct JournalFilter
{
    std::string port;
    std::optional<int> station;
    std::string code;
    // An ISO 8601 UTC time or a leading part of one ("2026-12-31", "2026-12-31T08:00"): rows
    // written at that time or later. Times are compared as text, which orders them because
    // every row's time has the same fixed form.
    std::string since;
    std::size_t limit = 0; // 0: no limit
};
