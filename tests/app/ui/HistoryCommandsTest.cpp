// 操作 > 修改记录 as the program wires it: the window opens with or without a link, and follows
// the link the program makes and loses.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/MainFrame.h"
#include "journal/ui/HistoryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace {

// Adds nothing to AppFixture; it only gives these tests a suite name of their own.
class HistoryCommandsTest : public AppFixture
{};

TEST_F(HistoryCommandsTest, TheMenuEntryOpensTheWindowWhichFollowsTheLink)
{
    CKestrinApp &app = StartApp();
    QAction *action = app.MainFrame()->Action(CommandId::History);
    ASSERT_NE(action, nullptr);
    app.StateChanged();
    EXPECT_TRUE(action->isEnabled()) << "the journal is read without a line";
    // The window is there before the command first runs, only hidden.
    CHistoryWindow *window = app.HistoryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    action->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("修改记录"));
    EXPECT_FALSE(window->ThisLine()->isEnabled());
    EXPECT_FALSE(window->UndoButton()->isEnabled());

    // No port is opened: the test writes the state by hand, and StateChanged passes it on to the
    // window. Port number 3 has to arrive in the filter as "COM3".
    app.State().Settings.ComPort = 3;
    app.State().Connected = true;
    app.StateChanged();
    EXPECT_TRUE(window->ThisLine()->isChecked());
    EXPECT_EQ(window->Filter().port, "COM3");

    // The window stays open while the link goes; the filter falls back to no port, and the undo
    // button's tip gives the missing link as the reason.
    app.State().Connected = false;
    app.StateChanged();
    EXPECT_EQ(window->Filter().port, "");
    EXPECT_TRUE(window->UndoButton()->toolTip().contains(QStringLiteral("尚未连接")));
}

} // namespace
