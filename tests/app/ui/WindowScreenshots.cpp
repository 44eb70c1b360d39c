// Pictures of the main window for a look at its panes and document window, made only on
// request: with QX725_SCREENSHOT_DIR set, the main window with a long serial server address in
// its status bar, and with its document window restored from maximised, is drawn offscreen.
#include "app/ui/AppFixture.h"
#include "app/ui/ChildFrame.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

namespace {

TEST_F(AppFixture, MainWindowScreenshots)
{
    const QString folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    shell.AnswerModel(ModelChoice{0, false});
    app->OnFileNew();
    AppState &state = app->State();
    state.Settings.Network = {true, "gateway-hall-3.plant.example.com", 4001, NetworkLine::Rfc2217};
    state.Connected = true;
    state.CurrentStation = 7;
    state.DriveVersion = 12;
    app->StateChanged();
    QTest::qWait(50);
    EXPECT_TRUE(frame.grab().save(QDir(folder).filePath("screenshot-main-maximised.png")));

    CChildFrame *window = app->DocumentWindow();
    ASSERT_NE(window, nullptr);
    window->systemMenu()->actions().first()->trigger(); // restore
    QTest::qWait(50);
    EXPECT_TRUE(frame.grab().save(QDir(folder).filePath("screenshot-main-restored.png")));
}

} // namespace
