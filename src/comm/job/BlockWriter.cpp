/*
 * Writes values to one station in a fixed order: read the old values if wanted, send, read back,
 * then tell the record. All stages work on m_pending, whose entries carry the flags told, written
 * and done and become the results in the same order. WriteAll chooses between blocks and single
 * requests and shrinks blocks the drive refuses; ReadBack judges only entries marked written. A
 * failed read before the write ends everything before any value is sent.
 */
#include "comm/job/BlockWriter.h"

#include "comm/job/ParameterReader.h"
#include "comm/job/WriteRecord.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/ExceptionReport.h"
#include "comm/protocol/RegisterMap.h"
#include "params/ParamCatalogue.h"

#include <algorithm>
#include <array>

namespace {

const char *const kNotSent = "未发送";

// The drive's own codes for a value it will not take: out of range, or read-only. Any other
// exception to a block is taken for the block's length.
bool RefusesTheValue(const char *reply)
{
    // The code is the two characters at offsets 5 and 6 of the reply, so "54" and "55" match here.
    return reply[5] == '5' && (reply[6] == '4' || reply[6] == '5');
}

} // namespace

std::string TransactFailureText(const CDriveProtocol &protocol, TransactResult result)
{
    switch (result) {
    case ReplyException:
        return ExceptionReport(protocol.LastReply());
    case BadFrame:
        return protocol.LastFailureDoubtful() ? "应答与请求不符" : "校验错误";
    case NoReply:
    case ReplyOk:
        break;
    }
    return "无应答";
}

CBlockWriter::CBlockWriter(CDriveProtocol &protocol, bool blocks, WriteRecord *record)
    : m_protocol(protocol)
    , m_blocks(blocks)
    , m_record(record)
    , m_readBefore(record != nullptr)
{}

std::vector<WriteResult> CBlockWriter::Write(int station,
                                             const std::map<int, std::uint16_t> &values)
{
    // Only the traces of the last run are cleared; the switches and m_valuesBefore stay set for
    // the next call.
    m_refused = false;
    m_failure = ReplyOk;
    m_failureReply.clear();
    m_writeRequests = 0;
    m_pending.clear();
    for (const auto &[id, value] : values) {
        if (!IsParamId(id) || IsReadOnly(id))
            continue;
        Pending pending;
        pending.entry = {id, value, std::nullopt};
        pending.result.id = id;
        m_pending.push_back(pending);
    }
    // Blocks are runs of registers; one at a time, the parameters go in the order of their
    // codes, as a write always went.
    if (m_blocks) {
        // RunEnd compares neighbours only, so consecutive registers must stand next to each other
        // to share a block.
        std::sort(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
            return RegisterOf(a.entry.id) < RegisterOf(b.entry.id);
        });
    }
    // When ReadBefore fails it has already marked each entry Failed, so the results below are
    // complete without a write.
    if (!m_readBefore || ReadBefore(station)) {
        WriteAll(station);
        ReadBack(station);
        if (m_record != nullptr) {
            std::vector<WriteResult> told;
            for (const Pending &pending : m_pending) {
                // The record hears the end of what it was told was pending, failed entries
                // included, and nothing about the others.
                if (pending.told)
                    told.push_back(pending.result);
            }
            if (!told.empty())
                m_record->Finished(station, told);
        }
    }
    std::vector<WriteResult> results;
    results.reserve(m_pending.size());
    for (const Pending &pending : m_pending)
        results.push_back(pending.result);
    return results;
}

bool CBlockWriter::ReadBefore(int station)
{
    std::map<int, std::uint16_t> found;
    std::vector<int> ids;
    ids.reserve(m_pending.size());
    for (const Pending &pending : m_pending) {
        // The known values are keyed by id alone, so they must come from the station now being
        // written.
        const auto known = m_valuesBefore.find(pending.entry.id);
        if (known != m_valuesBefore.end())
            found.insert(*known);
        else
            ids.push_back(pending.entry.id);
    }
    CParameterReader reader(m_protocol, m_blocks);
    const TransactResult result
        = reader.Read(station, ids, [&found](int id, std::uint16_t value) { found[id] = value; });
    if (result != ReplyOk) {
        // Nothing was sent: the drive is as it was, and the write cannot say what it changed.
        NoteFailure(result);
        const std::string reason = "写前读取失败: " + TransactFailureText(m_protocol, result);
        for (std::size_t at = 0; at < m_pending.size(); ++at)
            Fail(at, reason);
        return false;
    }
    for (Pending &pending : m_pending)
        pending.entry.before = found[pending.entry.id];
    return true;
}

void CBlockWriter::WriteAll(int station)
{
    // Below `singlesUntil` the parameters go one by one: a block whose reply could not be
    // trusted, or whose values the drive refused, says nothing of the blocks it takes.
    std::size_t singlesUntil = 0;
    // The loop has no step of its own: next moves only past registers that are settled, and a
    // refused block leaves it in place so the same registers are sent again.
    for (std::size_t next = 0; next < m_pending.size();) {
        const int limit
            = !m_blocks || next < singlesUntil ? 1 : m_protocol.WriteBlockLimit(station);
        const std::size_t end = RunEnd(next, limit);
        // The record must accept the entries before the request goes out; otherwise a drive could
        // be changed with no trace of its old value.
        if (!Tell(station, next, end)) {
            m_refused = true;
            break;
        }
        // Registers sent again are announced again, with the same first id and done count but a
        // smaller count.
        if (Sending)
            Sending(m_pending[next].entry.id, static_cast<int>(next), static_cast<int>(end - next));
        if (end - next == 1) {
            if (!WriteOne(station, next))
                break;
            ++next;
            continue;
        }
        const TransactResult result = WriteBlock(station, next, end);
        if (result == ReplyOk) {
            next = end;
        } else if ((result == BadFrame && m_protocol.LastFailureDoubtful())
                   || (result == ReplyException && RefusesTheValue(m_protocol.LastReply()))) {
            // The station's limit is untouched. If a block of entries 4 to 9 is refused for a
            // value, those six go singly and entry 10 may start a full block again.
            singlesUntil = end;
        } else {
            // Refused for its length: the same registers again in halves. A drive that did not
            // answer is asked for one register first, so that one gone silent ends the write
            // after the retries of a single request.
            m_protocol.LimitWriteBlocks(station, static_cast<int>(end - next) / 2);
            if (result != ReplyException) {
                if (!WriteOne(station, next))
                    break;
                ++next;
            }
        }
    }
    // Entries the loop never settled get a result here; those that failed singly are already done
    // and keep their own reason.
    for (std::size_t at = 0; at < m_pending.size(); ++at) {
        if (!m_pending[at].written && !m_pending[at].done)
            Fail(at, kNotSent);
    }
}

std::size_t CBlockWriter::RunEnd(std::size_t first, int limit) const
{
    std::size_t end = first + 1;
    // For registers 10, 11, 12 and 14 the run from the first entry ends at index 3 with a limit of
    // 8, and at index 2 with a limit of 2.
    while (end < m_pending.size() && end - first < static_cast<std::size_t>(limit)
           && RegisterOf(m_pending[end].entry.id) == RegisterOf(m_pending[end - 1].entry.id) + 1)
        ++end;
    return end;
}

bool CBlockWriter::Tell(int station, std::size_t first, std::size_t end)
{
    if (m_record == nullptr)
        return true;
    std::vector<WriteEntry> entries;
    for (std::size_t at = first; at < end; ++at) {
        // Entries sent again in smaller blocks were told the first time, so the record gets each
        // of them once.
        if (!m_pending[at].told)
            entries.push_back(m_pending[at].entry);
    }
    if (entries.empty())
        return true;
    if (!m_record->Pending(station, entries))
        return false;
    for (std::size_t at = first; at < end; ++at)
        m_pending[at].told = true;
    return true;
}

// True means the write may go on, not that this value was taken: a refused value returns true,
// with its entry Failed, unless refusals are set to stop the write.
bool CBlockWriter::WriteOne(int station, std::size_t at)
{
    Pending &pending = m_pending[at];
    ++m_writeRequests;
    const TransactResult result
        = m_protocol.WriteParameterValue(station, pending.entry.id, pending.entry.after);
    if (result == ReplyOk) {
        pending.written = true;
        return true;
    }
    NoteFailure(result);
    Fail(at, TransactFailureText(m_protocol, result));
    // An exception is about this value; silence or a garbled reply after the retries is about
    // the line, and the rest would fare no better.
    return result == ReplyException && !m_stopAtRefusal;
}

// A failure is only returned, not noted, so a block that later goes through in smaller pieces
// leaves Failure() at ReplyOk.
TransactResult CBlockWriter::WriteBlock(int station, std::size_t first, std::size_t end)
{
    std::array<std::uint16_t, CDriveProtocol::kMaxBlock> values{};
    for (std::size_t at = first; at < end; ++at)
        values[at - first] = m_pending[at].entry.after;
    ++m_writeRequests;
    const TransactResult result
        = m_protocol.WriteBlockOnce(station, RegisterOf(m_pending[first].entry.id),
                                    static_cast<int>(end - first), values.data());
    if (result == ReplyOk) {
        for (std::size_t at = first; at < end; ++at)
            m_pending[at].written = true;
    }
    return result;
}

void CBlockWriter::NoteFailure(TransactResult result)
{
    // The first failure is kept, and its reply is copied now because later transactions go through
    // the same protocol object.
    if (m_failure != ReplyOk || result == ReplyOk)
        return;
    m_failure = result;
    m_failureReply = m_protocol.LastReply();
}

void CBlockWriter::Fail(std::size_t at, const std::string &reason)
{
    Pending &pending = m_pending[at];
    pending.done = true;
    pending.result.outcome = WriteStatus::Failed;
    pending.result.reason = reason;
}

void CBlockWriter::ReadBack(int station)
{
    // Without a read-back the drive's acceptance is the final word, and the outcome is Written
    // rather than Confirmed.
    if (!m_readBack) {
        for (Pending &pending : m_pending) {
            if (pending.written) {
                pending.done = true;
                pending.result.outcome = WriteStatus::Written;
            }
        }
        return;
    }
    std::vector<int> ids;
    for (const Pending &pending : m_pending) {
        if (pending.written)
            ids.push_back(pending.entry.id);
    }
    if (ids.empty())
        return;
    std::map<int, std::uint16_t> found;
    CParameterReader reader(m_protocol, m_blocks);
    const TransactResult result
        = reader.Read(station, ids, [&found](int id, std::uint16_t value) { found[id] = value; });
    // A failed read-back does not end the method: values that arrived before the failure are still
    // judged below.
    if (result != ReplyOk)
        NoteFailure(result);
    const std::string reason = "回读失败: " + TransactFailureText(m_protocol, result);
    for (std::size_t at = 0; at < m_pending.size(); ++at) {
        Pending &pending = m_pending[at];
        if (!pending.written)
            continue;
        const auto value = found.find(pending.entry.id);
        if (value == found.end()) {
            Fail(at, reason);
            continue;
        }
        pending.done = true;
        pending.result.found = value->second;
        // If 500 was sent and the drive returns 480, the outcome is ReadBack with 480 in found;
        // only an equal value is Confirmed.
        pending.result.outcome
            = value->second == pending.entry.after ? WriteStatus::Confirmed : WriteStatus::ReadBack;
    }
}
