// Typing a setting into the grid: what the editor lets through, what a commit stores, shows and
// reports, and which cells never open an editor.

#include "view/ui/ViewFixture.h"

#include "params/ValueCodec.h"

#include <QDialog>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// Base of the tests that type into an ordinary parameter document. F01 is changed before the view
// is shown, and the tests then work through keys and clicks and look at the editor, the stored
// value, the shown text and the document's modified mark.
class CellEditTest : public ViewFixture
{
protected:
    // F01 starts at 10.0 rather than its default 5.0, so that typing 5 is a change.
    void SetUp() override
    {
        MakeParameterDocument();
        // Settings are stored as whole numbers without their decimal point: F01 has one decimal,
        // so 100 is 10.0. Writing the value directly leaves the document unmodified, which the
        // cases that expect no change depend on.
        doc->Values[IndexOfCode("F01")] = 100;
        ShowView();
    }

    bool EditorOpen() { return Grid().Editor() != nullptr; }
    // Empty for a closed editor as well as for an open one without text, so a test that must tell
    // them apart asks EditorOpen.
    QString EditorText() { return EditorOpen() ? Grid().Editor()->text() : QString(); }
};

// What is typed into which setting, the key that ends the edit, and the result: the stored whole
// number, the text in the cell and whether the document counts as modified.
struct CommitCase
{
    const char *name;
    std::string code;
    QString keys;
    Qt::Key endKey;
    int stored;
    std::string shown;
    bool modified;
};

class CommitTest : public CellEditTest, public ::testing::WithParamInterface<CommitCase>
{};

// The first typed key opens the editor and replaces the old text, so no case has to clear the
// cell. The end key then commits or cancels, and in both cases the editor must be gone.
TEST_P(CommitTest, StoresShowsAndMarksTheDocument)
{
    const CommitCase &c = GetParam();
    FocusSetting(c.code);
    Keys(c.keys);
    Key(c.endKey);
    RunPosted();
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(SettingValue(c.code), c.stored);
    EXPECT_EQ(SettingText(c.code), c.shown);
    EXPECT_EQ(doc->IsModified(), c.modified);
}

// The stored number depends on the decimals of the parameter: "5" in F01 is stored as 50, "55" in
// F07 with two decimals as 5500, and "3" in the plain F05 as 3. The same value, Esc and a value
// out of range each leave 100 and an unmodified document.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommitTest,
    ::testing::Values(
        CommitCase{"FiveInOneDecimal", "F01", "5", Qt::Key_Return, 50, "5.0", true},
        CommitCase{"TwoDecimals", "F07", "55", Qt::Key_Enter, 5500, "55.00", true},
        CommitCase{"DigitsAfterPoint", "F07", "1.5", Qt::Key_Return, 150, "1.50", true},
        // A point typed over the selected old text starts a new value.
        CommitCase{"LeadingPoint", "F01", ".5", Qt::Key_Return, 5, "0.5", true},
        CommitCase{"SameValue", "F01", "10", Qt::Key_Return, 100, "10.0", false},
        CommitCase{"EscKeepsTheOldValue", "F01", "5", Qt::Key_Escape, 100, "10.0", false},
        CommitCase{"OutOfRange", "F01", "0", Qt::Key_Return, 100, "10.0", false},
        CommitCase{"PlainValue", "F05", "3", Qt::Key_Return, 3, "3", true}),
    [](const auto &info) { return std::string(info.param.name); });

// 0 lies below F01's lowest value of 0.1, so Return brings up the message box. The scripted
// prompts have no answer queued and return the first button at once, so the test does not wait.
TEST_F(CellEditTest, OutOfRangeShowsTheRangeMessageWhileMarkedAsAnOperation)
{
    FocusSetting("F01");
    Keys("0");
    Key(Qt::Key_Return);
    const auto boxes = prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox);
    // An assertion, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "超出范围 !!\n\n代码:F01\n范围值:0.1~999.0");
    EXPECT_EQ(boxes[0].caption, "错误消息");
    EXPECT_EQ(boxes[0].icon, PromptIcon::Information);
    // The mark has to be set while the box is up and cleared again once it has been answered; the
    // next line checks the second half.
    EXPECT_EQ(prompts.operationActiveDuringBox, std::vector<bool>{true});
    EXPECT_FALSE(app.OperationActive);
    // The refusal stays readable after the box has closed, and the keyboard focus is back on the
    // grid, not left on the closed editor.
    EXPECT_TRUE(Grid().EditRejected);
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
}

struct ShapeCase
{
    const char *name;
    std::string code;
    QString keys;
    QString editorText;
};

class ShapeTest : public CellEditTest, public ::testing::WithParamInterface<ShapeCase>
{};

// The text is read while the editor is still open, so this checks what the keys were allowed to do
// before any commit. Esc then leaves without storing, so even a text outside the range raises no
// message box.
TEST_P(ShapeTest, TheEditorRefusesWhatTheParameterCannotHold)
{
    const ShapeCase &c = GetParam();
    FocusSetting(c.code);
    Keys(c.keys);
    EXPECT_EQ(EditorText(), c.editorText);
    Key(Qt::Key_Escape);
}

// F01: one decimal, width 5. F07: two decimals, width 6. F05: plain, width 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShapeTest,
    ::testing::Values(ShapeCase{"FourDigitsBeforeThePoint", "F01", "1234", "123"},
                      ShapeCase{"SecondPoint", "F01", "5.5.", "5.5"},
                      ShapeCase{"Letter", "F01", "5a", "5"},
                      ShapeCase{"SignsAndSpaces", "F01", "-5 +", "5"},
                      ShapeCase{"SecondDecimal", "F01", "9.99", "9.9"},
                      ShapeCase{"WholeWidth", "F01", "999.0", "999.0"},
                      ShapeCase{"TwoDecimalsWide", "F07", "200.00", "200.00"},
                      ShapeCase{"FourDigitsInTwoDecimals", "F07", "1234.5", "123.5"},
                      ShapeCase{"PointInPlain", "F05", "3.", "3"},
                      ShapeCase{"BeyondWidth", "F05", "34", "3"}),
    [](const auto &info) { return std::string(info.param.name); });

// Backspace on a closed cell works on the old text instead of replacing it: "10.0" becomes "10.".
// That is still read as 10.0, so the commit stores the same 100 and the document stays unmodified.
TEST_F(CellEditTest, BackspaceOpensTheEditorWithoutTheLastCharacter)
{
    FocusSetting("F01");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(EditorText(), "10.");
    Key(Qt::Key_Return);
    EXPECT_EQ(SettingText("F01"), "10.0");
    EXPECT_FALSE(doc->IsModified());
}

// Column 4 holds the settings. A single click opens the editor only when the cell already has the
// focus, while a double click opens it at once.
TEST_F(CellEditTest, SecondClickAndDoubleClickOpenTheEditorWithTheTextSelected)
{
    const int row = RowOf("F05");
    Click(row, 4);
    EXPECT_FALSE(EditorOpen()) << "the first click only moves the focus";
    Click(row, 4);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Grid().Editor()->selectedText(), "0");
    Key(Qt::Key_Escape);

    // The double click lands in column 0, yet the editor opens in column 4 of that row, the column
    // that can be edited.
    DoubleClick(RowOf("F07"), 0);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Grid().Editor()->Row(), RowOf("F07"));
    EXPECT_EQ(Grid().Editor()->Column(), 4);
    Key(Qt::Key_Escape);
}

// Tab stores 7.0 and opens the editor again on the same row with the new text selected. The 8
// therefore replaces it and gives 8.0, stored as 80.
TEST_F(CellEditTest, TabCommitsAndReopensOnTheSameCell)
{
    FocusSetting("F01");
    Keys("7");
    Key(Qt::Key_Tab);
    EXPECT_EQ(SettingValue("F01"), 70);
    EXPECT_EQ(SettingText("F01"), "7.0");
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Grid().Editor()->Row(), RowOf("F01"));
    EXPECT_EQ(Grid().Editor()->selectedText(), "7.0");
    Keys("8");
    Key(Qt::Key_Return);
    EXPECT_EQ(SettingValue("F01"), 80);
}

// Losing the edit to a click counts as a commit, not as a cancel: 6 is stored as 60 and the focus
// moves on to the clicked row.
TEST_F(CellEditTest, ClickingElsewhereCommitsTheTypedValue)
{
    FocusSetting("F01");
    Keys("6");
    Click(RowOf("F03"), 0);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(SettingValue("F01"), 60);
    EXPECT_EQ(Grid().FocusRow(), RowOf("F03"));
}

// FinishEdit commits without any key or click, so that text still in the editor is in the document
// before something reads it.
TEST_F(CellEditTest, AValueStillBeingTypedIsCommittedBeforeASave)
{
    FocusSetting("F01");
    Keys("6");
    view->FinishEdit();
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(SettingValue("F01"), 60);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(CellEditTest, EditorKeepsEnterAndEscFromADialogAroundTheGrid)
{
    // The fixture's view goes first, which leaves the one inside the dialog as the only view of
    // the document. The new view is a child of the dialog and is destroyed with it at the end of
    // the test, before the fixture's document.
    view.reset();
    QDialog dialog;
    auto *inner = new CKestrinView(*doc, app, prompts, &dialog);
    (new QVBoxLayout(&dialog))->addWidget(inner);
    dialog.resize(800, 500);
    dialog.show();
    // Typed keys reach the grid only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    CGridCtrl &grid = *inner->Grid();
    const int row = 2; // F01
    grid.setFocus();
    grid.SetFocusCell(row, 4);
    // A QDialog closes on Esc by itself, so the key must not travel on from the editor to it. Esc
    // comes first and keeps 100; Return then commits the second 5, which is the 50 checked at the
    // end.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        Keys("5");
        ASSERT_NE(grid.Editor(), nullptr);
        Key(key);
        EXPECT_EQ(grid.Editor(), nullptr);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog acted on key " << key;
    }
    EXPECT_EQ(doc->Values[1], 50);
}

// F52 is in the list because nothing here turns online editing on; the factory reset cases further
// down show it opening when that is on. Each setting is tried with typing, Return, clicks and a
// double click.
TEST_F(CellEditTest, ReadOnlySettingsNeverOpenAnEditor)
{
    for (const std::string code :
         {"F00", "F52", "F53", "F54", "C48", "C49", "C50", "C51", "C52", "C53", "C54", "C55"}) {
        SCOPED_TRACE(code);
        // Read before the attempts, so the test needs no knowledge of what each setting starts
        // with.
        const int before = SettingValue(code);
        FocusSetting(code);
        Keys("1");
        EXPECT_FALSE(EditorOpen());
        Key(Qt::Key_Return);
        EXPECT_FALSE(EditorOpen());
        Click(RowOf(code), 4);
        DoubleClick(RowOf(code), 4);
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(SettingValue(code), before);
    }
    EXPECT_FALSE(doc->IsModified());
}

// Like CommitCase, with the online state and the starting value added. The last field lists the
// ids reported for the drive in order, and is empty when nothing may be reported.
struct PostCase
{
    const char *name;
    bool online;
    bool connected;
    std::string code;
    int start;
    QString keys;
    Qt::Key endKey;
    int stored;
    std::vector<int> posted;
};

using OnlineCommitTest = ViewFixture;
using CompareEditTest = ViewFixture;

class PostTest : public ViewFixture, public ::testing::WithParamInterface<PostCase>
{};

// A commit reports the value for a drive only when online editing may send it, also when it
// did not change; a cancelled or refused edit and F52 = 0 report nothing.
TEST_P(PostTest, ReportsCommittedSettingsForTheDrive)
{
    const PostCase &c = GetParam();
    // Both flags are set before the document and the view are made, so these are built under the
    // state the case describes.
    app.Settings.OnLineEdit = c.online;
    app.Connected = c.connected;
    MakeParameterDocument();
    doc->Values[IndexOfCode(c.code)] = c.start;
    ShowView();
    // The grid exists only once the view is shown, and the spy must be listening before the first
    // key, or a report would be missed.
    QSignalSpy posted(&Grid(), &CGridCtrl::SettingCommitted);
    FocusSetting(c.code);
    Keys(c.keys);
    Key(c.endKey);
    RunPosted();
    std::vector<int> ids;
    for (const QList<QVariant> &arguments : posted)
        ids.push_back(arguments.at(0).toInt());
    EXPECT_EQ(ids, c.posted);
    EXPECT_EQ(SettingValue(c.code), c.stored);
    // The expected text comes from the formatter with the parameter's own flags, so a case needs
    // to state only the stored number.
    EXPECT_EQ(SettingText(c.code), FormatValue(Flags(IdOfCodeText(c.code)), c.stored));
}

// OnlineUnchanged reports id 1 although the value stays 100 and Connected is false: the setting
// for online editing decides, not the connection. FactoryResetZero stores its 0 but reports
// nothing. In FactoryResetOffline F52 opens no editor, so the typed 10 is lost and 0 stays.
INSTANTIATE_TEST_SUITE_P(
    Online, PostTest,
    ::testing::Values(
        PostCase{"Offline", false, false, "F01", 100, "5", Qt::Key_Return, 50, {}},
        PostCase{"Online", true, true, "F07", 5000, "55", Qt::Key_Return, 5500, {7}},
        PostCase{"OnlineUnchanged", true, false, "F01", 100, "10", Qt::Key_Return, 100, {1}},
        PostCase{"OnlineEsc", true, true, "F01", 100, "5", Qt::Key_Escape, 100, {}},
        PostCase{"OnlineOutOfRange", true, true, "F01", 100, "0", Qt::Key_Return, 100, {}},
        PostCase{"FactoryReset", true, true, "F52", 0, "10", Qt::Key_Return, 10, {52}},
        PostCase{"FactoryResetZero", true, true, "F52", 10, "0", Qt::Key_Return, 0, {}},
        PostCase{"FactoryResetOffline", false, true, "F52", 0, "10", Qt::Key_Return, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A commit keeps the text, value and cell from before it, here 10.0 and 100 in F01's row.
// WasModified is the document's state before that commit, so it is false after the first one and
// true after the second.
TEST_F(OnlineCommitTest, KeepsWhatAnUndoNeeds)
{
    app.Settings.OnLineEdit = true;
    MakeParameterDocument();
    doc->Values[IndexOfCode("F01")] = 100;
    ShowView();
    FocusSetting("F01");
    Keys("5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().UndoText, "10.0");
    EXPECT_EQ(Grid().UndoValue, 100);
    EXPECT_EQ(Grid().UndoRow, RowOf("F01"));
    EXPECT_EQ(Grid().UndoColumn, 4);
    EXPECT_FALSE(Grid().WasModified);

    // Entering F02's own value again leaves the document as it is: still modified by F01, which
    // an undo of this second commit must not forget.
    FocusSetting("F02");
    Keys(QString::fromStdString(SettingText("F02")));
    Key(Qt::Key_Return);
    EXPECT_TRUE(Grid().WasModified);
    EXPECT_EQ(Grid().UndoRow, RowOf("F02"));
}

// Every cell below row 0 gets all the ways that open an editor elsewhere: a second click on the
// same cell, a double click and typing. The Return would commit if one had opened unnoticed.
TEST_F(CompareEditTest, ACompareDocumentEditsNothing)
{
    MakeDriveCompareDocument({"F01", "F07", "C12"});
    ShowView();
    for (int row = 1; row < Grid().RowCount(); ++row) {
        for (int column = 0; column < Grid().ColumnCount(); ++column) {
            Click(row, column);
            Click(row, column);
            DoubleClick(row, column);
            Keys("1");
            Key(Qt::Key_Return);
            EXPECT_EQ(Grid().Editor(), nullptr) << "row " << row << " column " << column;
        }
    }
    // Comparing all the values at once also catches a change in a row other than the one being
    // tried.
    EXPECT_EQ(doc->Values, app.Seed.Columns[0]);
}

} // namespace
