#include "comm/job/WriteSequence.h"

#include "comm/job/WriteValueCheck.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <optional>
#include <string>

namespace {

constexpr int kBasicCount = 55;    // F00..F54
constexpr int kAdvancedCount = 56; // C00..C55
constexpr int kAdvancedFirstId = 100;
constexpr int kModelId = 0;

} // namespace

CWriteSequence::CWriteSequence(CDriveProtocol &protocol, Prompts &prompts, AppState &state)
    : m_protocol(protocol)
    , m_prompts(prompts)
    , m_state(state)
{}

WriteOutcome CWriteSequence::OnWritePara(const CKestrinDoc &doc, const WriteDialog &showDialog)
{
    if (doc.CompareMode != 0)
        return {};
    if (!m_state.Connected) {
        m_prompts.ShowFixedDialog(PromptOwner::View, FixedDialogId::NotConnected);
        WriteOutcome outcome;
        outcome.Failed = true;
        return outcome;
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
    Sending sending{values, groups, {}};
    if (!ValuesFit(values, groups, outcome, sending.skipped)) {
        outcome.Failed = true;
        outcome.ValuesRefused = true;
        return outcome;
    }
    const std::size_t count = stations.size();
    for (std::size_t k = 0; k < count; ++k) {
        const Target target{stations[k], count == 1, k + 1 == count};
        m_state.CurrentStation = target.station;
        if (RefreshStationPane)
            RefreshStationPane();
        const Step step = WriteStation(target, sending);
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
// 16 bits) can hold. The drive judges a value of 16 bits itself, so those outside their range
// are listed once and, if the user agrees, left out while the others are written.
bool CWriteSequence::ValuesFit(const ValueArray &values, ParamGroups groups, WriteOutcome &outcome,
                               std::set<int> &skipped)
{
    const WriteValueCheck check = WriteValueCheck::Of(values, groups);
    if (check.Unfit) {
        const int id = *check.Unfit;
        m_prompts.ShowMessageBox(
            PromptOwner::View, *RangeCheck(id, values[IndexOfId(id)], MinRaw(id), MaxRaw(id)),
            Text(TextId::ErrorCaption), PromptIcon::Information, PromptButtons::Ok);
        return false;
    }
    if (check.OutOfRange.empty())
        return true;
    outcome.OutOfRange = check.ListText(values);
    bool skip = OutOfRange == OutOfRangeRule::Skip;
    if (OutOfRange == OutOfRangeRule::Ask) {
        const std::string question
            = "下列参数的值超出范围:\n\n" + outcome.OutOfRange + "\n跳过这些参数, 写入其他参数?";
        skip = m_prompts.ShowMessageBox(PromptOwner::View, question, Text(TextId::WriteCaption),
                                        PromptIcon::Question, PromptButtons::OkCancel)
               == PromptButton::Ok;
    }
    if (skip)
        skipped = check.OutOfRange;
    return skip;
}

CWriteSequence::Step CWriteSequence::WriteStation(const Target &target, const Sending &sending)
{
    Step step = CheckDrive(target, sending.values[IndexOfId(kModelId)]);
    if (step != Step::Go)
        return step;
    m_prompts.OpenProgress(PromptOwner::View, ProgressId::Plain, {});
    if (sending.groups.F)
        step = WriteGroup(target, sending, true);
    if (sending.groups.C && step == Step::Go)
        step = WriteGroup(target, sending, false);
    m_prompts.CloseProgress();
    return step;
}

CWriteSequence::Step CWriteSequence::CheckDrive(const Target &target, int documentModel)
{
    std::uint16_t value = 0;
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
    if (value == documentModel)
        return Step::Go;
    m_prompts.ShowMessageBox(PromptOwner::View, Text(TextId::WrongHorsepower),
                             Text(TextId::ErrorCaption), PromptIcon::Information,
                             PromptButtons::Ok);
    return AskNextStation(target, FixedDialogId::NextStation);
}

CWriteSequence::Step CWriteSequence::WriteGroup(const Target &target, const Sending &sending,
                                                bool basic)
{
    const int count = basic ? kBasicCount : kAdvancedCount;
    const int firstId = basic ? 0 : kAdvancedFirstId;
    m_prompts.SetProgressRange(0, count);
    for (int n = 0; n < count; ++n) {
        const int id = firstId + n;
        if (!IsWrittenParameter(id) || sending.skipped.count(id) != 0) {
            m_prompts.StepProgress();
            continue;
        }
        m_prompts.SetProgressText(Text(TextId::WritingParams) + CodeText(id));
        m_prompts.StepProgress();
        const auto value = static_cast<std::uint16_t>(sending.values[IndexOfId(id)]);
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
    if (result == NoReply && !target.lastOrAlone)
        return AskNextStation(target, FixedDialogId::ErrorNextStation);
    m_protocol.ShowTransactError(result, m_protocol.LastReply(), PromptOwner::View);
    if (result == BadFrame)
        return Step::End;
    return AskNextStation(target, FixedDialogId::NextStation);
}

CWriteSequence::Step CWriteSequence::AskNextStation(const Target &target, int dialogId)
{
    if (target.lastOrAlone)
        return Step::End;
    const int answer = m_prompts.ShowFixedDialog(PromptOwner::View, dialogId);
    return answer == PromptButton::Continue ? Step::NextStation : Step::End;
}
