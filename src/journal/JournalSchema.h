#pragma once

struct sqlite3;

// The layout of the journal's database. Its version is kept in PRAGMA user_version: 0 is a new,
// empty file; each step brings a database one version up, so a journal written by any older
// program is brought to this one's layout and keeps its rows.
inline constexpr int kJournalSchemaVersion = 1;

// Brings the database from `version` to `version + 1` inside the caller's transaction; the
// SQLite result code.
int JournalMigrationStep(sqlite3 *db, int version);
