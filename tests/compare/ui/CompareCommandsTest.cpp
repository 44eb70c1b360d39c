// The compare commands as the main window runs them: the dialog (worked by the test), the save
// prompt of the open document, the seed and the compare document that replaces it.
#include "app/ui/CompareCommands.h"

#include "app/ui/AppFixture.h"
#include "compare/CompareFiles.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/RegisterMap.h"
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "sim/SimulatedLine.h"
#include "support/JournalWrites.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <map>

namespace {

// Runs the compare commands in an application set up by AppFixture and checks the document, state
// and prompts they leave. A hook in the scripted shell plays the user: when a command shows its
// dialog, the hook runs the test's work function, which sets controls and clicks OK, and the
// command goes on with the dialog's result. Answers to file dialogs and save prompts are queued
// before the command asks for them. The drive tests put a simulated line behind COM1, so the
// values compared there come over a link.
constexpr int kF53 = 53;

// Gives null when the control behind the id is of another type. Callers use the result unchecked,
// so T has to match the id.
template<typename T, typename Dialog>
T *Get(Dialog &dialog, int id)
{
    return qobject_cast<T *>(dialog.Control(id));
}

// A test sets work first, then calls Trigger, and looks at the document once the command has
// returned.
class CompareCommandsTest : public AppFixture
{
protected:
    // Starts the application and installs the dialog hook. The hook captures the fixture, so a
    // test can change work between two commands without installing it again.
    CKestrinApp &StartWithCompares()
    {
        CKestrinApp &started = StartApp();
        shell.driveDialog = [this](QDialog &dialog) {
            // Read here because the flag is down again by the time the command returns.
            activeWhileShown = app->State().OperationActive;
            // Rejected is the result unless work brings the dialog to accept, so an empty work
            // acts as a user who cancels.
            dialog.setResult(QDialog::Rejected);
            if (work)
                work(dialog);
            return dialog.result();
        };
        return started;
    }

    // As the menu does: its commands are brought up to date when it opens.
    void Trigger(int id)
    {
        // A disabled action ignores trigger, so the enabled state has to be current before the
        // next line.
        app->StateChanged();
        app->MainFrame()->Action(id)->trigger();
    }

    // A modified parameter document, so closing it asks first.
    CKestrinDoc &OpenModifiedDocument()
    {
        CKestrinDoc &doc = app->NewDocument();
        doc.SetModifiedFlag();
        return doc;
    }

    // The file is written at the time of the call, so files named in an argument list exist before
    // the command runs.
    QString File(const std::string &name, int model, bool freq50,
                 const std::map<int, int> &changes = {})
    {
        return QString::fromStdString(files.WriteParameters(name, model, freq50, changes));
    }

    // Chooses files for the slots (empty: none) of a file compare dialog.
    static void ChooseFiles(CCompareFilesDialog &dialog, ScriptedShell &shell,
                            const std::vector<QString> &paths)
    {
        for (std::size_t index = 0; index < paths.size(); ++index) {
            if (paths[index].isEmpty())
                continue;
            // Queued before the click, because the click asks for the file at once.
            shell.AnswerFile(paths[index]);
            Get<QPushButton>(dialog, CCompareFilesDialog::FileButtonId(static_cast<int>(index)))
                ->click();
        }
    }

    // Captures the paths by value: the returned function runs later, inside Trigger, when the
    // caller's list is gone.
    std::function<void(QDialog &)> OkWithFiles(const std::vector<QString> &paths)
    {
        return [this, paths](QDialog &dialog) {
            // A cast to a reference throws when the command shows some other dialog, so the test
            // cannot go on with the wrong one.
            auto &files = dynamic_cast<CCompareFilesDialog &>(dialog);
            ChooseFiles(files, shell, paths);
            Get<QPushButton>(files, CCompareFilesDialog::kOk)->click();
        };
    }

    CompareFiles files;
    // The user's part in the dialog that comes up next; empty means cancel.
    std::function<void(QDialog &)> work;
    // OperationActive as it was while the latest dialog was up.
    bool activeWhileShown = false;
};

TEST_F(CompareCommandsTest, FileWithFileReplacesTheOpenDocument)
{
    StartWithCompares();
    CKestrinDoc &open = OpenModifiedDocument();
    // Marks the old document, so that its values could be noticed if they found their way into the
    // comparison.
    open.Values[0] = 99;
    // Same model and frequency, hence the same defaults in both files. Only C05 is left to differ,
    // 3 against 8.
    work = OkWithFiles({File("a.qx7", 2, true, {{CompareFiles::kC05, 3}}),
                        File("b.qx7", 2, true, {{CompareFiles::kC05, 8}})});
    // No drops the changes and lets the command go on; Cancel would end it here.
    prompts.Answer(PromptButton::No);
    Trigger(CommandId::CompareFiles);

    EXPECT_TRUE(activeWhileShown);
    EXPECT_FALSE(app->State().OperationActive);
    EXPECT_EQ(SavePromptCount(), 1);
    CKestrinDoc *doc = app->Document();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(app->DocumentWindow(), nullptr);
    // The mode tells the compares apart: 1 is a drive with defaults, 2 file with file, 3 files
    // with defaults.
    EXPECT_EQ(doc->CompareMode, 2);
    EXPECT_EQ(CompareFiles::Listed(*doc), std::vector<std::string>{"C05"});
    EXPECT_EQ(doc->Values[IndexOfId(CompareFiles::kC05)], 3);
    EXPECT_EQ(doc->Values2[IndexOfId(CompareFiles::kC05)], 8);
    // One flag for each column. The third column is unused here and its title stays empty, while a
    // compare with defaults titles its empty columns "------".
    EXPECT_EQ(doc->ColumnShown, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(doc->ColumnTitle, (std::array<std::string, 3>{"a.qx7", "b.qx7", ""}));
    // The result exists only in memory, so it counts as modified and untitled although nobody has
    // edited it.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->Untitled);
}

// The command stops where the user stops it, and the open document stays.
TEST_F(CompareCommandsTest, CancelInTheDialogOrTheSavePromptKeepsTheOpenDocument)
{
    StartWithCompares();
    const QString a = File("a.qx7", 0, true);
    const struct
    {
        const char *what;
        int command;
        bool pressOk;
        int savePrompts;
    } cases[] = {
        {"file with file, dialog", CommandId::CompareFiles, false, 0},
        {"file with file, prompt", CommandId::CompareFiles, true, 1},
        {"files with defaults, dialog", CommandId::CompareMulti, false, 0},
        {"files with defaults, prompt", CommandId::CompareMulti, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        CKestrinDoc &open = OpenModifiedDocument();
        // One file may fill both slots. That is enough for OK to end either dialog and bring the
        // command to the save prompt.
        work = c.pressOk ? OkWithFiles({a, a}) : std::function<void(QDialog &)>();
        prompts.Answer(PromptButton::Cancel);
        Trigger(c.command);
        // Compares addresses: the same document object must still be open, not an equal one.
        EXPECT_EQ(app->Document(), &open);
        EXPECT_EQ(open.CompareMode, 0);
        EXPECT_TRUE(open.IsModified());
        // A cancelled dialog must end the command before any save prompt, so the dialog cases
        // expect 0 and the OK cases 1.
        EXPECT_EQ(SavePromptCount(), c.savePrompts);
        EXPECT_FALSE(app->State().OperationActive);
        app->CloseDocumentWindow();
    }
}

TEST_F(CompareCommandsTest, FilesWithDefaultsWithOnlyFileTwo)
{
    StartWithCompares();
    app->State().CurrentModel = 12; // no model the list offers
    app->State().Settings.Freq50HzFlag = true;
    // Starts at a value that the check for 0 would reject, so the check also proves that the
    // dialog was shown.
    int presetModel = -1;
    // Model 4 at 60 Hz is also what the test picks in the dialog below, so F07 at 4500 is the one
    // value that departs from the defaults.
    const QString second = File("二号.qx7", 4, false, {{CompareFiles::kF07, 4500}});
    work = [&](QDialog &dialog) {
        auto &defaults = dynamic_cast<CFileWithDefDialog &>(dialog);
        presetModel = Get<QComboBox>(defaults, CFileWithDefDialog::kModelList)->currentIndex();
        Get<QComboBox>(defaults, CFileWithDefDialog::kModelList)->setCurrentIndex(4);
        Get<QComboBox>(defaults, CFileWithDefDialog::kFrequencyList)->setCurrentIndex(1);
        // The empty first path skips slot 1, so the file goes into slot 2.
        ChooseFiles(defaults, shell, {QString(), second});
        Get<QPushButton>(defaults, CFileWithDefDialog::kOk)->click();
    };
    Trigger(CommandId::CompareMulti);

    EXPECT_EQ(presetModel, 0);
    EXPECT_TRUE(activeWhileShown);
    // The choice made in the dialog goes into the application state as well as into the document.
    EXPECT_EQ(app->State().CurrentModel, 4);
    EXPECT_FALSE(app->State().Settings.Freq50HzFlag);
    CKestrinDoc *doc = app->Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CompareMode, 3);
    EXPECT_EQ(doc->Model, 4);
    EXPECT_FALSE(doc->Freq50Hz);
    EXPECT_EQ(doc->ColumnShown, (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(doc->ColumnTitle, (std::array<std::string, 3>{"------", "二号.qx7", "------"}));
    // The empty columns hold zeros, far from most defaults; only file 2 decides.
    EXPECT_EQ(CompareFiles::Listed(*doc), std::vector<std::string>{"F07"});
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(CompareCommandsTest, CompareDocumentSavedAsCompareFileAndReopened)
{
    StartWithCompares();
    // Each file changes another parameter, so two rows differ: F07 by the first file and C15 by
    // the second, each against the default in the other file.
    work = OkWithFiles({File("a.qx7", 1, true, {{CompareFiles::kF07, 4000}}),
                        File("b.qx7", 1, true, {{CompareFiles::kC15, 2}})});
    Trigger(CommandId::CompareFiles);
    ASSERT_NE(app->Document(), nullptr);
    // A copy, because the document itself is closed before the comparison with the reopened one.
    const CKestrinDoc made = *app->Document();

    shell.AnswerFile(Path("result.mqx"));
    Trigger(CommandId::FileSave);
    // The first two requests are the files picked in the compare dialog; the third is the save.
    ASSERT_EQ(shell.fileRequests.size(), 3u);
    EXPECT_TRUE(shell.fileRequests[2].save);
    EXPECT_EQ(shell.fileRequests[2].filters, QStringList{"比较文件 (*.mqx)"});
    EXPECT_FALSE(app->Document()->IsModified());

    // Closing first makes sure that what is checked below was read from the file and not kept from
    // the open document.
    app->CloseDocumentWindow();
    ASSERT_TRUE(app->OpenDocumentFile(Path("result.mqx")));
    const CKestrinDoc &reopened = *app->Document();
    EXPECT_EQ(reopened.CompareMode, 2);
    EXPECT_EQ(reopened.ColumnShown, made.ColumnShown);
    EXPECT_EQ(reopened.ColumnTitle, made.ColumnTitle);
    EXPECT_EQ(reopened.RowFlags, made.RowFlags);
    // Listed goes through the rows in catalogue order, which puts F07 before C15.
    EXPECT_EQ(CompareFiles::Listed(reopened), (std::vector<std::string>{"F07", "C15"}));
    EXPECT_EQ(reopened.Values, made.Values);
    EXPECT_EQ(reopened.Values2, made.Values2);
    // Opening a compare file also carries its mode into the seed of the application state.
    EXPECT_EQ(app->State().Seed.CompareMode, 2);
}

// Adds a simulated line with drives at stations 1 and 12. A test connects to COM1 itself, so it
// can also run the command without a connection.
class DriveCompareCommandTest : public CompareCommandsTest
{
protected:
    // Not 0, the value a test gives CurrentModel, so finding 3 there afterwards shows that the
    // command has set it.
    static constexpr int kModel = 3;

    void SetUp() override
    {
        CompareCommandsTest::SetUp();
        ASSERT_TRUE(line.Start());
        // Leads COM1 to the simulated line. It has to be set after the line has started and before
        // a test connects.
        qputenv("QX725_COM1", QByteArray::fromStdString(line.SlavePath()));
    }
    void TearDown() override
    {
        // The application goes first, while the line and the variable it was started with are
        // still there. The line is a member and lasts until the fixture is destroyed.
        CompareCommandsTest::TearDown();
        qunsetenv("QX725_COM1");
    }

    // Station numbers start at 1 and list indexes at 0, so station 12 is index 11. Index 0 of the
    // frequency list is 50 Hz.
    std::function<void(QDialog &)> Choose(int station, bool freq50)
    {
        return [station, freq50](QDialog &dialog) {
            auto &select = dynamic_cast<CSelStationDialog &>(dialog);
            Get<QComboBox>(select, CSelStationDialog::kStationList)->setCurrentIndex(station - 1);
            Get<QComboBox>(select, CSelStationDialog::kFrequencyList)
                ->setCurrentIndex(freq50 ? 0 : 1);
            Get<QPushButton>(select, CSelStationDialog::kOk)->click();
        };
    }

    // Both drives hold the 60 Hz factory settings of their model.
    SimulatedLine line{
        SimLineConfig{{SimDriveConfig{1, kModel, false, {}}, SimDriveConfig{12, kModel, false, {}}},
                      {},
                      true,
                      0}};
};

TEST_F(DriveCompareCommandTest, ComparesTheChosenDriveWithTheDefaultsAtTheChosenFrequency)
{
    StartWithCompares();
    // Connects with station 1 alone; the last case still reads station 12 over the same link.
    ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1}));
    // F53 is where a drive reports its software version, which no factory table holds; the
    // drive at station 1 holds the factory value in every row, so it reads 0.0 there.
    line.SetRegister(1, RegisterOf(kF53), 0);
    // At the drive's own 60 Hz nothing differs. At 50 Hz the same drive differs in just those rows
    // whose factory value depends on the frequency.
    const struct
    {
        int station;
        bool freq50;
        std::vector<std::string> listed;
        int version;
    } cases[] = {
        {1, false, {}, 0},
        {1, true, CompareFiles::FrequencyRows(kModel), 0},
        // A drive as it comes: its version and its station address are no factory values.
        {12, false, {"F53", "C49"}, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.station);
        app->State().CurrentModel = 0;
        // The opposite of what the dialog will choose, so the check at the end of the round passes
        // only if the command has written the setting.
        app->State().Settings.Freq50HzFlag = !c.freq50;
        work = Choose(c.station, c.freq50);
        // The first round finds no document open and gets no prompt. The two later rounds each
        // close the compare before them, which makes the two prompts counted at the end.
        if (app->Document())
            prompts.Answer(PromptButton::No); // the last compare, never saved
        Trigger(CommandId::CompareDrive);
        EXPECT_TRUE(activeWhileShown);
        EXPECT_FALSE(app->State().OperationActive);
        CKestrinDoc *doc = app->Document();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->CompareMode, 1);
        EXPECT_EQ(CompareFiles::Listed(*doc), c.listed);
        // In UTF-8 the two characters take six bytes; with the underscore, three digits and the
        // NUL that makes 11 of the 16.
        char title[16];
        std::snprintf(title, sizeof title, "站号_%03d", c.station);
        EXPECT_EQ(doc->ColumnTitle, (std::array<std::string, 3>{title, "", ""}));
        EXPECT_EQ(doc->ColumnShown, (std::array<int, 3>{1, 0, 0}));
        EXPECT_EQ(doc->Model, kModel);
        EXPECT_EQ(doc->Freq50Hz, c.freq50);
        // The column shows what the drive holds, its 60 Hz setting, even when the defaults are
        // taken at 50 Hz.
        EXPECT_EQ(doc->Values[IndexOfId(CompareFiles::kF07)], 6000);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(app->State().CurrentStation, c.station);
        EXPECT_EQ(app->State().CurrentModel, kModel);
        EXPECT_EQ(app->State().DriveVersion, c.version);
        EXPECT_EQ(app->State().Settings.Freq50HzFlag, c.freq50);
    }
    EXPECT_EQ(app->Document()->ColumnTitle[0], "站号_012");
    EXPECT_EQ(SavePromptCount(), 2);
}

// A differing row names, when the pointer rests on it, the last write of its parameter on
// record in the test program's own journal, on the port as the link opened it.
TEST_F(DriveCompareCommandTest, ADifferingRowNamesTheLastWriteOnRecord)
{
    StartWithCompares();
    ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1}));
    // Only C49 gets a record, so F53, which differs as well, has to show the text for a row
    // without one.
    const JournalRow row = WriteRow("COM1", 12, "C49", JournalTimeNow(), "张三");
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");
    work = Choose(12, false);
    Trigger(CommandId::CompareDrive);
    ASSERT_NE(app->DocumentWindow(), nullptr);
    const QTableWidget *grid = app->DocumentWindow()->View()->Grid();
    std::map<std::string, std::string> tips;
    // Finds the cells by their text, so the test does not depend on where the view places its rows
    // and columns.
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // A table cell that was never filled has no item, and item gives null for it.
            const QTableWidgetItem *item = grid->item(r, column);
            if (item && (item->text() == "C49" || item->text() == "F53"))
                tips[item->text().toStdString()] = item->toolTip().toStdString();
        }
    }
    EXPECT_EQ(tips,
              (std::map<std::string, std::string>{
                  {"C49", "最近写入: " + ChangeNotes::LocalTime(row.time) + " 张三 (qx725ctl)"},
                  {"F53", kNoWriteOnRecord}}));
}

TEST_F(DriveCompareCommandTest, OpensOnTheCurrentStationAndFrequency)
{
    StartWithCompares();
    app->State().CurrentStation = 12;
    app->State().Settings.Freq50HzFlag = false;
    // Neither start value can come from the dialog: the lowest station is 1, and a list with a
    // selection gives an index of at least 0.
    int station = 0;
    int frequency = -1;
    // Replaces the hook from StartWithCompares. It only reads the lists and then rejects, so the
    // command must end without sending a request.
    shell.driveDialog = [&](QDialog &dialog) {
        auto &select = dynamic_cast<CSelStationDialog &>(dialog);
        station = Get<QComboBox>(select, CSelStationDialog::kStationList)->currentIndex() + 1;
        frequency = Get<QComboBox>(select, CSelStationDialog::kFrequencyList)->currentIndex();
        return static_cast<int>(QDialog::Rejected);
    };
    // Calls the command directly and not through its menu action. There is no connection in this
    // test.
    CCompareCommands commands(app->Parts(), *app->MainFrame(), app->Drive());
    commands.OnCompareDriveWithDef();
    EXPECT_EQ(station, 12);
    EXPECT_EQ(frequency, 1);
    EXPECT_TRUE(line.Requests().empty());
}

// The open document is closed before the drive is read; a read that fails leaves none.
TEST_F(DriveCompareCommandTest, AFailedReadLeavesNoDocument)
{
    StartWithCompares();
    const struct
    {
        const char *what;
        bool connected;
        int station;
        int dialog;
    } cases[] = {
        {"not connected", false, 1, 263},
        {"nobody at the station", true, 5, 155},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        // Connects once, for the second case; the first has to run while there is no link.
        if (c.connected && !app->State().Connected) {
            ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1}));
        }
        // Taken after connecting, so whatever the connection itself changes is not blamed on the
        // command.
        const AppState before = app->State();
        // Left unmodified, so it closes without a save prompt.
        app->NewDocument();
        shell.driveDialog = [&](QDialog &dialog) {
            Choose(c.station, true)(dialog);
            return dialog.result();
        };
        CCompareCommands commands(app->Parts(), *app->MainFrame(), app->Drive());
        commands.OnCompareDriveWithDef();
        EXPECT_EQ(app->Document(), nullptr);
        // Just one dialog: 263 without a connection, 155 when no drive answers at station 5.
        EXPECT_EQ(prompts.FixedDialogs(), std::vector<int>{c.dialog});
        // The choice made in the dialog must not reach the state when the read fails; station 5 is
        // not kept.
        EXPECT_EQ(app->State().CurrentStation, before.CurrentStation);
        EXPECT_EQ(app->State().Settings.Freq50HzFlag, before.Settings.Freq50HzFlag);
        EXPECT_FALSE(app->State().OperationActive);
    }
}

} // namespace
