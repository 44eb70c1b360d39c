#pragma once

#include <cstdint>
#include <string>

// One parameter write on record: who wrote which value of which drive, when, from where, and
// what came of it. Values are the parameter's own text ("45.50"), as the user reads them, so a
// row says the same thing to the program, to the history list and to a query by hand.
struct JournalRow
{
    std::int64_t id = 0; // given by the journal; 0 until the row is written
    std::string time;    // ISO 8601 UTC with milliseconds (JournalTime); stamped when empty
    std::string user;    // the login name (JournalUser); stamped when empty
    std::string program; // qx725, qx725ctl, ...
    std::string port;    // the line's port name as the user gave it
    int station = 0;     // the drive's station address
    int model = 0;       // the drive's model code (F00)
    std::string code;    // the parameter's code ("F01")
    std::string before;  // the drive's value read just before the write
    std::string after;   // the value written
    std::string outcome; // pending, confirmed, failed: REASON, read back VALUE (JournalOutcome.h)
};
