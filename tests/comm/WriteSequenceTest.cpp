/*
 * Runs whole write commands against simulated drives and checks the frames the stations received,
 * the boxes shown, the journal rows and the returned outcome. A test starts the line with its
 * drives, links to a station, makes a document, queues the answers the scripted prompts will give,
 * and then calls Write. Document must come before Write, which dereferences m_doc. The model, the
 * current station and the settings live in the shared m_state, so a test changes them there before
 * writing.
 */
#include "comm/job/WriteSequence.h"

#include "document/KestrinDoc.h"
#include "journal/Journal.h"
#include "journal/JournalPlace.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCodec.h"

#include "comm/SimLineFixture.h"

namespace {

using Kind = ScriptedPrompts::Kind;

// Parameter ids: F codes start at 0 and C codes at 100, so C12 is 112. Values and Defaults take an
// F id as the index as it stands, but a C id must go through IndexOfId.
constexpr int kF07 = 7;
constexpr int kF11 = 11;
constexpr int kC12 = 112;
// One parameter at a time, the values before are read one by one too: one read for each of
// the 99 parameters a whole write sends.
constexpr int kReadsBefore = 99;

// F01..F51 (never F00, the F52 reset or the read-only F53, F54) and C00..C47.
std::vector<std::uint16_t> WrittenRegisters(bool basic, bool advanced)
{
    // F goes before C in rising order, and both ends of a range count: 51 F and 48 C registers, 99
    // together. Comparing against this list therefore also catches a wrong order or a repeated
    // write.
    std::vector<std::uint16_t> registers;
    auto add = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            registers.push_back(RegisterOf(id));
    };
    if (basic)
        add(1, 51);
    if (advanced)
        add(100, 147);
    return registers;
}

class WriteSequenceTest : public SimLineFixture
{
protected:
    WriteSequenceTest()
    {
        // The write one parameter at a time ("成块读写" off), request by request; the block
        // write has its own tests below.
        m_state.Settings.BlockReads = false;
        // The panes are replaced by records: the station current at the moment of each refresh,
        // and a count for the version. The first shows in which order the stations were taken.
        m_write.RefreshStationPane = [this] {
            m_stationPanes.push_back(m_state.CurrentStation);
        };
        m_write.RefreshVersionPane = [this] {
            ++m_versionPanes;
        };
    }

    // A parameter document of the model with two settings changed from the defaults.
    CKestrinDoc &Document(int model)
    {
        // The document is built from m_state, so the model has to be set before that. Each call
        // replaces the previous document and any values a test put in it.
        m_state.CurrentModel = model;
        m_doc = std::make_unique<CKestrinDoc>(m_state);
        m_doc->OnNewDocument();
        m_doc->Values[kF07] = 5500;
        m_doc->Values[IndexOfId(kC12)] = 7;
        return *m_doc;
    }

    // Runs the command with a callback in place of the dialog. Returning true accepts it with the
    // given stations and groups and the m_onlyDifferences flag.
    WriteOutcome Write(const std::string &stations, ParamGroups groups = {})
    {
        // Forgets earlier frames, so that the tests count those of this command alone.
        m_line->ClearRequests();
        return m_write.OnWritePara(*m_doc, [&](WriteChoice &choice) {
            // Copied before the answers go in, so a test can check what the command offered by
            // itself.
            m_offered = choice;
            choice.Stations.StationText = stations;
            choice.Stations.Parse();
            choice.Groups = groups;
            choice.OnlyDifferences = m_onlyDifferences;
            return true;
        });
    }

    // In the order sent and with repeats, so three tries of an unanswered write show as the same
    // register three times.
    std::vector<std::uint16_t> WritesTo(int station) const
    {
        return RegistersOf(RequestsTo(station), kWriteParamFunction);
    }

    CWriteSequence m_write{m_protocol, m_prompts, m_state};
    std::unique_ptr<CKestrinDoc> m_doc;
    WriteChoice m_offered;
    bool m_onlyDifferences = false; // what the dialog is answered with
    std::vector<int> m_stationPanes;
    int m_versionPanes = 0;
};

struct GroupCase
{
    const char *name;
    bool basic;
    bool advanced;
};

class WriteGroupsTest : public WriteSequenceTest, public testing::WithParamInterface<GroupCase>
{};

TEST_P(WriteGroupsTest, SendsExactlyTheWritableParametersInCodeOrder)
{
    const GroupCase &c = GetParam();
    StartLine({Drive(1, 2)});
    Link(1, 2);
    Document(2);
    // Both groups start switched on, so a toggle leaves one out.
    ParamGroups groups;
    if (!c.basic)
        groups.ToggleF();
    if (!c.advanced)
        groups.ToggleC();
    const WriteOutcome outcome = Write("1", groups);

    EXPECT_EQ(outcome.StationsWritten, 1);
    EXPECT_FALSE(outcome.Failed);
    EXPECT_EQ(WritesTo(1), WrittenRegisters(c.basic, c.advanced));
    // The version and the model are read before anything is written.
    const auto requests = RequestsTo(1);
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].reg, DriveRegister::Version);
    EXPECT_EQ(requests[1].reg, DriveRegister::Model);
    // A group left out keeps what the drive held, which equals the model's defaults.
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), c.basic ? 5500 : m_doc->Defaults[kF07]);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kC12)),
              c.advanced ? 7 : m_doc->Defaults[IndexOfId(kC12)]);

    // The bar advances over the skipped parameters too.
    const std::size_t steps = (c.basic ? 55 : 0) + (c.advanced ? 56 : 0);
    // F takes 55 steps and C 56, so both groups make 111 steps but only 99 texts: a skipped
    // parameter moves the bar without a text.
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressStep).size(), steps);
    EXPECT_EQ(m_prompts.ProgressTexts().size(), WrittenRegisters(c.basic, c.advanced).size());
    if (c.basic) {
        // The first text is for F01, so index 6 is F07.
        EXPECT_EQ(m_prompts.ProgressTexts()[6], "模块写变频器功能参数...F07");
    }
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty());
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::MessageBox).empty());
    EXPECT_EQ(m_stationPanes, std::vector<int>{1});
    EXPECT_EQ(m_versionPanes, 1);
    EXPECT_FALSE(m_doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Groups, WriteGroupsTest,
                         testing::Values(GroupCase{"Both", true, true},
                                         GroupCase{"OnlyF", true, false},
                                         GroupCase{"OnlyC", false, true}),
                         [](const auto &info) { return info.param.name; });

struct DifferencesCase
{
    const char *name;
    bool blocks;
    bool documentDiffers; // F07 and C12 changed from the values the drive holds
    // Version, model and the 99 values: one by one, or in the blocks the reader plans.
    std::size_t readsToCompare;
};

class OnlyDifferencesTest : public WriteSequenceTest,
                            public testing::WithParamInterface<DifferencesCase>
{
protected:
    // Opens the journal file afresh, so it sees what the command really stored. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<JournalRow> JournalRows()
    {
        CJournal journal;
        std::vector<JournalRow> rows;
        EXPECT_TRUE(journal.Open(JournalPath())) << journal.Error();
        EXPECT_TRUE(journal.Query(JournalFilter{}, rows)) << journal.Error();
        return rows;
    }
};

// The drive is read first; only the values it does not hold go out and go on record, with
// the value read then as their before, which is not read a second time.
TEST_P(OnlyDifferencesTest, WritesAndRecordsOnlyWhatTheDriveDoesNotHold)
{
    const DifferencesCase &c = GetParam();
    StartLine({Drive(1)});
    Link(1);
    Document(0);
    // The drive holds the defaults, so putting the two values back leaves nothing to write.
    if (!c.documentDiffers) {
        m_doc->Values[kF07] = m_doc->Defaults[kF07];
        m_doc->Values[IndexOfId(kC12)] = m_doc->Defaults[IndexOfId(kC12)];
    }
    m_state.Settings.BlockReads = c.blocks;
    m_onlyDifferences = true;
    const WriteOutcome outcome = Write("1");

    EXPECT_FALSE(m_offered.OnlyDifferences) << "off unless asked for";
    EXPECT_EQ(outcome.StationsWritten, 1);
    EXPECT_FALSE(outcome.Failed);
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
    // What differs is read back after its write; nothing is read again for the record.
    EXPECT_EQ(RequestsTo(1, kReadFunction).size(), c.readsToCompare + (c.documentDiffers ? 2 : 0));
    const std::vector<JournalRow> rows = JournalRows();
    // With nothing sent there are no rows either, and the checks below would index an empty list.
    if (!c.documentDiffers) {
        EXPECT_TRUE(WritesTo(1).empty());
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(outcome.ParametersUnchanged, 99);
        return;
    }
    EXPECT_EQ(WritesTo(1), (std::vector<std::uint16_t>{RegisterOf(kF07), RegisterOf(kC12)}));
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 5500);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kC12)), 7);
    EXPECT_EQ(outcome.ParametersSent, 2);
    // 2 sent and 97 unchanged make up the 99 writable parameters.
    EXPECT_EQ(outcome.ParametersUnchanged, 97);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "F07");
    EXPECT_EQ(rows[0].before, FormatValue(Flags(kF07), m_doc->Defaults[kF07]));
    EXPECT_EQ(rows[0].after, "55.00");
    EXPECT_EQ(rows[1].code, "C12");
    for (const JournalRow &row : rows)
        EXPECT_EQ(row.outcome, "confirmed") << row.code;
}

// 101 is the version, the model and 99 single reads; 12 is the same two and ten blocks. Where two
// values differ, their read-backs bring the totals to 103 and 14.
INSTANTIATE_TEST_SUITE_P(Drives, OnlyDifferencesTest,
                         testing::Values(DifferencesCase{"TwoDifferOneByOne", false, true, 101},
                                         DifferencesCase{"TwoDifferInBlocks", true, true, 12},
                                         DifferencesCase{"AllHeldOneByOne", false, false, 101},
                                         DifferencesCase{"AllHeldInBlocks", true, false, 12}),
                         [](const auto &info) { return info.param.name; });

// The drive is model 3 and the document is for model 0. The mismatch is found before the first
// write, and with one station listed the command ends with a plain box.
TEST_F(WriteSequenceTest, WrongModelOnTheOnlyStationWritesNothing)
{
    StartLine({Drive(1, 3)});
    Link(1, 3);
    Document(0);
    const WriteOutcome outcome = Write("1");
    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "参数F00: 变频器马力错误!");
    EXPECT_EQ(boxes[0].caption, "错误消息");
    EXPECT_EQ(boxes[0].icon, PromptIcon::Information);
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty()) << "no next station to offer";
    EXPECT_TRUE(WritesTo(1).empty());
    EXPECT_TRUE(outcome.Failed);
}

// Station 2 is not on the line. Its three unanswered tries lead to the dialog, whose queued
// Continue moves on to station 3. Failed stays set although two stations were written, so the
// count and the flag must be read together.
TEST_F(WriteSequenceTest, SilentMiddleStationOffersTheNextAndTheLastIsWrittenInFull)
{
    StartLine({Drive(1), Drive(3)});
    Link(1);
    Document(0);
    m_prompts.Answer(PromptButton::Continue);
    const WriteOutcome outcome = Write("1-3");

    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::ErrorNextStation});
    EXPECT_EQ(WritesTo(1), WrittenRegisters(true, true));
    EXPECT_EQ(RequestsTo(2).size(), 3u) << "the model read, three times";
    EXPECT_EQ(WritesTo(3), WrittenRegisters(true, true));
    EXPECT_EQ(outcome.StationsWritten, 2);
    EXPECT_TRUE(outcome.Failed);
    EXPECT_EQ(m_state.CurrentStation, 3);
    EXPECT_EQ(m_stationPanes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_versionPanes, 0) << "the version is read only for a station alone";
}

// The silent station is the last in the list, so there is nothing to continue with and the dialog
// is the plain time-out. It remains the current station.
TEST_F(WriteSequenceTest, SilentLastStationIsAPlainTimeOut)
{
    StartLine({Drive(1)});
    Link(1);
    Document(0);
    const WriteOutcome outcome = Write("1,2");
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_EQ(WritesTo(1), WrittenRegisters(true, true));
    EXPECT_EQ(outcome.StationsWritten, 1);
    EXPECT_EQ(m_state.CurrentStation, 2);
}

// The drive falls silent after 1 + 99 + 10 = 110 answers. The sum relies on single reads, and on
// no version read when several stations are listed; changing either moves the point where the
// silence begins.
TEST_F(WriteSequenceTest, TimeOutHalfWayLeavesTheRestOfThatStation)
{
    // The model read, the values before (for the journal) and F01..F10 are answered, F11 is
    // not.
    StartLine({Drive(1, 0, {Fault{FaultKind::SilentAfter, 1 + kReadsBefore + 10}}), Drive(2)});
    Link(1);
    Document(0);
    m_prompts.Answer(PromptButton::Continue);
    Write("1,2");
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::ErrorNextStation});
    auto expected = RegistersOfIds(1, 10);
    // F11 is tried three times before the command gives up on the station.
    expected.insert(expected.end(), 3, RegisterOf(kF11));
    EXPECT_EQ(WritesTo(1), expected) << "neither the rest of F nor C";
    EXPECT_EQ(WritesTo(2), WrittenRegisters(true, true));
    // One close for each station, the one broken off included.
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressClose).size(), 2u);
}

// Unlike silence or an exception, a damaged reply brings no offer of the next station: nothing
// reaches station 2 although it is in the list.
TEST_F(WriteSequenceTest, DamagedReplyEndsTheWholeCommand)
{
    StartLine({Drive(1, 0, {Fault{FaultKind::BadLrc}}), Drive(2)});
    Link(1);
    Document(0);
    const WriteOutcome outcome = Write("1,2");
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::CheckError});
    EXPECT_TRUE(WritesTo(1).empty());
    EXPECT_TRUE(RequestsTo(2).empty());
    EXPECT_TRUE(outcome.Failed);
}

// The answers are used in the order queued: Ok closes the box for the refusal, Abort the dialog
// offering the next station. F07 is the last register written and appears once, so a refusal,
// unlike silence, is not retried.
TEST_F(WriteSequenceTest, ExceptionOffersTheNextStationAndAbortEnds)
{
    StartLine({Drive(1, 0, {Fault{FaultKind::RefusesWrite, RegisterOf(kF07), 0x54}}), Drive(2)});
    Link(1);
    Document(0);
    m_prompts.Answer(PromptButton::Ok); // the exception's box
    m_prompts.Answer(PromptButton::Abort);
    Write("1,2");
    EXPECT_EQ(m_prompts.MessageTexts(), std::vector<std::string>{"数据超出范围!"});
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NextStation});
    EXPECT_EQ(WritesTo(1), RegistersOfIds(1, 7));
    EXPECT_TRUE(RequestsTo(2).empty());
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
}

TEST_F(WriteSequenceTest, ValueNoFrameCanCarryIsNeverSent)
{
    StartLine({Drive(1)});
    Link(1);
    Document(0);
    m_doc->Values[kF11] = 65536 + 10; // would reach the drive as 10
    const WriteOutcome outcome = Write("1");
    EXPECT_TRUE(outcome.Failed);
    ASSERT_EQ(m_prompts.MessageTexts().size(), 1u);
    EXPECT_NE(m_prompts.MessageTexts()[0].find("F11"), std::string::npos);
    // The value is checked before the first frame, so not even the version or the model is read.
    EXPECT_TRUE(m_line->Requests().empty());
}

struct OutOfRangeCase
{
    const char *name;
    int answer;
    bool written;
};

class OutOfRangeTest : public WriteSequenceTest, public testing::WithParamInterface<OutOfRangeCase>
{};

// Two values outside their range: one box names both before any frame, then either every
// station gets all the others or nothing is sent at all.
TEST_P(OutOfRangeTest, OneBoxListsThemAllThenTheOthersGoToEveryStationOrNothing)
{
    StartLine({Drive(1), Drive(2)});
    Link(1);
    Document(0);
    // One above the top of the range is the smallest excess.
    m_doc->Values[kF07] = MaxRaw(kF07) + 1;
    m_doc->Values[IndexOfId(kC12)] = MaxRaw(kC12) + 1;
    m_prompts.Answer(GetParam().answer);
    const WriteOutcome outcome = Write("1,2");

    const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(m_prompts.Entries().front().kind, Kind::MessageBox) << "asked before any frame";
    EXPECT_NE(boxes[0].text.find("F07 = "), std::string::npos);
    EXPECT_NE(boxes[0].text.find("C12 = "), std::string::npos);
    EXPECT_EQ(boxes[0].buttons, PromptButtons::OkCancel);
    // Only the F07 line is spelled out in full, the value and then lowest~highest. From C12 on,
    // the outcome's own text is used, which fixes just the line break before it.
    EXPECT_EQ(outcome.OutOfRange, "F07 = " + FormatValue(Flags(kF07), MaxRaw(kF07) + 1) + " ("
                                      + FormatValue(Flags(kF07), MinRaw(kF07)) + "~"
                                      + FormatValue(Flags(kF07), MaxRaw(kF07)) + ")\n"
                                      + outcome.OutOfRange.substr(outcome.OutOfRange.find("C12")));
    auto expected = WrittenRegisters(true, true);
    std::erase(expected, RegisterOf(kF07));
    std::erase(expected, RegisterOf(kC12));
    for (int station : {1, 2}) {
        if (GetParam().written)
            EXPECT_EQ(WritesTo(station), expected) << "station " << station;
        else
            EXPECT_TRUE(RequestsTo(station).empty()) << "station " << station;
    }
    EXPECT_EQ(outcome.StationsWritten, GetParam().written ? 2 : 0);
    EXPECT_EQ(outcome.ValuesRefused, !GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Answers, OutOfRangeTest,
                         testing::Values(OutOfRangeCase{"WriteTheOthers", PromptButton::Ok, true},
                                         OutOfRangeCase{"Cancel", PromptButton::Cancel, false}),
                         [](const auto &info) { return info.param.name; });

// Three ways for the command to end without writing. Only the missing connection brings up a
// dialog.
TEST_F(WriteSequenceTest, WhenThereIsNothingToWriteNothingIsShown)
{
    StartLine({Drive(1)});
    Document(0);
    // Not connected.
    Write("1");
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NotConnected});

    Link(1);
    m_prompts.Clear();
    // A dash alone names no station. The choice was still offered, with the linked station filled
    // in.
    Write("-");
    EXPECT_TRUE(m_prompts.Entries().empty());
    EXPECT_EQ(m_offered.Stations.InitialStation, 1);

    // A compare result: the command does nothing at all.
    m_doc->CompareMode = 1;
    Write("1");
    m_doc->CompareMode = 0;
    EXPECT_TRUE(m_prompts.Entries().empty());
    // Write clears the request record at its start, so this covers the compare-mode call, while
    // the prompt record covers everything since Clear.
    EXPECT_TRUE(m_line->Requests().empty());
}

} // namespace
