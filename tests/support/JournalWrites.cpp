/*
 * Builds sample journal rows and puts one on record through a journal object opened for that
 * single write.
 */
#include "support/JournalWrites.h"

#include "journal/Journal.h"

#include <cstdint>
#include <vector>

std::string RecordWrite(const std::string &path, const JournalRow &row, const std::string &outcome)
{
    CJournal journal;
    std::vector<std::int64_t> ids;
    // The chain stops at the first step that fails, so `ids` is read only once Begin has
    // succeeded.
    if (!journal.Open(path) || !journal.Begin({row}, ids) || !journal.Finish(ids.front(), outcome))
        return journal.Error();
    return {};
}

JournalRow WriteRow(const std::string &port, int station, const std::string &code,
                    const std::string &time, const std::string &user)
{
    JournalRow row;
    row.time = time;
    row.user = user;
    row.program = "qx725ctl";
    row.port = port;
    row.station = station;
    row.model = 3;
    row.code = code;
    row.before = "50.00";
    row.after = "45.50";
    return row;
}
