/*
 * Turns parameter writes into journal rows in two steps. Pending stores the rows before anything
 * is sent and keeps each row's number under its parameter id; Finished looks those numbers up to
 * store what became of each write. Both use the same journal and leave their failure text in
 * m_error, but only Pending reports failure to its caller.
 */
#include "comm/job/JournalRecord.h"

#include "journal/JournalOutcome.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <utility>

namespace {

std::string ValueText(int id, std::uint16_t raw)
{
    return FormatValue(Flags(id), raw);
}

std::string OutcomeText(const WriteResult &result)
{
    switch (result.outcome) {
    case WriteStatus::Confirmed:
        return std::string(kOutcomeConfirmed);
    case WriteStatus::ReadBack:
        return ReadBackOutcome(ValueText(result.id, result.found));
    case WriteStatus::Written:
        // Not read back (a write asked not to): the drive confirmed the frame, no more.
        return "written";
    // Leaves the switch for the shared return below, which words the failure from the result's
    // reason.
    case WriteStatus::Failed:
        break;
    }
    return FailedOutcome(result.reason);
}

} // namespace

void ShowJournalRefusal(Prompts &prompts, PromptOwner owner, const std::string &error)
{
    prompts.ShowMessageBox(owner, "未写入变频器。\n\n" + error, Text(TextId::ErrorCaption),
                           PromptIcon::Error, PromptButtons::Ok);
}

CJournalRecord::CJournalRecord(std::string port)
    : m_port(std::move(port))
{}

bool CJournalRecord::Pending(int station, const std::vector<WriteEntry> &entries)
{
    // Drops the error of an earlier write, so that Error() afterwards speaks of this one.
    m_error.clear();
    if (!m_journal)
        m_journal = std::make_unique<CJournal>();
    if (!m_journal->IsOpen() && !m_journal->Open(JournalPath())) {
        m_error = m_journal->Error();
        return false;
    }
    const std::string program = m_writer.program.empty() ? JournalProgram() : m_writer.program;
    std::vector<JournalRow> rows;
    rows.reserve(entries.size());
    for (const WriteEntry &entry : entries) {
        JournalRow row;
        row.program = program;
        row.user = m_writer.user; // the login name when empty
        row.port = m_port;
        row.station = station;
        row.model = m_model;
        row.code = CodeText(entry.id);
        // The earlier value is optional: without one, row.before stays as JournalRow made it.
        if (entry.before)
            row.before = ValueText(entry.id, *entry.before);
        row.after = ValueText(entry.id, entry.after);
        rows.push_back(std::move(row));
    }
    std::vector<std::int64_t> ids;
    if (!m_journal->Begin(rows, ids)) {
        m_error = m_journal->Error();
        return false;
    }
    // Rows pair with entries by position: entries with ids 7 and 9 that got rows 41 and 42 give
    // m_pending {7: 41, 9: 42}. An id still pending from before now points to its newest row.
    for (std::size_t n = 0; n < entries.size() && n < ids.size(); ++n) {
        m_pending[entries[n].id] = ids[n];
        m_rows.push_back(ids[n]);
    }
    return true;
}

void CJournalRecord::Finished(int /*station*/, const std::vector<WriteResult> &results)
{
    std::vector<std::int64_t> ids;
    std::vector<std::string> outcomes;
    for (const WriteResult &result : results) {
        const auto row = m_pending.find(result.id);
        // A result without a pending row has nothing to complete. This also skips a second result
        // for the same id, whose entry the first one erased.
        if (row == m_pending.end())
            continue;
        // Both lists grow together, so ids[n] belongs to outcomes[n] when Finish gets them.
        ids.push_back(row->second);
        outcomes.push_back(OutcomeText(result));
        m_pending.erase(row);
    }
    // The drive has been written whatever happens here: a row left pending still says so.
    if (!ids.empty() && m_journal && !m_journal->Finish(ids, outcomes))
        m_error = m_journal->Error();
}
