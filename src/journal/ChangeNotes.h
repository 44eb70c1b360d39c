#pragma once

#include "journal/Journal.h"

#include <string>

// Why a parameter holds what it holds, as far as this program's record knows: the newest write
// of it that says what the drive took ("最近写入: 2026-12-31 08:00:01 张三 (qx725ctl)"), or that
// no write of ours is on record. A verify or a compare that finds a parameter differing shows
// it beside the difference, so the user sees at once whether someone changed it from here.
//
// Reading makes nothing: where no journal file exists, no program of ours has written yet and
// every parameter has no write on record. One object serves a whole verify: the journal is
// opened at the first note asked for, so a line that holds no difference never opens it.
class ChangeNotes
{
public:
    // The journal at `path` (JournalPath() for the user's), opened only if the file is there.
    explicit ChangeNotes(std::string path);

    // The note for one parameter ("F07") of one station on the line the user named `port`,
    // named exactly as the writes named it. A journal that cannot be read says so, naming it.
    std::string Note(const std::string &port, int station, const std::string &code);

    // "2026-12-31T00:00:01.123Z" as the local "2026-12-31 08:00:01"; a text of another form
    // comes back as it is, so a row written by hand is still shown.
    static std::string LocalTime(const std::string &utc);

private:
    void OpenOnce();

    std::string m_path;
    CJournal m_journal;
    bool m_looked = false;
    bool m_present = false;
    std::string m_error; // the open failed: every note is this
};

// What a note says when no write of ours is on record.
inline constexpr const char *kNoWriteOnRecord = "无本程序的写入记录";
