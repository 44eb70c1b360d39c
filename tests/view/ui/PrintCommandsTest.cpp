/*
 * Runs the print and preview commands of a parameter document from the settings dialog to the
 * finished PDF or the closed preview window. The scripted shell answers the dialogs, the fake
 * print system supplies printers that write PDF files, and the tests then count pages, messages
 * and reports. Whether a printer is installed decides the path: with one the print dialog follows,
 * without one a file dialog asks for the PDF. Answers have to be set before a command starts,
 * because its dialogs run inside the call. The last tests use the settings dialog on its own.
 */
#include "view/ui/PrintCommands.h"
#include "ui/PrintPageSetup.h"
#include "view/ui/PrintChoiceBoxes.h"
#include "view/ui/PrintPreviewWindow.h"
#include "view/ui/PrintSetDialog.h"
#include "view/ui/PrintSystem.h"

#include "params/TextIds.h"
#include "params/TextTable.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedShell.h"

#include "view/ui/PrintCommandsFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

class PrintCommandsTest : public PrintCommandsFixture
{};

TEST_F(PrintCommandsTest, WithoutPrinterOkWritesThePdfOfTheChosenGroups)
{
    shell.AnswerFile(pdf);
    AnswerSetDialog([](CPrintSetDialog &dialog) {
        // Both groups start chosen, so this click takes the C group out and leaves the 55 lines of
        // the F group.
        dialog.Boxes()->CxxBox()->click();
        dialog.OkButton()->click();
    });
    commands->OnFilePrint();
    // The flag is noted while the dialog is open, as it is already cleared by the time the command
    // returns.
    EXPECT_TRUE(operationActiveInDialog);
    EXPECT_FALSE(app.OperationActive);
    EXPECT_FALSE(app.Settings.PrintCxxFlag);
    EXPECT_TRUE(app.Settings.PrintFxxFlag);
    EXPECT_EQ(SuggestedNames(), QStringList{QStringLiteral("无标题.pdf")});
    EXPECT_EQ(PdfPageCount(pdf), 2); // 55 lines, 44 a page under the title block
    EXPECT_TRUE(prompts.Entries().empty());
}

// The PDF is saved as every file is: through a link, keeping the mode, and never in place of
// what is not a regular file.
TEST_F(PrintCommandsTest, ThePdfFileIsWrittenThroughLinksAndNeverOverADevice)
{
    // The link gets the name the user picks and this file is what it points to, so the test can
    // see which of the two was written.
    const QString target = dir.filePath(QStringLiteral("kept.pdf"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old PDF");
    old.close();
    // Access for the owner alone is narrower than what a new file usually gets, so a file created
    // afresh in its place would show by its mode.
    ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The link holds a bare name, which is resolved in the link's own folder, so it leads to the
    // file made above.
    ASSERT_TRUE(QFile::link(QStringLiteral("kept.pdf"), pdf));
    AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.OkButton()->click(); });
    shell.AnswerFile(pdf);
    commands->OnFilePrint();
    EXPECT_TRUE(QFileInfo(pdf).isSymLink());
    // Both groups make 111 lines, which fill three pages under the title block: 44, 44 and 23.
    EXPECT_EQ(PdfPageCount(target), 3);
    // On Unix, Qt reports the rights of the current user beside those of the owner. The User flags
    // are expected here although only the Owner flags were set.
    EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(prompts.Entries().empty());

    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf"));
    // A FIFO stands for anything that is not a regular file. Opening one for writing can block
    // until somebody reads it, so it has to be recognised before the PDF is written.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    shell.AnswerFile(fifo);
    commands->OnFilePrint();
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(fifo.toStdString() + " is a FIFO"), std::string::npos) << texts[0];
    // The refusal must also leave the FIFO in place and not swap it for a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(PrintCommandsTest, CancelledDialogsPrintNothingAndKeepTheSettings)
{
    AnswerSetDialog([](CPrintSetDialog &dialog) {
        // The title is switched off before Cancel, so a setting that is still true shows that the
        // dialog's choice is dropped.
        dialog.Boxes()->TitleBox()->click();
        dialog.CancelButton()->click();
    });
    commands->OnFilePrint();
    EXPECT_TRUE(app.Settings.PrintTitle);
    EXPECT_TRUE(SuggestedNames().empty());

    shell.AnswerFile(std::nullopt); // the file dialog cancelled
    AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.OkButton()->click(); });
    commands->OnFilePrint();
    // The names are collected over the whole test. One entry means that the cancelled settings
    // dialog never got as far as the file dialog.
    EXPECT_EQ(SuggestedNames().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompts.Entries().empty());
    EXPECT_FALSE(app.OperationActive);
}

// The print dialog is offered the pages of the default paper; the job is laid out for the
// paper and pages the user chose there.
TEST_F(PrintCommandsTest, PrinterJobFollowsTheChoicesOfThePrintDialog)
{
    // Each case holds what the user changes in the print dialog and the pages that must come out.
    // Landscape fits fewer lines on a page, so three pages become five, and the range from 2 to 3
    // prints two.
    struct Case
    {
        std::function<void(QPrinter &)> choice;
        int pages;
    } cases[] = {
        {nullptr, 3},
        {[](QPrinter &p) { p.setPageOrientation(QPageLayout::Landscape); }, 5},
        {[](QPrinter &p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
         },
         2},
    };
    printing.printerInstalled = true;
    printing.outputFile = pdf;
    AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.OkButton()->click(); });
    for (const Case &c : cases) {
        printing.userChoice = c.choice;
        // The PDF of the previous case is removed, or a job that wrote nothing would be judged by
        // the old file.
        QFile::remove(pdf);
        commands->OnFilePrint();
        EXPECT_EQ(PdfPageCount(pdf), c.pages);
    }
    // The count is handed over before the user changes anything, so it is 3 even for the landscape
    // job that ends with five pages.
    EXPECT_EQ(printing.dialogPageCounts, (std::vector<int>{3, 3, 3}));
    EXPECT_TRUE(SuggestedNames().empty());
}

TEST_F(PrintCommandsTest, PreviewShowsUntilClosed)
{
    commands->OnFilePrintPreview();
    CPrintPreviewWindow *preview = commands->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(commands->Previewing());
    // An open preview does not count as a running operation; only Previewing and its report tell
    // that it is there.
    EXPECT_FALSE(app.OperationActive);
    EXPECT_EQ(previewingReports, std::vector<bool>{true});
    EXPECT_EQ(preview->PageCount(), 3);

    QStringList buttons;
    for (int id : {CPrintPreviewWindow::kPrint, CPrintPreviewWindow::kNextPage,
                   CPrintPreviewWindow::kPreviousPage, CPrintPreviewWindow::kZoomIn,
                   CPrintPreviewWindow::kZoomOut, CPrintPreviewWindow::kClose})
        buttons << preview->Action(id)->text();
    EXPECT_EQ(buttons, (QStringList{"打印(&P)...", "下一页(&N)", "上一页(&V)", "放大(&I)",
                                    "缩小(&O)", "关闭(&C)"}));
    EXPECT_FALSE(preview->Action(CPrintPreviewWindow::kPreviousPage)->isEnabled());
    // With three pages two steps reach the last one, where Next has to go grey and Previous
    // becomes available.
    preview->Action(CPrintPreviewWindow::kNextPage)->trigger();
    preview->Action(CPrintPreviewWindow::kNextPage)->trigger();
    EXPECT_EQ(preview->CurrentPage(), 3);
    EXPECT_FALSE(preview->Action(CPrintPreviewWindow::kNextPage)->isEnabled());
    EXPECT_TRUE(preview->Action(CPrintPreviewWindow::kPreviousPage)->isEnabled());
    // The preview opens at its smallest zoom, and two steps in reach the largest, so both ends of
    // the range are checked.
    EXPECT_FALSE(preview->Action(CPrintPreviewWindow::kZoomOut)->isEnabled());
    preview->Action(CPrintPreviewWindow::kZoomIn)->trigger();
    preview->Action(CPrintPreviewWindow::kZoomIn)->trigger();
    EXPECT_FALSE(preview->Action(CPrintPreviewWindow::kZoomIn)->isEnabled());

    preview->Action(CPrintPreviewWindow::kClose)->trigger();
    EXPECT_FALSE(commands->Previewing());
    EXPECT_FALSE(app.OperationActive);
    EXPECT_EQ(previewingReports, (std::vector<bool>{true, false}));
}

TEST_F(PrintCommandsTest, ClosingTheDocumentEndsThePreview)
{
    commands->OnFilePrintPreview();
    // The pointer clears itself when the window is destroyed, which makes it possible to ask
    // afterwards whether the window is gone.
    QPointer<CPrintPreviewWindow> preview = commands->PreviewWindow();
    commands.reset();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(previewingReports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(app.OperationActive);
}

TEST_F(PrintCommandsTest, PreviewWithoutAnyPageSetupSaysPrinterError)
{
    // The fake now returns no default printer at all, so there is no paper to lay the pages out
    // for.
    printing.pageSetup = false;
    commands->OnFilePrintPreview();
    ASSERT_EQ(prompts.Entries().size(), 1u);
    const auto &box = prompts.Entries()[0];
    EXPECT_EQ(box.text, Text(TextId::PrinterError));
    EXPECT_EQ(box.caption, Text(TextId::PrintPreview));
    EXPECT_EQ(box.icon, PromptIcon::Warning);
    EXPECT_EQ(commands->PreviewWindow(), nullptr);
    EXPECT_FALSE(commands->Previewing());
    EXPECT_FALSE(app.OperationActive);
    // Even a preview that fails to open reports its start and its end, so a listener that reacted
    // to the start is always released.
    EXPECT_EQ(previewingReports, (std::vector<bool>{true, false}));
}

TEST_F(PrintCommandsTest, PreviewButtonOfTheSettingsAndPrintButtonOfThePreview)
{
    AnswerSetDialog([](CPrintSetDialog &dialog) {
        dialog.Boxes()->TitleBox()->click();
        dialog.PreviewButton()->click();
    });
    commands->OnFilePrint();
    // The Preview button takes over the choices just as OK does; only Cancel drops them.
    EXPECT_FALSE(app.Settings.PrintTitle);
    ASSERT_NE(commands->PreviewWindow(), nullptr);
    EXPECT_EQ(commands->PreviewWindow()->PageCount(), 3); // 50, 50, 11 without the title
    EXPECT_FALSE(app.OperationActive);

    // Print in the preview closes it and runs the print command from its settings dialog.
    AnswerSetDialog([](CPrintSetDialog &dialog) { dialog.CancelButton()->click(); });
    commands->PreviewWindow()->Action(CPrintPreviewWindow::kPrint)->trigger();
    // The count runs on from the first command: one dialog led to the preview, and the second was
    // opened by Print in it.
    EXPECT_EQ(setDialogRuns, 2);
    EXPECT_FALSE(commands->Previewing());
    EXPECT_FALSE(app.OperationActive);
}

TEST(PrintSetDialog, OneGroupStaysChosen)
{
    ScriptedPrompts prompts;
    // The three flags are the title, the F group and the C group. Switching off the only chosen
    // group switches the other one on, so the two clicks move the choice from F to C and back,
    // ending where it began.
    CPrintSetDialog dialog({true, true, false}, prompts);
    CPrintChoiceBoxes &boxes = *dialog.Boxes();
    boxes.FxxBox()->click();
    EXPECT_FALSE(boxes.FxxBox()->isChecked());
    EXPECT_TRUE(boxes.CxxBox()->isChecked());
    boxes.CxxBox()->click();
    EXPECT_TRUE(boxes.FxxBox()->isChecked());
    EXPECT_FALSE(boxes.CxxBox()->isChecked());
    EXPECT_EQ(dialog.Choice(), (PrintChoice{true, true, false}));
}

TEST(PrintSetDialog, BothGroupsOffFromTheSettingsFileKeepsTheDialogOpen)
{
    ScriptedPrompts prompts;
    // Clicks cannot switch both groups off, but stored settings can, so the dialog has to check
    // again when it is about to close.
    CPrintSetDialog dialog({true, false, false}, prompts);
    dialog.OkButton()->click();
    dialog.PreviewButton()->click();
    EXPECT_EQ(dialog.result(), 0);
    // OK and Preview each bring up the message once, and neither ends the dialog.
    ASSERT_EQ(prompts.Entries().size(), 2u);
    EXPECT_EQ(prompts.Entries()[0].text, Text(TextId::NoPrintGroup));
    EXPECT_EQ(prompts.Entries()[0].caption, Text(TextId::NoParamChosen));
    EXPECT_EQ(prompts.Entries()[0].icon, PromptIcon::Information);
    // One chosen group is enough: the same Preview button now closes the dialog with its own
    // result.
    dialog.Boxes()->CxxBox()->click();
    dialog.PreviewButton()->click();
    EXPECT_EQ(dialog.result(), CPrintSetDialog::kPreview);
}

} // namespace
