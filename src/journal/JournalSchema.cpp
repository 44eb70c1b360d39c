#include "journal/JournalSchema.h"

#include <sqlite3.h>

#include <string>

namespace {

// Version 1: a row a parameter write. AUTOINCREMENT keeps an id from ever being given twice,
// even after the newest rows were deleted, so an id named in a report or an undo stays that
// row's. The index serves the queries of one drive's parameter (history, verify, undo).
constexpr const char *kVersion1 = R"sql(
CREATE TABLE writes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    time TEXT NOT NULL,
    user TEXT NOT NULL,
    program TEXT NOT NULL,
    port TEXT NOT NULL,
    station INTEGER NOT NULL,
    model INTEGER NOT NULL,
    code TEXT NOT NULL,
    before TEXT NOT NULL,
    after TEXT NOT NULL,
    outcome TEXT NOT NULL
);
CREATE INDEX writes_by_parameter ON writes (port, station, code, id);
)sql";

} // namespace

int JournalMigrationStep(sqlite3 *db, int version)
{
    const char *step = nullptr;
    switch (version) {
    case 0:
        step = kVersion1;
        break;
    default:
        return SQLITE_INTERNAL;
    }
    const int result = sqlite3_exec(db, step, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        return result;
    // PRAGMA takes no bound parameter; the number is ours, never a user's.
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(version + 1);
    return sqlite3_exec(db, setVersion.c_str(), nullptr, nullptr, nullptr);
}
