/*
 * Undoes one journal row in three stages: judge the row by itself, compare the drive with it, then
 * write the old value back through WriteOnRecord. The row's own checks come first, so a row that
 * cannot be undone causes no traffic to the drive. Each stage that fails returns at once with a
 * message naming the row or the reason.
 */
#include "comm/job/UndoWrite.h"

#include "comm/job/BlockWriter.h"
#include "comm/protocol/DriveProtocol.h"
#include "journal/JournalOutcome.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include <optional>

namespace {

std::string RowName(const JournalRow &row)
{
    return "记录 " + std::to_string(row.id) + " (站号 " + std::to_string(row.station) + " "
           + row.code + ")";
}

// Leaves result at its default, NotUndone, and the write part empty, since nothing was written.
UndoOutcome NotUndone(std::string message)
{
    UndoOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

} // namespace

UndoOutcome UndoWrite(CDriveProtocol &protocol, bool blocks, const JournalRow &row, bool force)
{
    const int id = IdOfCodeText(row.code);
    if (!IsParamId(id))
        return NotUndone(RowName(row) + ": 参数代码未知, 不能撤销");
    if (!OutcomeIsSettled(row.outcome))
        return NotUndone(RowName(row) + ": 该写入未完成或失败, 不能撤销");
    // The row keeps its values as text, so the old value is parsed by the parameter's own flags
    // and width; text that does not parse stops the undo.
    const std::optional<int> before = ParseValueText(Flags(id), Width(id), row.before);
    if (!before)
        return NotUndone(RowName(row) + ": 没有记下写入前的值, 不能撤销");

    std::uint16_t raw = 0;
    // The drive is read even with force, and a failed read still ends the undo; force only skips
    // the comparison below.
    if (const TransactResult read = protocol.ReadParameter(row.station, id, &raw); read != ReplyOk)
        return NotUndone(RowName(row) + ": 读取失败: " + TransactFailureText(protocol, read));
    // Formatted the way the parameter is shown, because the comparison with the row is between
    // texts, not raw numbers.
    const std::string holds = FormatValue(Flags(id), raw);
    // What the row wrote is what the drive should hold; "read back V" says it held V instead.
    const std::string after = row.outcome.starts_with(kReadBackPrefix)
                                  ? row.outcome.substr(kReadBackPrefix.size())
                                  : row.after;
    if (holds != after && !force) {
        UndoOutcome outcome;
        outcome.result = UndoOutcome::Result::Moved;
        outcome.holds = holds;
        outcome.message
            = RowName(row) + ": 变频器现为 " + holds + ", 不是记录中的 " + after + ", 未撤销";
        return outcome;
    }
    UndoOutcome outcome;
    outcome.written
        = WriteOnRecord(protocol, blocks, row.station, {{id, static_cast<std::uint16_t>(*before)}});
    // Returns with result still NotUndone, as the failed write below does; `written` keeps the
    // details for the caller.
    if (outcome.written.refused) {
        outcome.message = "未写入变频器: " + outcome.written.journalError;
        return outcome;
    }
    // Any outcome but Failed counts as taken, a different value read back included.
    const bool taken = !outcome.written.results.empty()
                       && outcome.written.results.front().outcome != WriteStatus::Failed;
    if (!taken) {
        outcome.message
            = RowName(row) + ": 写入失败: "
              + (outcome.written.results.empty() ? std::string("无应答")
                                                 : outcome.written.results.front().reason);
        return outcome;
    }
    outcome.result = UndoOutcome::Result::Undone;
    outcome.message = RowName(row) + ": 已写回 " + row.code + "=" + row.before;
    return outcome;
}
