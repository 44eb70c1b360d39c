/*
 * Reads the chosen parameter groups of one station into a value array. It first reads the drive's
 * version and model, then fetches the parameters singly or in blocks as the settings say, working
 * on a copy that replaces the caller's array only when all reads succeed. Any failed transaction
 * is reported to the user and ends the read.
 */
#include "comm/job/DriveReader.h"

#include "comm/job/ParameterReader.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>

namespace {

constexpr int kBasicCount = 55;    // F00..F54
constexpr int kAdvancedCount = 56; // C00..C55
constexpr int kAdvancedFirstId = 100;

} // namespace

CDriveReader::CDriveReader(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

bool CDriveReader::ReadDriveParameters(int station, bool readF, bool readC, ValueArray &result)
{
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
        return false;
    }
    if (!ReadIdentity(station))
        return false;
    // The reads fill this copy, so a failure half way leaves the caller's values as they were
    // rather than a mix of old and new.
    Column values = result;
    m_prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Plain, {});
    // The chain stops at the first failure: if F fails, C is not read. A group that was not chosen
    // counts as read and keeps its old values.
    const bool read = m_state.Settings.BlockReads
                          ? ReadInBlocks(station, readF, readC, values)
                          : (!readF || ReadGroup(station, true, values))
                                && (!readC || ReadGroup(station, false, values));
    if (read) {
        // Rows after the parameters are not read from the drive, so they are zeroed rather than
        // left over from the earlier contents.
        std::fill(values.begin() + kParamRows, values.end(), 0);
        result = values;
    }
    m_prompts.CloseProgress();
    return read;
}

bool CDriveReader::ReadIdentity(int station)
{
    std::uint16_t value = 0;
    // Each value is kept as soon as it is read, so if the model read fails the version is already
    // the new one.
    for (auto [reg, kept] : {std::pair{DriveRegister::Version, &m_lastReadVersion},
                             std::pair{DriveRegister::Model, &m_lastReadModel}}) {
        const TransactResult result = m_protocol.ReadRegister(station, reg, &value);
        if (result != ReplyOk) {
            m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::MainWindow);
            return false;
        }
        *kept = value;
    }
    return true;
}

bool CDriveReader::ReadGroup(int station, bool basic, Column &values)
{
    const int count = basic ? kBasicCount : kAdvancedCount;
    const int firstId = basic ? 0 : kAdvancedFirstId;
    m_prompts.SetProgressRange(0, count);
    CParameterReader reader(m_protocol, false);
    for (int n = 0; n < count; ++n) {
        const int id = firstId + n;
        m_prompts.SetProgressText(Text(TextId::ReadingParams) + CodeText(id));
        m_prompts.StepProgress();
        // One id is passed at a time so that the progress text names the parameter before its
        // request goes out.
        const TransactResult result = reader.Read(
            station, {id}, [&](int, std::uint16_t value) { values[IndexOfId(id)] = value; });
        if (Failed(result))
            return false;
    }
    return true;
}

bool CDriveReader::ReadInBlocks(int station, bool readF, bool readC, Column &values)
{
    std::vector<int> ids;
    // The group flag sits in the loop condition, so a group not chosen adds no ids and the
    // progress range covers only what is read.
    for (int n = 0; readF && n < kBasicCount; ++n)
        ids.push_back(n);
    for (int n = 0; readC && n < kAdvancedCount; ++n)
        ids.push_back(kAdvancedFirstId + n);
    m_prompts.SetProgressRange(0, static_cast<int>(ids.size()));
    const TransactResult result
        = CParameterReader(m_protocol, true).Read(station, ids, [&](int id, std::uint16_t value) {
              // Here progress moves as values arrive, so it jumps by a whole block and follows
              // register order.
              m_prompts.SetProgressText(Text(TextId::ReadingParams) + CodeText(id));
              m_prompts.StepProgress();
              values[IndexOfId(id)] = value;
          });
    return !Failed(result);
}

// This also shows the error, so call it once for each result, while LastReply still belongs to
// that transaction.
bool CDriveReader::Failed(TransactResult result)
{
    if (result == ReplyOk)
        return false;
    m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::MainWindow);
    return true;
}
