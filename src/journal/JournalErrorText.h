#pragma once

#include <string>

// Why the journal could not be opened or written, in Chinese, ending in the code in brackets for
// support ("磁盘已满。... (SQLITE_FULL)"). The caller puts the journal's path in front.

// For a result code of SQLite (primary or extended).
std::string JournalDatabaseErrorText(int result);
// For an errno of the system: the journal's folder could not be made.
std::string JournalFolderErrorText(int error);
