/*
 * Runs the whole read command against a simulated line: the hooks play the dialog and the document
 * handling, the sequence reads the chosen groups from the drive, and the values reach a document
 * through the seed in the shared state. The tests then compare three things: the requests the line
 * saw, the prompts shown, and the document and state left behind. A read that fails or is called
 * off must leave the document, the seed and the drive version as they were.
 */
#include "comm/job/ReadSequence.h"
#include "comm/job/DriveReader.h"
#include "support/TempFolder.h"

#include "document/KestrinDoc.h"
#include "params/DriveModels.h"
#include "params/ParamCatalogue.h"

#include "comm/SimLineFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

// One read a register, in this order; a read may take a neighbour register with it.
void ExpectOneReadEach(const std::vector<SimRequest> &requests,
                       const std::vector<std::uint16_t> &expected)
{
    std::vector<SimRequest> reads;
    for (const SimRequest &request : requests) {
        if (request.function == 0x03)
            reads.push_back(request);
    }
    ASSERT_EQ(reads.size(), expected.size());
    for (std::size_t n = 0; n < reads.size(); ++n) {
        // The register expected must lie within the span read, where value is the count: a read of
        // 2 from 0x0008 covers 0x0008 and 0x0009.
        EXPECT_LE(reads[n].reg, expected[n]) << n;
        EXPECT_LT(expected[n], reads[n].reg + reads[n].value) << n;
    }
}

using Kind = ScriptedPrompts::Kind;

// These are parameter ids. F ids start at 0 and serve directly as rows of Values, while C ids
// start at 100 and need IndexOfId.
constexpr int kF07 = 7;
constexpr int kC12 = 112;

class ReadSequenceTest : public SimLineFixture
{
protected:
    // The read command on the dialog's choice; the new document, if one is made, is m_newDoc.
    void Read(int station, bool readF, bool readC)
    {
        ReadHooks hooks;
        hooks.ShowReadDialog = [&](ReadChoice &choice) {
            m_offeredStation = choice.Station;
            choice.Station = station;
            // Toggling drops a group only if it starts out chosen, so this relies on the choice
            // arriving with both groups on.
            if (!readF)
                choice.Groups.ToggleF();
            if (!readC)
                choice.Groups.ToggleC();
            return true;
        };
        hooks.CloseDocumentForRead = [&] {
            ++m_closeAsked;
            return true;
        };
        hooks.RefillOpenDocument = [&](const ValuesRead &read) {
            if (m_openDoc) {
                // The seed has to be filled before the document is refilled, since it is the way
                // the values read get there.
                read.SeedInto(m_state.Seed, false);
                m_openDoc->RefillFromDrive();
            }
            // False says that no document is open to take the values, and the sequence then goes
            // on to NewDocument.
            return m_openDoc != nullptr;
        };
        hooks.NewDocument = [&](const ValuesRead &read) {
            read.SeedInto(m_state.Seed, true);
            m_newDoc = std::make_unique<CKestrinDoc>(m_state);
            m_newDoc->OnNewDocument();
        };
        m_read.OnReadPara(hooks);
    }

    std::string ScratchFile(const std::string &name) { return m_folder.File(name); }

    // A parameter document saved to a file, with titles the user typed.
    std::unique_ptr<CKestrinDoc> SavedDocument()
    {
        auto doc = std::make_unique<CKestrinDoc>(m_state);
        doc->OnNewDocument();
        doc->StationTitles[6] = "7号泵站";
        doc->PrintTitleTexts[0] = "参数表";
        doc->PrintTitleTexts[7] = "备注三";
        EXPECT_TRUE(doc->SaveTo(ScratchFile("pump.qx7")).Ok);
        return doc;
    }

    CReadSequence m_read{m_protocol, m_prompts, m_state};
    // Not owned: the test must keep the document alive during Read. Null means that none is open.
    CKestrinDoc *m_openDoc = nullptr;
    std::unique_ptr<CKestrinDoc> m_newDoc;
    int m_offeredStation = 0;
    int m_closeAsked = 0;
    TempFolder m_folder{"qx725-read"};
};

TEST_F(ReadSequenceTest, OnlyTheAdvancedGroupIntoANewDocument)
{
    m_state.Settings.BlockReads = false; // one register a request, in code order
    StartLine({Drive(3, 5)});
    Link(1, 0);
    m_line->SetRegister(3, RegisterOf(kF07), 4000);
    m_line->SetRegister(3, RegisterOf(kC12), 7);
    Read(3, false, true);

    // The dialog is offered the linked station 1; the user's choice of 3 is the one read, and it
    // becomes the current station.
    EXPECT_EQ(m_offeredStation, 1);
    ASSERT_NE(m_newDoc, nullptr);
    EXPECT_EQ(m_newDoc->Model, 5);
    EXPECT_TRUE(m_newDoc->IsModified());
    // The F group was not read, so these rows hold the defaults of model 5 and not what the drive
    // has.
    for (int row = 0; row < kBasicRows; ++row)
        EXPECT_EQ(m_newDoc->Values[row], DefaultValue(IdOfIndex(row), 5, true)) << row;
    EXPECT_EQ(m_newDoc->Values[IndexOfId(kC12)], 7);
    EXPECT_EQ(m_state.CurrentStation, 3);
    EXPECT_EQ(m_state.CurrentModel, 5);
    EXPECT_EQ(m_state.DriveVersion, 12);
    EXPECT_FALSE(m_state.Seed.LoadFromDrive);

    // Version and model first, then C00..C55 in code order.
    std::vector<std::uint16_t> expected{DriveRegister::Version, DriveRegister::Model};
    const auto advanced = RegistersOfIds(100, 155);
    expected.insert(expected.end(), advanced.begin(), advanced.end());
    ExpectOneReadEach(RequestsTo(3), expected);
    const auto texts = m_prompts.ProgressTexts();
    // One text for each of C00 to C55 makes 56; the version and model reads show none.
    ASSERT_EQ(texts.size(), 56u);
    EXPECT_EQ(texts.front(), "读变频器功能参数...C00");
    EXPECT_EQ(texts.back(), "读变频器功能参数...C55");
    const auto ranges = m_prompts.EntriesOf(Kind::ProgressRange);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].high, 56);
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressClose).size(), 1u);
    EXPECT_TRUE(m_prompts.AllOperationActive());
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(ReadSequenceTest, IntoTheOpenDocumentKeepsItsFileAndTitles)
{
    m_state.Settings.BlockReads = false; // one register a request, in code order
    StartLine({Drive(2, 0)});
    Link(2, 0);
    auto doc = SavedDocument();
    const std::string path = doc->GetPathName();
    m_openDoc = doc.get();
    m_line->SetRegister(2, RegisterOf(kF07), 4000);
    m_line->SetRegister(2, RegisterOf(kC12), 7);
    Read(2, true, true);

    EXPECT_EQ(m_newDoc, nullptr);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_FALSE(doc->Untitled);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->StationTitles[6], "7号泵站");
    EXPECT_EQ(doc->PrintTitleTexts[0], "参数表");
    EXPECT_EQ(doc->PrintTitleTexts[7], "备注三");
    EXPECT_EQ(doc->Values[kF07], 4000);
    EXPECT_EQ(doc->Values[IndexOfId(kC12)], 7);
    EXPECT_EQ(doc->Values[IndexOfId(53)], 12) << "read-only values are read as well";
    EXPECT_EQ(m_closeAsked, 1);

    // Two leading reads, then 55 F and 56 C parameters, make 113 reads in all.
    std::vector<std::uint16_t> expected{DriveRegister::Version, DriveRegister::Model};
    for (auto [first, last] : {std::pair{0, 54}, std::pair{100, 155}}) {
        const auto group = RegistersOfIds(first, last);
        expected.insert(expected.end(), group.begin(), group.end());
    }
    ExpectOneReadEach(RequestsTo(2), expected);
    EXPECT_EQ(m_prompts.ProgressTexts()[7], "读变频器功能参数...F07");
    EXPECT_TRUE(m_prompts.EntriesOf(Kind::FixedDialog).empty());
}

TEST_F(ReadSequenceTest, DriveFallingSilentAtC10LeavesEverythingAsItWas)
{
    m_state.Settings.BlockReads = false; // one register a request, in code order
    // Version and model, F00 to F54 and C00 to C09 make 67 answered requests, so C10 is the first
    // to meet silence.
    constexpr int kAnsweredBeforeC10 = 2 + 55 + 10;
    StartLine({Drive(1, 0, {Fault{FaultKind::SilentAfter, kAnsweredBeforeC10}})});
    Link(1, 0);
    // Set apart from the version the drive reports, so that a version kept from the failed read
    // would show.
    m_state.DriveVersion = 11;
    m_line->SetRegister(1, RegisterOf(kF07), 4000);
    auto doc = SavedDocument();
    m_openDoc = doc.get();
    const ValueArray before = doc->Values;
    // A marker value, so that a partial read written into the seed would be noticed.
    m_state.Seed.Columns[0].fill(3);
    const auto seedBefore = m_state.Seed.Columns[0];
    Read(1, true, true);

    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_EQ(m_prompts.EntriesOf(Kind::ProgressClose).size(), 1u);
    EXPECT_FALSE(m_prompts.ProgressIsOpen());
    EXPECT_EQ(doc->Values, before);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(m_state.Seed.Columns[0], seedBefore);
    EXPECT_EQ(m_state.DriveVersion, 11);
    const auto requests = RequestsTo(1);
    // The unanswered request for C10 goes out three times before the read gives up: 67 + 3 = 70.
    ASSERT_EQ(requests.size(), kAnsweredBeforeC10 + 3u);
    EXPECT_EQ(requests.back().reg, RegisterOf(110));
    EXPECT_EQ(m_prompts.ProgressTexts().back(), "读变频器功能参数...C10");
}

TEST_F(ReadSequenceTest, CancelOrAFailedSaveReadsNothing)
{
    StartLine({Drive(1)});
    Link(1);
    ReadHooks hooks;
    hooks.ShowReadDialog = [](ReadChoice &) {
        return false;
    };
    hooks.CloseDocumentForRead = [&] {
        ++m_closeAsked;
        return true;
    };
    m_read.OnReadPara(hooks);
    // A cancelled dialog ends the command before the open document is touched.
    EXPECT_EQ(m_closeAsked, 0);

    hooks.ShowReadDialog = [](ReadChoice &) {
        return true;
    };
    // Now the dialog is accepted but the document cannot be closed, which must stop the command
    // before any request or progress window.
    hooks.CloseDocumentForRead = [] {
        return false;
    };
    m_read.OnReadPara(hooks);
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_TRUE(m_prompts.Entries().empty());
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(ReadSequenceTest, WithoutALinkNothingIsSent)
{
    StartLine({Drive(1)});
    ValueArray values{};
    // Link is not called here, so the reader has to refuse by itself, with the dialog and a false
    // result.
    CDriveReader reader(m_protocol, m_prompts, m_state);
    EXPECT_FALSE(reader.ReadDriveParameters(1, true, true, values));
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NotConnected});
    EXPECT_TRUE(m_line->Requests().empty());
}

} // namespace
