#pragma once

#include "journal/JournalFilter.h"
#include "journal/JournalRow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
class JournalStatement;

// The journal of parameter writes: one SQLite database shared by every program of the user
// (the desktop, qx725ctl, ...), each with its own CJournal on it, any number at once. A write
// is put on record as pending before its frame goes out and finished with the drive's answer,
// so the record never claims less than was done to a drive.
//
// A commit has reached the disk when Begin or Finish returns (write-ahead log with
// synchronous=FULL), and a killed program leaves a database that is whole. A writer that finds
// the database busy waits about two seconds for its turn before it gives up.
//
// Every call returns false on failure and Error() says why in Chinese, naming the journal's
// path, for the caller to show; nothing is thrown. One object is used by one thread at a time;
// threads that write at once each open their own.
class CJournal
{
public:
    CJournal();
    ~CJournal();
    CJournal(const CJournal &) = delete;
    CJournal &operator=(const CJournal &) = delete;

    // Opens the journal at `path` (JournalPath() for the user's), making its folder and the
    // file as needed and bringing an older layout up to this program's. A journal of a newer
    // layout than this program knows is refused, never written.
    bool Open(const std::string &path);
    bool IsOpen() const { return m_db != nullptr; }
    void Close();
    const std::string &Path() const { return m_path; }
    const std::string &Error() const { return m_error; }

    // Puts the rows on record as pending, in one transaction; `ids` gets their ids in order.
    // A row's time and user are stamped when left empty; its outcome is always pending.
    bool Begin(const std::vector<JournalRow> &rows, std::vector<std::int64_t> &ids);
    // Gives pending rows their outcome (JournalOutcome.h), all of them or none. A row that is
    // not on record or not pending any more is a failure: an outcome is given once.
    bool Finish(std::int64_t id, const std::string &outcome);
    bool Finish(const std::vector<std::int64_t> &ids, const std::vector<std::string> &outcomes);

    // The rows the filter lets through, oldest first.
    bool Query(const JournalFilter &filter, std::vector<JournalRow> &rows);
    // The row of that id; empty when there is none.
    bool Row(std::int64_t id, std::optional<JournalRow> &row);
    // The newest write of that parameter of that drive which says what the drive holds since
    // (confirmed or read back); empty when there is none.
    bool NewestWrite(const std::string &port, int station, const std::string &code,
                     std::optional<JournalRow> &row);

private:
    bool MakeFolder();
    bool Configure();
    bool Migrate();
    // Runs `work` in one write transaction, rolled back when it fails (`work` gives the reason,
    // empty when it succeeded); `what` names the work in the message ("无法写入").
    bool InTransaction(const char *what, const std::function<std::string()> &work);
    bool Fail(const std::string &what, const std::string &reason);
    bool FailDatabase(const std::string &what, int result);
    bool NotOpen();
    // The first row the statement gives, if any.
    bool TakeFirst(JournalStatement &select, std::optional<JournalRow> &row);

    sqlite3 *m_db = nullptr;
    std::string m_path;
    std::string m_error;
};
