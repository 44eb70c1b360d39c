#include "comm/job/WriteSequence.h"

#include "comm/job/BlockWriter.h"
#include "comm/job/ParameterReader.h"
#include "comm/job/WriteValueCheck.h"
#include "comm/prompt/Prompts.h"
#include "comm/protocol/DriveProtocol.h"
#include "comm/protocol/RegisterMap.h"
#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr int kBasicCount = 55;    // F00..F54
constexpr int kAdvancedCount = 56; // C00..C55
constexpr int kAdvancedFirstId = 100;
constexpr int kModelId = 0;

// The bar of a station's write. One parameter at a time it goes as it always went: over the
// basic group, then over the advanced one, a step for every parameter of the group, written or
// not. In blocks, the parameters go in register order, and the bar counts those sent.
class WriteProgress
{
public:
    WriteProgress(Prompts &prompts, ParamGroups groups, bool blocks, int sent)
        : m_prompts(prompts)
        , m_blocks(blocks)
    {
        if (groups.F)
            AddGroup(0, kBasicCount);
        if (groups.C)
            AddGroup(kAdvancedFirstId, kAdvancedCount);
        m_prompts.SetProgressRange(0, blocks ? sent : GroupSize(0));
    }

    void Sending(int id, int done, int count)
    {
        m_prompts.SetProgressText(Text(TextId::WritingParams) + CodeText(id));
        if (m_blocks) {
            for (; m_stepped < done + count; ++m_stepped)
                m_prompts.StepProgress();
            return;
        }
        while (m_next < m_order.size() && m_order[m_next] != id)
            Step();
        if (m_next < m_order.size())
            Step();
    }

    // The parameters after the last one sent: the bar reaches the end of the last group.
    void Finish()
    {
        if (!m_blocks) {
            while (m_next < m_order.size())
                Step();
        }
    }

private:
    void AddGroup(int firstId, int count)
    {
        m_groupStarts.push_back(m_order.size());
        for (int id = firstId; id < firstId + count; ++id)
            m_order.push_back(id);
    }

    int GroupSize(std::size_t start) const
    {
        for (std::size_t n = 0; n + 1 < m_groupStarts.size(); ++n) {
            if (m_groupStarts[n] == start)
                return static_cast<int>(m_groupStarts[n + 1] - start);
        }
        return static_cast<int>(m_order.size() - start);
    }

    // One step over m_order[m_next]; a new group begins with its own range.
    void Step()
    {
        if (m_next != 0
            && std::find(m_groupStarts.begin(), m_groupStarts.end(), m_next) != m_groupStarts.end())
            m_prompts.SetProgressRange(0, GroupSize(m_next));
        m_prompts.StepProgress();
        ++m_next;
    }

    Prompts &m_prompts;
    bool m_blocks;
    std::vector<int> m_order;               // the groups' ids, in code order
    std::vector<std::size_t> m_groupStarts; // where each group begins in m_order
    std::size_t m_next = 0;
    int m_stepped = 0;
};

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
    choice.OnlyDifferences = OnlyDifferences;
    if (!showDialog(choice))
        return {};
    OnlyDifferences = choice.OnlyDifferences;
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
        const Step step = WriteStation(target, sending, outcome);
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

CWriteSequence::Step CWriteSequence::WriteStation(const Target &target, const Sending &sending,
                                                  WriteOutcome &outcome)
{
    const int model = sending.values[IndexOfId(kModelId)];
    Step step = CheckDrive(target, model);
    if (step != Step::Go)
        return step;
    std::map<int, std::uint16_t> values = ValuesToSend(sending);
    const bool blocks = m_state.Settings.BlockReads;
    CBlockWriter writer(m_protocol, blocks, &m_record);
    m_prompts.OpenProgress(PromptOwner::View, ProgressId::Plain, {});
    if (OnlyDifferences) {
        const std::size_t meant = values.size();
        std::map<int, std::uint16_t> held;
        const TransactResult result = KeepDifferences(target.station, values, held);
        if (result != ReplyOk) {
            m_prompts.CloseProgress();
            return AfterFailure(target, result, m_protocol.LastReply());
        }
        outcome.ParametersUnchanged += static_cast<int>(meant - values.size());
        // Read a moment ago in this job: the journal's values before need no second read.
        writer.SetValuesBefore(std::move(held));
    }
    outcome.ParametersSent += static_cast<int>(values.size());
    if (values.empty()) {
        m_prompts.CloseProgress();
        return Step::Go;
    }
    m_record.SetPort(m_protocol.PortName());
    m_record.SetModel(model);
    writer.SetStopAtRefusal(true);
    WriteProgress progress(m_prompts, sending.groups, blocks, static_cast<int>(values.size()));
    writer.Sending = [&progress](int id, int done, int count) {
        progress.Sending(id, done, count);
    };
    writer.Write(target.station, values);
    if (writer.Failure() == ReplyOk && !writer.Refused())
        progress.Finish();
    m_prompts.CloseProgress();
    if (writer.Refused()) {
        ShowJournalRefusal(m_prompts, PromptOwner::View, m_record.Error());
        return Step::End;
    }
    if (writer.Failure() != ReplyOk)
        return AfterFailure(target, writer.Failure(), writer.FailureReply().c_str());
    return Step::Go;
}

// The bar goes over the values read first; the write's own bar follows for those that differ.
TransactResult CWriteSequence::KeepDifferences(int station, std::map<int, std::uint16_t> &values,
                                               std::map<int, std::uint16_t> &held)
{
    std::vector<int> ids;
    ids.reserve(values.size());
    for (const auto &entry : values)
        ids.push_back(entry.first);
    m_prompts.SetProgressRange(0, static_cast<int>(ids.size()));
    CParameterReader reader(m_protocol, m_state.Settings.BlockReads);
    const TransactResult result = reader.Read(station, ids, [&](int id, std::uint16_t value) {
        m_prompts.SetProgressText(Text(TextId::ReadingParams) + CodeText(id));
        m_prompts.StepProgress();
        held[id] = value;
    });
    if (result != ReplyOk)
        return result;
    std::erase_if(values,
                  [&held](const auto &entry) { return held.at(entry.first) == entry.second; });
    return ReplyOk;
}

std::map<int, std::uint16_t> CWriteSequence::ValuesToSend(const Sending &sending)
{
    std::map<int, std::uint16_t> values;
    const auto take = [&](int firstId, int count) {
        for (int id = firstId; id < firstId + count; ++id) {
            if (IsWrittenParameter(id) && sending.skipped.count(id) == 0)
                values[id] = static_cast<std::uint16_t>(sending.values[IndexOfId(id)]);
        }
    };
    if (sending.groups.F)
        take(0, kBasicCount);
    if (sending.groups.C)
        take(kAdvancedFirstId, kAdvancedCount);
    return values;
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
        return AfterFailure(target, result, m_protocol.LastReply());
    if (value == documentModel)
        return Step::Go;
    m_prompts.ShowMessageBox(PromptOwner::View, Text(TextId::WrongHorsepower),
                             Text(TextId::ErrorCaption), PromptIcon::Information,
                             PromptButtons::Ok);
    return AskNextStation(target, FixedDialogId::NextStation);
}

// A time-out on one station of several offers the next station at once; on the only or last
// station it is the plain time-out report. A damaged reply always ends the command.
CWriteSequence::Step CWriteSequence::AfterFailure(const Target &target, TransactResult result,
                                                  const char *reply)
{
    // The adapter is gone: the link ended with its own message and no station can be reached.
    if (!m_state.Connected)
        return Step::End;
    if (result == NoReply && !target.lastOrAlone)
        return AskNextStation(target, FixedDialogId::ErrorNextStation);
    m_protocol.ShowTransactError(result, reply, PromptOwner::View);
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
