#pragma once

// The print commands of a parameter document as the print tests have them. The desktop's
// printers are faked: a job always lands in a PDF file of the test's, on A4 paper with the
// margins a test gives the printer.

#include "document/AppState.h"
#include "document/KestrinDoc.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedShell.h"
#include "ui/PrintPageSetup.h"
#include "view/ui/PrintCommands.h"
#include "view/ui/PrintFixture.h"
#include "view/ui/PrintPreviewWindow.h"
#include "view/ui/PrintSetDialog.h"
#include "view/ui/PrintSystem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FakePrintSystem : public PrintSystem
{
public:
    std::unique_ptr<QPrinter> DefaultPrinter() override
    {
        if (!pageSetup)
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        if (marginsInch)
            printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), defaultOrientation,
                                               *marginsInch, QPageLayout::Inch));
        else
            printer->setPageLayout(PdfPageLayout(defaultOrientation));
        return printer;
    }
    bool HasPrinter() override { return printerInstalled; }
    bool RunPrintDialog(QPrinter &printer, int pageCount, QWidget *) override
    {
        dialogPageCounts.push_back(pageCount);
        printer.setOutputFileName(outputFile);
        if (userChoice)
            userChoice(printer);
        return printDialogAccepts;
    }

    bool pageSetup = true;
    bool printerInstalled = false;
    bool printDialogAccepts = true;
    QPageLayout::Orientation defaultOrientation = QPageLayout::Portrait;
    std::optional<QMarginsF> marginsInch;       // the printer's; unset: the PDF file's own
    std::function<void(QPrinter &)> userChoice; // what the user changes in the print dialog
    QString outputFile;
    std::vector<int> dialogPageCounts;
};

inline int PdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return static_cast<int>(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A parameter document, its print commands over the fake printers, the scripted shell and
// prompts, and what the commands reported.
class PrintCommandsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        UseDocument(NewParameterDocument(app));
    }

    // Prints `printed` from now on, with print commands of its own.
    void UseDocument(std::unique_ptr<CKestrinDoc> printed)
    {
        commands.reset();
        doc = std::move(printed);
        commands = std::make_unique<CPrintCommands>(*doc, app, prompts, shell, printing, &view);
        QObject::connect(commands.get(), &CPrintCommands::PreviewingChanged,
                         [this](bool on) { previewingReports.push_back(on); });
    }

    // The preview command, its window active for the keys a test presses; null without it.
    CPrintPreviewWindow *OpenPreview()
    {
        commands->OnFilePrintPreview();
        CPrintPreviewWindow *preview = commands->PreviewWindow();
        if (!preview)
            return nullptr;
        preview->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
        return preview;
    }

    // The commands go first: an open preview reports its end to what the test watches.
    void TearDown() override { commands.reset(); }

    // The print settings dialog as the user answers it; notes whether the operation was marked
    // meanwhile.
    void AnswerSetDialog(const std::function<void(CPrintSetDialog &)> &user)
    {
        shell.driveDialog = [this, user](QDialog &dialog) {
            ++setDialogRuns;
            operationActiveInDialog = app.OperationActive;
            user(dynamic_cast<CPrintSetDialog &>(dialog));
            return dialog.result();
        };
    }

    // The names the PDF file dialogs proposed.
    QStringList SuggestedNames() const
    {
        QStringList names;
        for (const FileDialogRequest &request : shell.fileRequests)
            names << request.proposedName;
        return names;
    }

    QTemporaryDir dir;
    QString pdf;
    AppState app;
    ScriptedPrompts prompts;
    ScriptedShell shell;
    FakePrintSystem printing;
    QWidget view;
    std::unique_ptr<CKestrinDoc> doc;
    std::unique_ptr<CPrintCommands> commands;
    std::vector<bool> previewingReports;
    int setDialogRuns = 0;
    bool operationActiveInDialog = false;
};
