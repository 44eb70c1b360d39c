// Boxes and dialogs as the program shows them: each at least as wide as its caption needs, and
// a dialog to the window manager, without minimise and maximise buttons.
#include "ui/DialogFit.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/QtPrompts.h"
#include "comm/prompt/Prompts.h"
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"
#include "support/ScriptedPrompts.h"
#include "support/ScriptedShell.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A copy of what was seen while the window was up, since the box itself is closed before the
// checks run.
struct Shown
{
    QString caption;
    int width = 0;
    int needed = 0;
    Qt::WindowFlags flags;
};

Shown Look(QWidget &window)
{
    return {window.windowTitle(), window.width(),
            CDialogFit::CaptionWidth(window.windowTitle(), window), window.windowFlags()};
}

void ExpectFits(const Shown &shown, const char *name)
{
    EXPECT_FALSE(shown.caption.isEmpty()) << name;
    EXPECT_GE(shown.width, shown.needed) << name << ": " << shown.caption.toStdString();
    // Qt::Dialog includes the bit of Qt::Window, so testing single bits would let a plain window
    // pass; the masked type has to be equal.
    EXPECT_EQ(shown.flags & Qt::WindowType_Mask, Qt::Dialog) << name;
    EXPECT_FALSE(shown.flags & Qt::WindowMinimizeButtonHint) << name;
    EXPECT_FALSE(shown.flags & Qt::WindowMaximizeButtonHint) << name;
}

class DialogFitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed on the application object, the filter sees the events of every widget, so the
        // tests never hand it a window themselves. TearDown takes it off because the application
        // outlives the fixture.
        QCoreApplication::instance()->installEventFilter(&fit);
        main.resize(800, 600);
        main.show();
    }
    void TearDown() override { QCoreApplication::instance()->removeEventFilter(&fit); }

    // Runs a modal box and looks at it while it is up.
    Shown WhileModal(const std::function<void()> &show)
    {
        Shown shown;
        // Queued before show() because that call blocks in the box's own event loop, where the
        // timer then fires. Closing the box lets show() return. If no modal window is up, the
        // record stays empty and ExpectFits fails on its caption.
        QTimer::singleShot(0, [&shown] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            shown = Look(*box);
            box->close();
        });
        show();
        return shown;
    }

    Prompts &Asked() { return prompts; }

    CDialogFit fit;
    ScriptedShell shell;
    ScriptedPrompts scripted;
    QMainWindow main;
    // Whichever owner a prompt names, the main window is the parent here.
    QtPrompts prompts{[this](PromptOwner) -> QWidget * {
        return &main;
    }};
};

TEST_F(DialogFitTest, BoxesShowTheirWholeCaption)
{
    const struct
    {
        const char *name;
        std::function<void()> show;
    } cases[] = {
        {"timeout",
         [&] {
             Asked().ShowFixedDialog(PromptOwner::MainWindow, FixedDialogId::Timeout);
         }},
        {"write done",
         [&] {
             Asked().ShowFixedDialog(PromptOwner::View, FixedDialogId::WriteDone);
         }},
        {"short box",
         [&] {
             // One character of text under a long caption: a box sized by its text alone would be
             // too narrow, so the width has to come from the caption.
             prompts.ShowMessageBox(PromptOwner::MainWindow, "好", "一个很长的标题文字, 要全部显示",
                                    PromptIcon::Information, PromptButtons::Ok);
         }},
    };
    for (const auto &c : cases)
        ExpectFits(WhileModal(c.show), c.name);
}

TEST_F(DialogFitTest, DialogsShowTheirWholeCaption)
{
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
    } cases[] = {
        {"about",
         [&] {
             return std::make_unique<CAboutDialog>(&main);
         }},
        {"station",
         [&] {
             return std::make_unique<CSelStationDialog>(DriveCompareChoice{}, &main);
         }},
        {"file with file",
         [&] {
             return std::make_unique<CFileWithFileDialog>(shell, scripted, &main);
         }},
        {"files with defaults",
         [&] {
             return std::make_unique<CFileWithDefDialog>(DefaultsChoice{}, shell, scripted, &main);
         }},
    };
    for (const auto &c : cases) {
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        // These dialogs are shown without a loop of their own, so pending events are delivered
        // here before the size is read.
        QCoreApplication::processEvents();
        ExpectFits(Look(*dialog), c.name);
    }
}

} // namespace
