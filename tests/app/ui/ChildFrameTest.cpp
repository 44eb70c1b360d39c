#include "app/ui/ChildFrame.h"
#include "app/ui/AppFixture.h"
#include "view/ui/GridCellDelegate.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTest>

namespace {

class ChildFrameTest : public AppFixture
{
protected:
    // The document window of a new document or of a compare file, in the shown main window.
    CChildFrame *OpenDocument(int compareMode)
    {
        if (compareMode == 0) {
            shell.AnswerModel(ModelChoice{0, false});
            app->OnFileNew();
        } else {
            EXPECT_TRUE(
                app->OpenDocumentFile(WriteDocumentFile("compare.mqx", 0, false, compareMode)));
        }
        CChildFrame *window = app->DocumentWindow();
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    // The window menu's own command: what its title bar's buttons and menu do.
    static void Press(CChildFrame &window, const char *english, const char *chinese)
    {
        for (QAction *action : window.systemMenu()->actions()) {
            const QString text = action->text().remove('&');
            if (text.startsWith(english) || text.startsWith(QString::fromUtf8(chinese))) {
                action->trigger();
                // Let the layouts and the grid's spreading over its new width settle.
                QTest::qWait(50);
                return;
            }
        }
        ADD_FAILURE() << "no " << english << " in the window menu";
    }
};

// Cells that show their text cut, as the grid's cells draw it.
int CutCells(const CGridCtrl &grid)
{
    int cut = 0;
    const QFontMetrics metrics(grid.font());
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QModelIndex cell = grid.model()->index(row, column);
            if (CGridCellDelegate::ShownText(metrics, cell, grid.columnWidth(column))
                != cell.data().toString())
                ++cut;
        }
    }
    return cut;
}

TEST_F(ChildFrameTest, RestoredFromMaximisedItShowsEveryColumnThenKeepsTheUsersSize)
{
    StartApp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app->MainFrame()));
    for (const int compareMode : {0, 3}) {
        SCOPED_TRACE(compareMode);
        CChildFrame *window = OpenDocument(compareMode);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isMaximized());
        const QRect area = window->mdiArea()->viewport()->rect();

        Press(*window, "Restore", "还原");
        ASSERT_FALSE(window->isMaximized());
        EXPECT_TRUE(area.contains(window->geometry()))
            << window->width() << "x" << window->height();
        EXPECT_GE(window->height(), area.height() / 2);
        EXPECT_EQ(CutCells(*window->View()->Grid()), 0);

        // The user's own size comes back after maximising again.
        window->resize(area.width() * 2 / 3, area.height() / 2);
        const QSize chosen = window->size();
        Press(*window, "Maximize", "最大化");
        ASSERT_TRUE(window->isMaximized());
        Press(*window, "Restore", "还原");
        EXPECT_EQ(window->size(), chosen);
        window->CloseWithoutPrompt();
        QCoreApplication::processEvents();
    }
}

// A file named on the command line opens before the main window has its size: restored, its
// window still lies inside the area that shows.
TEST_F(ChildFrameTest, OpenedAtStartItRestoresInsideTheArea)
{
    StartApp({WriteDocumentFile("start.qx7", 0, false)});
    CChildFrame *window = app->DocumentWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(window->isMaximized());
    Press(*window, "Restore", "还原");
    const QRect area = window->mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(window->geometry())) << window->width() << "x" << window->height();
    EXPECT_EQ(CutCells(*window->View()->Grid()), 0) << window->width() << "x" << window->height();
}

} // namespace
