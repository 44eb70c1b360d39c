#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the journal's database, finalized when it goes. Values reach the
// statement only through its bound parameters, never through the text of the SQL, so nothing
// a user typed or a drive sent can change what a statement does.
class JournalStatement
{
public:
    JournalStatement(sqlite3 *db, const char *sql);
    ~JournalStatement();
    JournalStatement(const JournalStatement &) = delete;
    JournalStatement &operator=(const JournalStatement &) = delete;

    // Parameters are numbered from 1, as SQLite numbers them. A failed bind is kept and
    // returned by the next Step, so a caller checks once.
    void Bind(int index, const std::string &text);
    void Bind(int index, std::int64_t number);
    void BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or the error (the prepare's or a bind's first).
    int Step();
    // Ready to run again with new values.
    void Reset();

    // Columns are numbered from 0.
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;

private:
    void Keep(int result);

    sqlite3_stmt *m_statement = nullptr;
    int m_result = 0; // the first failure since the last Reset; 0 (SQLITE_OK) while none
};
