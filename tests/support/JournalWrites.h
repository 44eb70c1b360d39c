#pragma once

#include "journal/JournalRow.h"

#include <string>

// A write put on record in the journal at `path` (JournalPath() for the test program's own), as
// a program that wrote a drive leaves it: begun as pending, then given `outcome`. Empty when it
// is on record, else the journal's reason.
std::string RecordWrite(const std::string &path, const JournalRow &row, const std::string &outcome);

// A row a test names by its parts; the rest as a writer of the command line fills it.
JournalRow WriteRow(const std::string &port, int station, const std::string &code,
                    const std::string &time, const std::string &user);
