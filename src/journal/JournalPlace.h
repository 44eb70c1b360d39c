#pragma once

#include <chrono>
#include <string>

// Where the journal lives and what a row says about who wrote it and when.

// $QX725_DATA_DIR/journal.sqlite3, else $XDG_DATA_HOME/qx725/journal.sqlite3, else
// ~/.local/share/qx725/journal.sqlite3: one journal for every program of the user, so that
// the desktop and the command line share one history.
std::string JournalPath();

// The login name of the real user, from the password database; else $USER; else the uid as a
// number. The real uid, not the effective one: a program run through sudo or a set-uid helper
// is still written down as the person who ran it.
std::string JournalUser();

// The program a row names: "qx725" for the desktop, "qx725ctl" for the command line, as each
// sets it at its start; the running program's own name until one is set.
std::string JournalProgram();
void SetJournalProgram(const std::string &program);

// An instant as ISO 8601 UTC with milliseconds: "2026-12-31T23:59:58.123Z".
std::string JournalTime(std::chrono::system_clock::time_point when);
std::string JournalTimeNow();
