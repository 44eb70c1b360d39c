/*
 * Writes the document's parameter values to one or more drives, station by station. The command
 * asks for stations and groups, range-checks the chosen values once, then for each station
 * compares the model code and writes the F group before the C group. Each stage returns a Step: Go
 * carries on, NextStation gives up this drive but continues the list, and End stops the command. A
 * failure part way leaves the parameters already sent in the drive, as nothing is rolled back.
 */
#include "comm/WriteSequence.h"

#include "comm/DriveProtocol.h"
#include "comm/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <optional>
#include <string>

namespace {

constexpr int kBasicCount = 55;    // F00..F54
constexpr int kAdvancedCount = 56; // C00..C55
// An id is the group's first id plus the parameter's number, so F07 is 7 and C07 is 107.
constexpr int kAdvancedFirstId = 100;
constexpr int kModelId = 0;
constexpr int kFactoryResetId = 52;

} // namespace

// The model code identifies the drive and the factory reset would undo the whole write; the
// read-only parameters a drive refuses.
bool IsWrittenToDrive(int id)
{
    return id != kModelId && id != kFactoryResetId && !IsReadOnly(id);
}

CWriteSequence::CWriteSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

WriteOutcome CWriteSequence::OnWritePara(const CKestrinDoc &doc, const WriteDialog &showDialog)
{
    // In compare mode or during another transfer the command does nothing and shows no message.
    if (doc.CompareMode != 0 || m_state.TransferBusy)
        return {};
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::NotConnected);
        return {0, true};
    }
    WriteChoice choice;
    choice.Stations.InitialStation = m_state.CurrentStation;
    choice.Stations.StationText = std::to_string(m_state.CurrentStation);
    if (!showDialog(choice))
        return {};
    return WriteStations(doc.Values, choice.Stations.Stations, choice.Groups);
}

WriteOutcome CWriteSequence::WriteStations(const ValueArray &values,
                                           const std::vector<int> &stations, ParamGroups groups)
{
    WriteOutcome outcome;
    if (stations.empty())
        return outcome;
    // The check comes before any station is contacted, so a bad value cannot leave some drives
    // written and others not.
    if (!ValuesFit(values, groups))
        return {0, true, true};
    const std::size_t count = stations.size();
    for (std::size_t k = 0; k < count; ++k) {
        // For stations {3, 5}, station 3 is neither alone nor last, and 5 is last but not alone. A
        // single station is both, which is what suppresses the question about a next station.
        const Target target{stations[k], count == 1, k + 1 == count};
        // The current station follows the loop and stays on the last station tried, also after a
        // failure.
        m_state.CurrentStation = target.station;
        if (RefreshStationPane)
            RefreshStationPane();
        const Step step = WriteStation(target, values, groups);
        // Only a station that got through every chosen group counts. If the second of three
        // stations fails and the user continues, the outcome is 2 stations written with Failed
        // set.
        if (step == Step::Go)
            ++outcome.StationsWritten;
        else
            outcome.Failed = true;
        if (step == Step::End)
            break;
    }
    return outcome;
}

// A value from a damaged or hand-made file may lie outside what its parameter (or a frame's
// 16 bits) can hold; sent anyway it would reach the drive cut to another, valid-looking value.
bool CWriteSequence::ValuesFit(const ValueArray &values, ParamGroups groups)
{
    for (int row = 0; row < kParamRows; ++row) {
        const int id = IdOfIndex(row);
        // Rows are ordered F group first, so the row number alone tells the group: rows 0 to 54
        // are F, later ones C.
        const bool chosen = row < kBasicCount ? groups.F : groups.C;
        if (!chosen || !IsWrittenToDrive(id))
            continue;
        // The first value out of range is reported and ends the check, so the user sees one
        // message, not one for each bad row.
        if (const std::optional<std::string> message
            = RangeCheck(id, values[row], MinRaw(id), MaxRaw(id))) {
            m_prompts.ShowMessageBox(PromptOwner::View, *message, Text(2011),
                                     PromptIcon::Information, PromptButtons::Ok);
            return false;
        }
    }
    return true;
}

CWriteSequence::Step CWriteSequence::WriteStation(const Target &target, const ValueArray &values,
                                                  ParamGroups groups)
{
    // The document's own model value is what the drive must match; it is compared here and is not
    // itself written.
    Step step = CheckDrive(target, values[IndexOfId(kModelId)]);
    if (step != Step::Go)
        return step;
    m_prompts.OpenProgress(PromptOwner::View, ProgressId::Plain, {});
    if (groups.F)
        step = WriteGroup(target, values, true);
    // When F was not chosen, step still holds Go from CheckDrive, so C is written on its own.
    if (groups.C && step == Step::Go)
        step = WriteGroup(target, values, false);
    m_prompts.CloseProgress();
    return step;
}

CWriteSequence::Step CWriteSequence::CheckDrive(const Target &target, int documentModel)
{
    std::uint16_t value = 0;
    // The version is read and shown only when a single station is written. With no next station to
    // offer, a failure here ends the command directly.
    if (target.alone) {
        const TransactResult result
            = m_protocol.ReadRegister(target.station, DriveRegister::Version, &value);
        if (result != ReplyOk) {
            m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::View);
            return Step::End;
        }
        m_state.DriveVersion = value;
        if (RefreshVersionPane)
            RefreshVersionPane();
    }
    const TransactResult result
        = m_protocol.ReadRegister(target.station, DriveRegister::Model, &value);
    if (result != ReplyOk)
        return AfterFailure(target, result);
    // A drive of another model gets no parameter at all; the user is told and, if stations remain,
    // asked whether to go on.
    if (value == documentModel)
        return Step::Go;
    m_prompts.ShowMessageBox(PromptOwner::View, Text(2023), Text(2011), PromptIcon::Information,
                             PromptButtons::Ok);
    return AskNextStation(target, FixedDialogId::NextStation);
}

CWriteSequence::Step CWriteSequence::WriteGroup(const Target &target, const ValueArray &values,
                                                bool basic)
{
    const int count = basic ? kBasicCount : kAdvancedCount;
    const int firstId = basic ? 0 : kAdvancedFirstId;
    m_prompts.SetProgressRange(0, count);
    for (int n = 0; n < count; ++n) {
        const int id = firstId + n;
        // Skipped parameters still step the bar, so it reaches its end: the range is the full 55
        // or 56, not the number sent.
        if (!IsWrittenToDrive(id)) {
            m_prompts.StepProgress();
            continue;
        }
        m_prompts.SetProgressText(Text(2022) + CodeText(id));
        m_prompts.StepProgress();
        // ValuesFit has to have run before this narrowing to 16 bits, as nothing here checks the
        // value again.
        const auto value = static_cast<std::uint16_t>(values[IndexOfId(id)]);
        const TransactResult result = m_protocol.WriteParameterValue(target.station, id, value);
        if (result != ReplyOk)
            return AfterFailure(target, result);
    }
    return Step::Go;
}

// A time-out on one station of several offers the next station at once; on the only or last
// station it is the plain time-out report. A damaged reply always ends the command.
CWriteSequence::Step CWriteSequence::AfterFailure(const Target &target, TransactResult result)
{
    // The adapter is gone: the link ended with its own message and no station can be reached.
    if (!m_state.Connected)
        return Step::End;
    // This test comes before the general report, so a time-out with stations left shows one dialog
    // that both reports and asks, rather than two in a row.
    if (result == NoReply && !target.lastOrAlone)
        return AskNextStation(target, FixedDialogId::ErrorNextStation);
    m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::View);
    if (result == BadFrame)
        return Step::End;
    return AskNextStation(target, FixedDialogId::NextStation);
}

CWriteSequence::Step CWriteSequence::AskNextStation(const Target &target, int dialogId)
{
    // Ends without a question, which lets callers use this method for a single station too.
    if (target.lastOrAlone)
        return Step::End;
    const int answer = m_prompts.ShowFixedDialog(PromptOwner::View, dialogId);
    // Any answer other than Continue ends the command.
    return answer == PromptButton::Continue ? Step::NextStation : Step::End;
}
