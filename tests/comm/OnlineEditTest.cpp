/*
 * Follows a value typed into a parameter grid until it is written to a drive, or taken back.
 * Commit first puts the document and the undo fields into the state the grid leaves behind; then
 * COnlineEdit gets the edit and either writes it, asks first, restores the old value or just shows
 * it. The outcome is read from four places: the simulator's requests, the scripted prompts, the
 * document and the FakeGrid. Stations 1 and 5 exist, and station 9 is used where a write has to
 * fail.
 */
#include "comm/job/OnlineEdit.h"
#include "comm/job/EditedGrid.h"

#include "document/KestrinDoc.h"
#include "params/ParamCatalogue.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "params/ValueCodec.h"

#include "comm/SimLineFixture.h"

#include <map>

namespace {

using Kind = ScriptedPrompts::Kind;

constexpr int kF07 = 7;
constexpr int kF52 = 52;
constexpr int kC12 = 112;

// A grid that remembers what the edit did to it.
struct FakeGrid
{
    std::map<std::pair<int, int>, std::string> cells;
    int focused = 0;
    int redrawn = 0;

    // The callbacks capture this, so the FakeGrid has to outlive the EditedGrid it returns and
    // must not be moved meanwhile. The undo arguments are passed on as given; the column is always
    // the setting column.
    EditedGrid Edited(const std::string &undoText, int undoValue, int undoRow, bool wasModified)
    {
        EditedGrid grid;
        grid.UndoText = undoText;
        grid.UndoValue = undoValue;
        grid.UndoRow = undoRow;
        grid.UndoColumn = COnlineEdit::kSettingColumn;
        grid.WasModified = wasModified;
        grid.SetCellText = [this](int row, int column, const std::string &text) {
            cells[{row, column}] = text;
        };
        grid.SetFocus = [this] {
            ++focused;
        };
        grid.Redraw = [this] {
            ++redrawn;
        };
        return grid;
    }
    // Rows lie one above the parameter index, as in Commit, so index 7 is found in row 8.
    // "(untouched)" tells a cell that was never set from one set to an empty text.
    std::string Setting(int id) const
    {
        const auto cell = cells.find({IndexOfId(id) + 1, COnlineEdit::kSettingColumn});
        return cell == cells.end() ? "(untouched)" : cell->second;
    }
};

class OnlineEditTest : public SimLineFixture
{
protected:
    // OnNewDocument leaves the document with its starting values and unmodified, which the tests
    // of the modified flag rely on.
    void SetUp() override
    {
        StartLine({Drive(1), Drive(5)});
        Link(1);
        m_state.Settings.OnLineEdit = true;
        m_doc = std::make_unique<CKestrinDoc>(m_state);
        m_doc->OnNewDocument();
    }

    // What the grid has done before the edit reaches the online edit: the new value is in the
    // document, which is marked modified; the undo fields describe the cell before.
    EditedGrid Commit(FakeGrid &grid, int id, int value)
    {
        const ParamIndex index = IndexOfId(id);
        const int before = m_doc->Values[index];
        // Has to run before the two lines below it: it records the old text, the old value and the
        // old modified flag, which a failed write needs to put back.
        EditedGrid edited
            = grid.Edited(FormatValue(Flags(id), before), before, index + 1, m_doc->IsModified());
        m_doc->Values[index] = value;
        m_doc->SetModifiedFlag();
        return edited;
    }

    // Keeps only the parameter writes, because the line also sees reads, such as the one that
    // fetches the old value for the journal.
    std::vector<SimRequest> Writes() const
    {
        std::vector<SimRequest> writes;
        for (const SimRequest &request : m_line->Requests()) {
            if (request.function == kWriteParamFunction)
                writes.push_back(request);
        }
        return writes;
    }

    COnlineEdit m_edit{m_protocol, m_prompts, m_state};
    std::unique_ptr<CKestrinDoc> m_doc;
    FakeGrid m_view;
};

// The plain successful path: one write, one confirmation, and the grid focused and redrawn once.
TEST_F(OnlineEditTest, CommittedValueIsWrittenToTheCurrentStation)
{
    const EditedGrid grid = Commit(m_view, kF07, 5500);
    m_edit.OnGridValueCommitted(*m_doc, kF07, grid);

    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].station, 1);
    EXPECT_EQ(writes[0].reg, RegisterOf(kF07));
    EXPECT_EQ(writes[0].value, 5500);
    EXPECT_EQ(m_line->Register(1, RegisterOf(kF07)), 5500);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::WriteDone});
    // The value counts hundredths, so 5500 is shown as 55.00.
    EXPECT_EQ(m_view.Setting(kF07), "55.00");
    EXPECT_EQ(m_doc->Values[kF07], 5500);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view.focused, 1);
    EXPECT_EQ(m_view.redrawn, 1);
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(OnlineEditTest, FailedWriteRestoresTextValueAndModifiedFlag)
{
    // The line itself stays up; only the addressed station is missing, so the edit ends in a
    // time-out.
    m_state.CurrentStation = 9; // nobody there
    const int before = m_doc->Values[kF07];
    const EditedGrid grid = Commit(m_view, kF07, 5500);
    m_edit.OnGridValueCommitted(*m_doc, kF07, grid);

    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    // The value before (for the journal) is asked for first: with no answer, nothing is sent.
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(m_doc->Values[kF07], before);
    // Commit had set the flag. It is cleared again because the document was unmodified before this
    // edit.
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_view.Setting(kF07), FormatValue(Flags(kF07), before));
    EXPECT_EQ(m_view.redrawn, 1);

    // A document modified before the edit stays modified.
    m_prompts.Clear();
    m_doc->SetModifiedFlag();
    // Commit is an argument, so it runs before the call and now records the document as already
    // modified.
    m_edit.OnGridValueCommitted(*m_doc, kF07, Commit(m_view, kF07, 5500));
    EXPECT_TRUE(m_doc->IsModified());
}

// A value typed into F52, the id of the question it must raise, and the button that answers it.
struct ResetCase
{
    int value;
    int text;
    int answer;
};

TEST_F(OnlineEditTest, FactoryResetAsksFirst)
{
    for (const ResetCase &c : {ResetCase{10, TextId::Reset50Hz, PromptButton::No},
                               ResetCase{20, TextId::Reset60Hz, PromptButton::No},
                               ResetCase{10, TextId::Reset50Hz, PromptButton::Yes}}) {
        SCOPED_TRACE(c.value);
        m_prompts.Clear();
        // Emptied as well, because front() below has to be the question of this pass and not of an
        // earlier one.
        m_prompts.seen.clear();
        m_line->ClearRequests();
        // Starts each pass unmodified, so that after No the flag shows whether the edit was fully
        // taken back.
        m_doc->SetModifiedFlag(false);
        // Queued beforehand, as the question is asked and answered inside the call that follows.
        m_prompts.Answer(c.answer);
        m_edit.OnGridValueCommitted(*m_doc, kF52, Commit(m_view, kF52, c.value));

        const auto boxes = m_prompts.EntriesOf(Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, Text(c.text));
        EXPECT_EQ(boxes[0].caption, "写消息");
        EXPECT_EQ(boxes[0].icon, PromptIcon::Warning);
        EXPECT_EQ(boxes[0].buttons, PromptButtons::YesNo);
        EXPECT_TRUE(m_prompts.seen.front().operationActive) << "the poll waits for the answer";
        EXPECT_FALSE(m_state.OperationActive);
        // Either way the grid and the document end with 0: the old value, or the reset done.
        EXPECT_EQ(m_doc->Values[kF52], 0);
        EXPECT_EQ(m_view.Setting(kF52), FormatValue(Flags(kF52), 0));
        if (c.answer == PromptButton::No) {
            EXPECT_TRUE(Writes().empty());
            EXPECT_FALSE(m_doc->IsModified());
        } else {
            ASSERT_EQ(Writes().size(), 1u);
            // The drive gets 10, the code for the reset, although the grid and the document show 0
            // afterwards.
            EXPECT_EQ(Writes()[0].value, c.value);
            EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::WriteDone});
        }
    }
}

TEST_F(OnlineEditTest, OfflineTheValueOnlyShows)
{
    for (bool onlineSwitch : {false, true}) {
        m_state.Settings.OnLineEdit = onlineSwitch;
        // The first pass is connected with the switch off, the second has the switch on without a
        // connection.
        m_state.Connected = !onlineSwitch; // one of the two is missing
        m_view = {};
        // Online, F52 with 10 would raise the reset question, so the empty prompt list below shows
        // that the online path was not entered.
        m_edit.OnGridValueCommitted(*m_doc, kF52, Commit(m_view, kF52, 10));
        EXPECT_EQ(m_view.Setting(kF52), FormatValue(Flags(kF52), 10));
        EXPECT_EQ(m_doc->Values[kF52], 10);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(m_view.redrawn, 1);
    }
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_TRUE(m_prompts.Entries().empty());
}

TEST_F(OnlineEditTest, CustomListWritesToItsOwnStation)
{
    FakeGrid dialog;
    const EditedGrid edited = Commit(dialog, kC12, 7);
    // Station 5 is passed in and wins over the current station 1. The main grid comes with blank
    // undo fields because the typing happened in the dialog, whose own EditedGrid holds the old
    // state.
    m_edit.OnCustomValueCommitted(*m_doc, kC12, 5, m_view.Edited("", 0, 0, false), &edited);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].station, 5);
    EXPECT_EQ(m_view.Setting(kC12), FormatValue(Flags(kC12), 7));
    // The dialog already shows the typed value, so after a plain success only the main grid is
    // filled in.
    EXPECT_TRUE(dialog.cells.empty());

    // A reset from the custom list shows 0 in both grids.
    m_line->ClearRequests();
    const EditedGrid reset = Commit(dialog, kF52, 20);
    m_edit.OnCustomValueCommitted(*m_doc, kF52, 5, m_view.Edited("", 0, 0, false), &reset);
    EXPECT_EQ(Writes().size(), 1u);
    const std::string zero = FormatValue(Flags(kF52), 0);
    EXPECT_EQ(m_view.Setting(kF52), zero);
    // The dialog still shows the typed 20, so its cell has to be set to zero too, in the row the
    // undo fields name.
    const std::pair<int, int> dialogCell(reset.UndoRow, COnlineEdit::kSettingColumn);
    EXPECT_EQ(dialog.cells[dialogCell], zero);
    EXPECT_EQ(dialog.focused, 1);
}

TEST_F(OnlineEditTest, CustomListFailureRestoresTheDialogsGrid)
{
    FakeGrid dialog;
    const int before = m_doc->Values[IndexOfId(kC12)];
    const EditedGrid edited = Commit(dialog, kC12, 7);
    // Nobody answers at station 9, so the old value goes back into the document and into the
    // dialog's grid.
    m_edit.OnCustomValueCommitted(*m_doc, kC12, 9, m_view.Edited("", 0, 0, false), &edited);
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::Timeout});
    EXPECT_EQ(m_doc->Values[IndexOfId(kC12)], before);
    EXPECT_EQ(dialog.Setting(kC12), FormatValue(Flags(kC12), before));
    // The main grid never showed the new value and has nothing to restore.
    EXPECT_EQ(m_view.Setting(kC12), "(untouched)");
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
