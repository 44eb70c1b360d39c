#pragma once

#include "comm/job/WriteEntry.h"
#include "comm/job/WriteResult.h"
#include "comm/protocol/Framing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CDriveProtocol;
class WriteRecord;

// Why the last transaction failed, in the user's words (the exception's text, 校验错误,
// 应答与请求不符, 无应答): the reason a write's row and an undo's message give.
std::string TransactFailureText(const CDriveProtocol &protocol, TransactResult result);

// Writes a set of parameter values to one station and reads them back. With blocks on, each
// run of consecutive written registers goes out as one function-10 request of as many
// registers as the station takes; a block the drive refuses is sent again in halves, down to
// one register, and the station's limit is kept by the protocol while the port stays open, as
// the reads do. Then the registers written are read back in blocks. With blocks off, each
// parameter is written and read back on its own, with the retry rule, as a write always was.
//
// Read-only parameters (and ids that name none) are left out, and a run ends at each register
// not written; which parameters a whole-drive write sends is the caller's choice
// (IsWrittenParameter). A value the drive refuses
// as such (out of range, read-only) draws its own exception, so the block is written one by
// one without the limit being lowered. A drive that answers nothing even to one register ends
// the write; the parameters not sent fail as such.
//
// With a record, each parameter is told to it as pending before the first request that carries
// it, with the value read just before (ReadBefore, on by default: the same blocks, the same
// read rules); a record that refuses stops the write before that request, nothing more is
// sent, and the parameters already sent are read back and told as finished all the same.
class CBlockWriter
{
public:
    // `record` may be null: no record is kept, and nothing is read before unless asked.
    CBlockWriter(CDriveProtocol &protocol, bool blocks, WriteRecord *record = nullptr);

    // Whether the values are read before the write (on by default with a record).
    void SetReadBefore(bool on) { m_readBefore = on; }
    // The drive's values the caller has just read in the same job: the writes that follow take
    // their values before from here, and only a parameter missing from them is read again, so
    // that a write which compared first does not ask the drive twice.
    void SetValuesBefore(std::map<int, std::uint16_t> values)
    {
        m_valuesBefore = std::move(values);
    }
    // Whether the values written are read back (on by default); off, a value the drive took
    // is Written, for whoever checks it otherwise or times the writes alone.
    void SetReadBack(bool on) { m_readBack = on; }

    // Told before each request goes out: the first parameter it carries, how many parameters
    // went before it, and how many it carries (progress).
    std::function<void(int id, int done, int count)> Sending;

    // One result a parameter written (or meant to be): in register order with blocks, else in
    // the order of the ids.
    std::vector<WriteResult> Write(int station, const std::map<int, std::uint16_t> &values);

    // Whether a value the drive refuses ends the write too, as silence does (off by default:
    // the others are still written). The write command's rule: a station's write ends at its
    // first failure, and the user chooses what comes next.
    void SetStopAtRefusal(bool on) { m_stopAtRefusal = on; }

    // The last Write stopped because the record refused.
    bool Refused() const { return m_refused; }
    // The first transaction of the last Write that failed (ReplyOk when none did) and the
    // reply it left, for the standard report of a failure.
    TransactResult Failure() const { return m_failure; }
    const std::string &FailureReply() const { return m_failureReply; }
    // Requests of the last Write: its function-10 requests.
    int WriteRequests() const { return m_writeRequests; }

private:
    struct Pending
    {
        WriteEntry entry;
        bool told = false;    // to the record
        bool written = false; // the drive confirmed the write
        bool done = false;    // the result is final
        WriteResult result;
    };

    // False when the values before could not be read; then every result says why.
    bool ReadBefore(int station);
    void WriteAll(int station);
    // The run of consecutive registers from `first`, at most `limit` of them: one past its end.
    std::size_t RunEnd(std::size_t first, int limit) const;
    bool Tell(int station, std::size_t first, std::size_t end);
    // One parameter with the retry rule; false when the drive did not answer.
    bool WriteOne(int station, std::size_t at);
    TransactResult WriteBlock(int station, std::size_t first, std::size_t end);
    void Fail(std::size_t at, const std::string &reason);
    // Notes the first failed transaction for Failure().
    void NoteFailure(TransactResult result);
    void ReadBack(int station);

    CDriveProtocol &m_protocol;
    bool m_blocks;
    WriteRecord *m_record;
    bool m_readBefore;
    bool m_readBack = true;
    bool m_refused = false;
    bool m_stopAtRefusal = false;
    TransactResult m_failure = ReplyOk;
    std::string m_failureReply;
    int m_writeRequests = 0;
    std::map<int, std::uint16_t> m_valuesBefore; // already read by the caller
    std::vector<Pending> m_pending;              // in the order they go out
};
