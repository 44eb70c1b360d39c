/*
 * Turns the newest settled journal row of a parameter into a one-line note. Note opens the journal
 * through OpenOnce, queries it, and has LocalTime put the stored UTC time into the local zone; a
 * journal failure comes back as the note's text.
 */
#include "journal/ChangeNotes.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

ChangeNotes::ChangeNotes(std::string path)
    : m_path(std::move(path))
{}

void ChangeNotes::OpenOnce()
{
    if (m_looked)
        return;
    // Set before the attempt, so neither a missing file nor a failed open is tried again.
    m_looked = true;
    std::error_code missing;
    m_present = std::filesystem::exists(m_path, missing);
    if (m_present && !m_journal.Open(m_path))
        m_error = m_journal.Error();
}

std::string ChangeNotes::Note(const std::string &port, int station, const std::string &code)
{
    OpenOnce();
    if (!m_present)
        return kNoWriteOnRecord;
    if (!m_error.empty())
        return m_error;
    std::optional<JournalRow> row;
    if (!m_journal.NewestWrite(port, station, code, row))
        return m_journal.Error();
    if (!row)
        return kNoWriteOnRecord;
    return "最近写入: " + LocalTime(row->time) + " " + row->user + " (" + row->program + ")";
}

std::string ChangeNotes::LocalTime(const std::string &utc)
{
    std::tm when{};
    char zone = 0;
    // The journal's own form (JournalTime); the milliseconds are left out of the note.
    if (std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%*3d%c", &when.tm_year, &when.tm_mon,
                    &when.tm_mday, &when.tm_hour, &when.tm_min, &when.tm_sec, &zone)
            != 7
        || zone != 'Z')
        return utc;
    // struct tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would take them as local time.
    const std::time_t seconds = timegm(&when);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || !localtime_r(&seconds, &local))
        return utc;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
