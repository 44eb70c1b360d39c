/*
 * Carries out a set request in two stages: every code and text is checked first, then the accepted
 * values are written in one job on the line. The answer is built from the outcome of each value,
 * so a write that succeeds in part lists both what was written and what was not.
 */
#include "publish/SetHandler.h"

#include "comm/job/StationWrite.h"
#include "comm/protocol/DriveProtocol.h"
#include "document/AppState.h"
#include "params/ParamCatalogue.h"
#include "params/SettingCheck.h"
#include "params/ValueCodec.h"

#include <algorithm>

namespace {

std::string ProblemText(const SettingCheck &check)
{
    switch (check.fault) {
    case SettingFault::ReadOnly:
        return "read-only";
    case SettingFault::FactoryReset:
        return "resets the drive to its factory values: not taken from the broker";
    case SettingFault::None:
    case SettingFault::NotAValue:
    // These keep the message that came with the check.
    case SettingFault::OutOfRange:
        break;
    }
    return check.message;
}

} // namespace

SetHandler::SetHandler(CDriveProtocol &protocol, AppState &state, RunOnLine runOnLine,
                       JournalWriter writer)
    : m_protocol(protocol)
    , m_state(state)
    , m_runOnLine(std::move(runOnLine))
    , m_writer(std::move(writer))
{}

SetAnswer SetHandler::Handle(int station, const std::string &payload, bool &changed)
{
    // Stays false on each return before the write and on a refused one, so the caller does not
    // read the drive again for nothing.
    changed = false;
    SetAnswer answer;
    const auto request = ParseSetRequest(payload, answer.error);
    if (!request)
        return answer;
    std::map<int, std::uint16_t> values;
    for (const auto &[code, text] : *request) {
        // A code of any other length gets -1, meant to fail the test below.
        const int id = code.size() == 3 ? IdOfCodeText(code) : -1;
        if (!IsParamId(id)) {
            answer.errors[code] = "no such parameter";
            // The loop goes on after a fault, so the answer names each bad code and not just the
            // first.
            continue;
        }
        const SettingCheck check = CheckSettingText(id, text, false);
        if (check.fault != SettingFault::None)
            answer.errors[code] = ProblemText(check);
        else
            values[id] = static_cast<std::uint16_t>(check.raw);
    }
    // As set does: one value refused, nothing is sent.
    if (!answer.errors.empty()) {
        answer.error = "nothing written";
        return answer;
    }
    StationWriteOutcome written;
    m_runOnLine([&] {
        written = WriteOnRecord(m_protocol, m_state.Settings.BlockReads, station, values, m_writer);
    });
    if (written.refused) {
        answer.error = "未写入变频器: " + written.journalError;
        return answer;
    }
    // Even a write that failed half way may have changed a value: the drive is read again.
    changed = true;
    for (const auto &[id, raw] : values) {
        // The capture copies `id` under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        const auto result = std::find_if(written.results.begin(), written.results.end(),
                                         [id = id](const WriteResult &r) { return r.id == id; });
        // A value without a result counts as not written, just as a failed one does.
        if (result == written.results.end() || result->outcome == WriteStatus::Failed) {
            answer.errors[CodeText(id)]
                = result == written.results.end() ? "not written" : result->reason;
            continue;
        }
        // The text is formed from the raw value that was sent, so it may be spelled differently
        // from the request.
        answer.written[CodeText(id)] = FormatValue(Flags(id), raw);
    }
    answer.ok = answer.errors.empty();
    if (!answer.ok)
        answer.error = "not every value was written";
    return answer;
}
