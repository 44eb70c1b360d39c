/*
 * Wraps one SQLite statement and gathers its errors in m_result. The constructor, the binds and
 * Step record failures through Keep, so a caller can prepare, bind and then check just what Step
 * returns. Once a round is done, Reset makes the same statement ready for other values.
 */
#include "journal/JournalStatement.h"

#include <sqlite3.h>

JournalStatement::JournalStatement(sqlite3 *db, const char *sql)
{
    Keep(sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr));
}

JournalStatement::~JournalStatement()
{
    sqlite3_finalize(m_statement);
}

void JournalStatement::Keep(int result)
{
    if (m_result == SQLITE_OK && result != SQLITE_OK)
        m_result = result;
}

void JournalStatement::Bind(int index, const std::string &text)
{
    // A failed prepare leaves m_statement null, and its error waits for Step. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the caller's string may go before Step.
    if (m_statement)
        Keep(sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT));
}

void JournalStatement::Bind(int index, std::int64_t number)
{
    if (m_statement)
        Keep(sqlite3_bind_int64(m_statement, index, number));
}

void JournalStatement::BindNull(int index)
{
    if (m_statement)
        Keep(sqlite3_bind_null(m_statement, index));
}

int JournalStatement::Step()
{
    if (m_result != SQLITE_OK)
        return m_result;
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Keep(result);
    return result;
}

void JournalStatement::Reset()
{
    // Without a statement the prepare's error stays, so Step goes on returning it.
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_result = SQLITE_OK;
}

std::string JournalStatement::Text(int column) const
{
    // The text is fetched before its size, since fetching may convert the value and change its
    // byte count. A NULL column gives a null pointer.
    const unsigned char *text = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char *>(text), static_cast<std::size_t>(size));
}

std::int64_t JournalStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}
