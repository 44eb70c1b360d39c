/*
 * Calls the program's file, help and about handlers directly and checks what they leave behind in
 * the document, the application state, the files and the recorded dialogs. Answers are queued
 * before the command runs: models and file names in the shell, button presses in the prompts. A
 * model or file dialog with no answer queued counts as cancelled, and several tests rely on that.
 * Both doubles also record what they were asked, so presets, filters and the number of prompts can
 * be checked afterwards.
 */
#include "app/ui/AppFixture.h"

#include "app/ui/ChildFrame.h"
#include "app/ui/HelpWindow.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QTableWidget>
#include <QToolButton>

namespace {

class FileCommandsTest : public AppFixture
{
protected:
    // A started program with a new document for a model and frequency.
    CKestrinDoc &StartWithNewDocument(int model, bool freq50)
    {
        StartApp();
        shell.AnswerModel(ModelChoice{model, freq50});
        app->OnFileNew();
        // An EXPECT because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. The reference handed back is good only while this document
        // stays open.
        EXPECT_NE(app->Document(), nullptr);
        return *app->Document();
    }

    std::string LastMessage() const
    {
        const std::vector<std::string> texts = prompts.MessageTexts();
        return texts.empty() ? std::string() : texts.back();
    }
};

TEST_F(FileCommandsTest, NewThenCancelChangesNothing)
{
    StartApp();
    // With no document open, the dialog's preset has to come from this state, so it gets a model
    // other than zero. No answer is queued, which cancels the dialog.
    app->State().CurrentModel = 4;
    app->OnFileNew();

    ASSERT_EQ(shell.modelPresets.size(), 1u);
    EXPECT_EQ(shell.modelPresets[0].model, 4);
    EXPECT_FALSE(shell.modelPresets[0].freq50);
    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_EQ(app->State().CurrentModel, 4);
    EXPECT_FALSE(app->State().OperationActive);
    EXPECT_TRUE(prompts.Entries().empty());
}

TEST_F(FileCommandsTest, NewMakesADocumentOfTheChosenModelAndFrequency)
{
    CKestrinDoc &doc = StartWithNewDocument(7, true);

    EXPECT_EQ(doc.Model, 7);
    EXPECT_TRUE(doc.Freq50Hz);
    EXPECT_EQ(doc.Values[7], 5000); // F07 at 50 Hz
    EXPECT_TRUE(doc.Untitled);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(app->State().CurrentModel, 7);
    EXPECT_NE(app->DocumentWindow(), nullptr);
    EXPECT_FALSE(app->State().OperationActive);
}

TEST_F(FileCommandsTest, NewIsPresetWithTheOpenDocument)
{
    StartWithNewDocument(9, true);
    // Moves the state away from the document's model 9, so that the preset shows which of the two
    // is used while a document is open.
    app->State().CurrentModel = 2;
    app->OnFileNew();

    ASSERT_EQ(shell.modelPresets.size(), 2u);
    EXPECT_EQ(shell.modelPresets[1].model, 9);
    EXPECT_TRUE(shell.modelPresets[1].freq50);
}

TEST_F(FileCommandsTest, NewWithAModifiedDocumentAndCancelKeepsTheDocumentAndDropsTheChoice)
{
    CKestrinDoc &doc = StartWithNewDocument(1, true);
    doc.SetModifiedFlag();
    // The model dialog comes before the save prompt, so model 8 at 60 Hz is already chosen when
    // Cancel arrives. The checks below show that neither the current model nor the frequency flag
    // took it over.
    shell.AnswerModel(ModelChoice{8, false});
    bool activeWhileAsked = false;
    // Runs while the box is up, the one moment at which the flag can be seen set; it is down again
    // once the command returns.
    prompts.duringBox = [&] {
        activeWhileAsked = app->State().OperationActive;
    };
    prompts.Answer(PromptButton::Cancel);
    app->OnFileNew();

    EXPECT_EQ(app->Document(), &doc);
    EXPECT_EQ(doc.Model, 1);
    EXPECT_EQ(app->State().CurrentModel, 1);
    EXPECT_TRUE(app->State().Settings.Freq50HzFlag);
    EXPECT_EQ(SavePromptCount(), 1);
    EXPECT_TRUE(activeWhileAsked);
    EXPECT_FALSE(app->State().OperationActive);
}

TEST_F(FileCommandsTest, NewWith60HzIsWrittenToTheSettingsFileAtClose)
{
    WriteSettings(38400, true);
    StartWithNewDocument(3, false);
    // The choice reaches the settings in memory as soon as the document is made; the file is
    // looked at only after the window has closed.
    EXPECT_FALSE(app->State().Settings.Freq50HzFlag);

    EXPECT_TRUE(app->MainFrame()->close());
    EXPECT_TRUE(SettingsContent().contains("\r\nFreq50HzFlag=0\r\n")) << SettingsContent().data();
}

TEST_F(FileCommandsTest, OpenOfAnotherKindOfFileClosesTheDocumentThenShows2003)
{
    CKestrinDoc &doc = StartWithNewDocument(0, false);
    doc.SetModifiedFlag();
    shell.AnswerFile(Path("x.txt"));
    prompts.Answer(PromptButton::No);
    app->OnFileOpen();

    const auto boxes = prompts.EntriesOf(ScriptedPrompts::Kind::MessageBox);
    // The order matters: first the save prompt for the open document, answered No, then the
    // warning about the file. The old document is therefore gone even though nothing replaces it.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(boxes[1].text, Text(TextId::WrongFileFormat));
    EXPECT_EQ(boxes[1].icon, PromptIcon::Warning);
    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_EQ(app->DocumentWindow(), nullptr);
}

TEST_F(FileCommandsTest, OpenOffersTheFourFiltersAndTakesEitherExtensionInAnyCase)
{
    StartApp();
    const QString compare = WriteDocumentFile("result.mqx", 6, true, 1);
    const QString upper = Path("UPPER.QX7");
    // The copy keeps the content and changes only the name, giving a suffix in capitals. Model 4
    // below proves that this file was really read.
    QFile::copy(WriteDocumentFile("lower.qx7", 4, false), upper);

    shell.AnswerFile(compare);
    app->OnFileOpen();
    ASSERT_NE(app->Document(), nullptr);
    EXPECT_EQ(app->Document()->CompareMode, 1);

    shell.AnswerFile(upper);
    app->OnFileOpen();
    ASSERT_NE(app->Document(), nullptr);
    EXPECT_EQ(app->Document()->CompareMode, 0);
    EXPECT_EQ(app->Document()->Model, 4);

    const FileDialogRequest &request = shell.fileRequests.front();
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filters, QStringList({"QX725 文件 (*.qx7 *.mqx)", "参数文件 (*.qx7)",
                                            "比较文件 (*.mqx)", "所有文件 (*)"}));
    EXPECT_EQ(request.defaultSuffix, "qx7");
    // The compare document was modified by nothing, so no prompt came between.
    EXPECT_EQ(SavePromptCount(), 0);
}

TEST_F(FileCommandsTest, OpenCancelledInTheFileDialogKeepsTheDocument)
{
    CKestrinDoc &doc = StartWithNewDocument(2, false);
    doc.SetModifiedFlag();
    // No file is queued, so the dialog is cancelled. It comes before the save prompt, which is why
    // a modified document causes no question here.
    app->OnFileOpen();

    EXPECT_EQ(app->Document(), &doc);
    EXPECT_EQ(SavePromptCount(), 0);
}

TEST_F(FileCommandsTest, SaveOfANewDocumentAsksForANameWithTheParameterFilterOnly)
{
    StartWithNewDocument(0, false);
    shell.AnswerFile(Path("first.qx7"));
    app->OnFileSave();

    ASSERT_EQ(shell.fileRequests.size(), 1u);
    const FileDialogRequest &request = shell.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filters, QStringList{"参数文件 (*.qx7)"});
    EXPECT_EQ(request.proposedName, "无标题");
    EXPECT_TRUE(QFile::exists(Path("first.qx7")));
    EXPECT_FALSE(app->Document()->Untitled);
    EXPECT_EQ(app->Document()->GetTitle(), "first.qx7");
    EXPECT_EQ(app->DocumentWindow()->windowTitle(), "first.qx7");

    // A saved document saves to its file without asking.
    app->Document()->Values[1] = 77;
    app->OnFileSave();
    // Still one request: the second save went to the path chosen in the first.
    EXPECT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_FALSE(app->Document()->IsModified());
    EXPECT_FALSE(app->State().OperationActive);
}

TEST_F(FileCommandsTest, SaveAsOfACompareDocumentOffersTheCompareFilterOnly)
{
    StartApp();
    shell.AnswerFile(WriteDocumentFile("drive.mqx", 1, false, 1));
    app->OnFileOpen();
    app->OnFileSaveAs();

    // The first request belongs to the open, the second to Save As. That one is left unanswered,
    // as only what it offers is of interest.
    ASSERT_EQ(shell.fileRequests.size(), 2u);
    EXPECT_EQ(shell.fileRequests[1].filters, QStringList{"比较文件 (*.mqx)"});
    EXPECT_EQ(shell.fileRequests[1].defaultSuffix, "mqx");
    EXPECT_EQ(shell.fileRequests[1].proposedName, "drive.mqx");
}

TEST_F(FileCommandsTest, SavePromptTextDependsOnTheKindOfDocument)
{
    StartApp();
    shell.AnswerFile(WriteDocumentFile("drive.mqx", 1, false, 1));
    app->OnFileOpen();
    app->Document()->SetModifiedFlag();
    prompts.Answer(PromptButton::Cancel);
    EXPECT_FALSE(app->PromptSave(*app->Document()));

    shell.AnswerFile(WriteDocumentFile("params.qx7", 1, false));
    prompts.Answer(PromptButton::No); // the compare document goes without saving
    app->OnFileOpen();
    app->Document()->SetModifiedFlag();
    prompts.Answer(PromptButton::Cancel);
    app->PromptSave(*app->Document());

    const std::vector<std::string> texts = prompts.MessageTexts();
    // The first text is from the direct call, the second from opening the other file over the
    // compare document, and the third from the parameter document. The second repeats the first,
    // so only the outer two are compared.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "是否保存?\n");
    EXPECT_EQ(texts[2], "文件已更改!\n是否保存?\n");
    EXPECT_EQ(prompts.Entries()[0].caption, Text(TextId::AppName));
}

TEST_F(FileCommandsTest, SavePromptAnswers)
{
    struct Case
    {
        const char *name;
        int answer;
        bool untitled;
        std::optional<QString> saveAs; // the Save As dialog's answer
        bool expected;
        bool modifiedAfter;
    };
    // In the third row the document is untitled and no name is queued: Yes leads to the file
    // dialog, that is cancelled, and the prompt returns false with the document still modified. In
    // the fourth, No returns true and clears the flag although nothing was saved.
    const Case cases[] = {
        {"yes saves to the file", PromptButton::Yes, false, std::nullopt, true, false},
        {"yes on a new document asks for a name", PromptButton::Yes, true, "named.qx7", true,
         false},
        {"yes then cancel in the file dialog", PromptButton::Yes, true, std::nullopt, false, true},
        {"no releases without saving", PromptButton::No, false, std::nullopt, true, false},
        {"cancel keeps the document", PromptButton::Cancel, false, std::nullopt, false, true},
    };
    StartApp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shell.AnswerFile(WriteDocumentFile("prompt.qx7", 0, false));
        app->OnFileOpen();
        ASSERT_NE(app->Document(), nullptr);
        CKestrinDoc &doc = *app->Document();
        doc.Untitled = c.untitled;
        doc.Values[3] = 99;
        doc.SetModifiedFlag();
        prompts.Answer(c.answer);
        if (c.saveAs)
            shell.AnswerFile(Path(*c.saveAs));

        EXPECT_EQ(app->PromptSave(doc), c.expected);
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
        EXPECT_FALSE(app->State().OperationActive);
        // The cases that end in a cancel leave the document modified. Without this, the open at
        // the start of the next pass would raise a save prompt before its answer is queued.
        doc.SetModifiedFlag(false);
    }
}

TEST_F(FileCommandsTest, PromptSaveYesNoKeepsTheModifiedFlagOnNo)
{
    CKestrinDoc &doc = StartWithNewDocument(0, false);
    doc.SetModifiedFlag();
    prompts.Answer(PromptButton::No);

    // True means the caller may go on. Unlike PromptSave, a No here leaves the document marked as
    // modified.
    EXPECT_TRUE(app->PromptSaveYesNo(doc));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(prompts.Entries().back().buttons, PromptButtons::YesNo);
}

TEST_F(FileCommandsTest, CloseOfAnUnmodifiedDocumentAsksNothing)
{
    StartWithNewDocument(0, false);
    app->OnFileClose();

    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_TRUE(prompts.Entries().empty());
    EXPECT_TRUE(app->CloseOpenDocument()) << "nothing open counts as closed";
}

TEST_F(FileCommandsTest, ClosingTheDocumentWindowRunsThePrompt)
{
    CKestrinDoc &doc = StartWithNewDocument(0, false);
    doc.SetModifiedFlag();
    prompts.Answer(PromptButton::Cancel);
    // close() returns false when the window refuses to close, so Cancel in the prompt has to reach
    // the window as a refusal.
    EXPECT_FALSE(app->DocumentWindow()->close());
    EXPECT_EQ(app->Document(), &doc);

    prompts.Answer(PromptButton::No);
    EXPECT_TRUE(app->DocumentWindow()->close());
    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_EQ(app->DocumentWindow(), nullptr);
}

TEST_F(FileCommandsTest, RecentFilesReopenAndForgetFilesThatAreGone)
{
    StartWithNewDocument(6, true);
    shell.AnswerFile(Path("kept.qx7"));
    app->OnFileSave();
    app->OnFileClose();
    // Saving under a new name is enough to enter the file in the list; it was never opened from
    // disk.
    ASSERT_EQ(app->RecentFiles().Paths().size(), 1u);

    app->OnOpenRecentFile(0);
    ASSERT_NE(app->Document(), nullptr);
    EXPECT_EQ(app->Document()->Model, 6);
    EXPECT_EQ(app->Document()->GetTitle(), "kept.qx7");

    app->OnFileClose();
    // The entry is still listed when its file disappears. Only the failed attempt to open it
    // removes the entry, along with the message.
    QFile::remove(Path("kept.qx7"));
    app->OnOpenRecentFile(0);
    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_EQ(LastMessage(), Text(TextId::CannotOpenFile));
    EXPECT_TRUE(app->RecentFiles().Paths().isEmpty());
}

TEST_F(FileCommandsTest, ReadIntoTheOpenDocumentShowsTheNewValues)
{
    CKestrinDoc &doc = StartWithNewDocument(0, false);
    CGridCtrl *grid = app->DocumentWindow()->View()->Grid();
    ASSERT_EQ(grid->RowCount(), 112);

    // As the read command does for a read of the basic group alone.
    app->State().Seed.ReadGroupC = false;
    app->State().Seed.Columns[0][7] = 4000;
    // The test does not touch the view, so the refill itself has to bring the grid up to date.
    doc.RefillFromDrive();
    EXPECT_EQ(doc.Values[7], 4000);
    // Row 0 is the heading, so value 7 stands in row 8; 4000 hundredths are shown as 40.00.
    EXPECT_EQ(grid->CellText(8, 4), "40.00");
}

TEST_F(FileCommandsTest, HelpShowsThePagesInItsOwnWindowOr2006)
{
    StartApp();
    app->OnHelp();
    EXPECT_EQ(LastMessage(), Text(TextId::HelpMissing)) << "no pages";
    EXPECT_EQ(app->HelpWindow(), nullptr);

    helpDirectory = folder.path();
    QFile index(Path("index.html"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html><head><title>QX725 帮助</title></head><body>目录</body></html>");
    index.close();
    // A desktop that cannot open the page: help works all the same.
    shell.desktopOpens = false;
    // The first half has already left a message, so the count is compared with this one and not
    // with zero.
    const std::size_t messages = prompts.MessageTexts().size();
    // Started again after the help folder was set, so the second program runs with the pages in
    // place.
    StartApp();
    app->OnHelp();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_TRUE(app->HelpWindow()->isVisible());
    EXPECT_EQ(app->HelpWindow()->CurrentPage(), Path("index.html"));
    EXPECT_TRUE(shell.openedWithDesktop.empty());
    EXPECT_EQ(prompts.MessageTexts().size(), messages) << "no 2006 while the pages are there";
    // Asks whether the button would show within its window, so the result reflects the button's
    // own hidden state.
    EXPECT_FALSE(app->HelpWindow()->BrowserButton()->isVisibleTo(app->HelpWindow()));

    // The same window again, not a second one.
    CHelpWindow *first = app->HelpWindow();
    app->OnHelp();
    EXPECT_EQ(app->HelpWindow(), first);
}

TEST_F(FileCommandsTest, OperationActiveIsSetWhileADialogIsUp)
{
    StartWithNewDocument(0, false);
    bool aboutActive = false;
    // Called while the about dialog is up; after OnAbout returns the flag is already cleared.
    shell.duringAbout = [&] {
        aboutActive = app->State().OperationActive;
    };
    app->OnAbout();
    EXPECT_TRUE(aboutActive);
    EXPECT_FALSE(app->State().OperationActive);
}

} // namespace
