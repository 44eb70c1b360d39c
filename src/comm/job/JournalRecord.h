#pragma once

#include "comm/job/JournalWriter.h"
#include "comm/job/WriteRecord.h"
#include "comm/prompt/Prompts.h"
#include "journal/Journal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The box of a write the journal refused (nothing was sent): `error` names the journal.
void ShowJournalRefusal(Prompts &prompts, PromptOwner owner, const std::string &error);

// Keeps a write's record in the journal: each parameter goes on record as pending (with the
// value read just before) before the request that carries it is sent, and gets the drive's
// answer once it was read back. A journal that cannot take the rows stops the write before the
// drive is touched; Error() then says why, naming the journal.
//
// The record opens the user's journal (JournalPath) at its first write, on the thread that
// writes, and keeps it while it lives: every write of the sequence that owns it shares it, and
// a journal that could not be opened is tried again at the next write.
class CJournalRecord : public WriteRecord
{
public:
    // `port` is the line as the user named it; the program is JournalProgram() and the user
    // the login name, unless SetWriter names another (a server's client, a broker's).
    explicit CJournalRecord(std::string port);
    void SetPort(const std::string &port) { m_port = port; }
    void SetWriter(const JournalWriter &writer) { m_writer = writer; }

    // The model of the drive about to be written (F00), for its rows.
    void SetModel(int model) { m_model = model; }

    bool Pending(int station, const std::vector<WriteEntry> &entries) override;
    void Finished(int station, const std::vector<WriteResult> &results) override;

    // Why the journal refused the rows or their outcome; empty while it took everything.
    const std::string &Error() const { return m_error; }
    // The rows this record wrote, in order (for undo and the tests).
    const std::vector<std::int64_t> &Rows() const { return m_rows; }

private:
    std::unique_ptr<CJournal> m_journal; // made at the first write; movable with the record
    std::string m_port;
    JournalWriter m_writer;
    int m_model = 0;
    std::map<int, std::int64_t> m_pending; // parameter id -> its row, until finished
    std::vector<std::int64_t> m_rows;
    std::string m_error;
};
