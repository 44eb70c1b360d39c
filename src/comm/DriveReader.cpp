/*
 * Reads a drive's parameters one request at a time and stores them in column 0 of the seed only
 * when all the requested reads succeeded. ReadDriveParameters checks the connection, has
 * ReadIdentity fetch version and model, then runs ReadGroup for each wanted group, which calls
 * ReadOne per parameter. The first failure is reported where it occurs and travels up as false,
 * which stops the remaining reads.
 */
#include "comm/DriveReader.h"

#include "comm/DriveProtocol.h"
#include "comm/RegisterMap.h"
#include "document/AppState.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <algorithm>

namespace {

constexpr int kBasicCount = 55;    // F00..F54
constexpr int kAdvancedCount = 56; // C00..C55
// C00 is id 100 and C55 is id 155; ids 55 to 99 belong to neither group.
constexpr int kAdvancedFirstId = 100;

} // namespace

CDriveReader::CDriveReader(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

bool CDriveReader::ReadDriveParameters(int station, bool readF, bool readC)
{
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::NotConnected);
        return false;
    }
    if (!ReadIdentity(station))
        return false;
    // Work on a copy: a read that fails halfway leaves the stored column as it was, and a group
    // not asked for keeps its earlier values.
    Column values = m_state.Seed.Columns[0];
    m_prompts.OpenProgress(PromptOwner::MainWindow, ProgressId::Plain, {});
    const bool read = (!readF || ReadGroup(station, true, values))
                      && (!readC || ReadGroup(station, false, values));
    if (read) {
        std::fill(values.begin() + kParamRows, values.end(), 0);
        m_state.Seed.Columns[0] = values;
    }
    // Reached after success and failure alike, so the progress display opened above is closed
    // either way.
    m_prompts.CloseProgress();
    return read;
}

bool CDriveReader::ReadIdentity(int station)
{
    std::uint16_t value = 0;
    // Each value is kept as soon as it is read, so when the model read fails the version is
    // already the new one.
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
    for (int n = 0; n < count; ++n) {
        const int id = firstId + n;
        m_prompts.SetProgressText(Text(TextId::ReadingParams) + CodeText(id));
        m_prompts.StepProgress();
        if (!ReadOne(station, id, &values[IndexOfId(id)]))
            return false;
    }
    return true;
}

bool CDriveReader::ReadOne(int station, int id, int *value)
{
    // The register is 16 bits wide but the column holds int, hence the local; *value stays
    // untouched on failure.
    std::uint16_t read = 0;
    const TransactResult result = m_protocol.ReadParameter(station, id, &read);
    if (result != ReplyOk) {
        m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::MainWindow);
        return false;
    }
    *value = read;
    return true;
}
