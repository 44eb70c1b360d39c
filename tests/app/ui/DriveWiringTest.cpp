// The drive commands as the program wires them: the link on the one port the application owns,
// and a setting typed into the document window's own grid going to the drive.
#include "app/ui/AppFixture.h"

#include "app/StatusPanes.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/MainFrame.h"
#include "comm/job/LinkSequence.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class DriveWiringTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
    }

    // Fills the station box of the dialogs the commands run next (the link or the write
    // dialog) and presses its default button, as the user would.
    void AnswerStationDialog(const QString &stations)
    {
        shell.driveDialog = [stations](QDialog &dialog) {
            dialog.show();
            auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("1010"));
            if (!text) {
                for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
                    if (edit->isEnabled() && edit->isVisible())
                        text = edit;
                }
            }
            if (!text) {
                ADD_FAILURE() << "no station box";
                return static_cast<int>(QDialog::Rejected);
            }
            text->setText(stations);
            for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
                if (button->isDefault()) {
                    button->click();
                    return dialog.result();
                }
            }
            ADD_FAILURE() << "no default button";
            return static_cast<int>(QDialog::Rejected);
        };
    }

    QString Pane(int pane) const { return app->MainFrame()->PaneText(pane); }

    SimulatedLine line{SimLineConfig{{SimDriveConfig{1, 0, true, {}}}, {}, true, 0}};
};

TEST_F(DriveWiringTest, OnlineSettingTypedIntoTheGridIsWrittenToTheDrive)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    ASSERT_TRUE(app.State().Connected);
    app.State().Settings.OnLineEdit = true;
    app.NewDocument();
    CKestrinView *view = app.DocumentWindow()->View();
    ASSERT_TRUE(view);
    view->activateWindow();
    view->Grid()->setFocus();

    TypeSetting(*view->Grid(), 8, "55"); // F07 at 55.00 Hz
    app.Drive().Jobs().WaitIdle();       // the write is a job on the line
    EXPECT_EQ(app.Document()->Values[7], 5500);
    EXPECT_EQ(line.Register(1, 0x0008), 5500);
    EXPECT_EQ(prompts.FixedDialogs(), std::vector<int>{267});

    // Offline the value stays in the document only.
    app.State().Settings.OnLineEdit = false;
    TypeSetting(*view->Grid(), 8, "40");
    EXPECT_EQ(app.Document()->Values[7], 4000);
    EXPECT_EQ(line.Register(1, 0x0008), 5500);
    EXPECT_EQ(view->Grid()->CellText(8, 4), "40.00");
}

// The completion box takes the focus from the editor that Tab opened on the next row, as a
// real modal box does; that editor must not commit and write a second time.
TEST_F(DriveWiringTest, OnlineEditEndedWithTabWritesOnce)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    app.State().Settings.OnLineEdit = true;
    app.NewDocument();
    CKestrinView *view = app.DocumentWindow()->View();
    app.MainFrame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
    view->Grid()->setFocus();
    prompts.duringDialog = [&] {
        QDialog box(app.MainFrame());
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
    };

    CGridCtrl &grid = *view->Grid();
    grid.scrollTo(grid.model()->index(7, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(7, 0)).center());
    line.ClearRequests();
    for (const char character : {'5', '5'})
        QTest::keyClick(QApplication::focusWidget(), character);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int n = 0; n < 5; ++n)
        QCoreApplication::processEvents();
    app.Drive().Jobs().WaitIdle();
    QTest::qWait(50);

    int writes = 0;
    for (const SimRequest &request : line.Requests())
        writes += request.function == 0x10 || request.function == 0x06;
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(line.Register(1, 0x0008), 5500);
    EXPECT_EQ(prompts.FixedDialogs(), std::vector<int>{267}) << "one completion box";
}

TEST_F(DriveWiringTest, StatusBarSaysWhatTheDriveCommandsDid)
{
    CKestrinApp &app = StartApp();
    AnswerStationDialog("5,6");
    app.Drive().OnConnect();
    EXPECT_FALSE(app.State().Connected);
    EXPECT_EQ(Pane(StatusPane::Message), "没有找到变频器");
    EXPECT_TRUE(prompts.MessageTexts().empty()) << "no box for a scan that found nothing";

    AnswerStationDialog("1");
    app.Drive().OnConnect();
    ASSERT_TRUE(app.State().Connected);
    app.State().Settings.OnLineEdit = true;
    app.NewDocument();
    app.StateChanged();
    EXPECT_EQ(Pane(StatusPane::EditMode), "在线编辑 → 站号 001");
    CKestrinView *view = app.DocumentWindow()->View();
    app.MainFrame()->show();
    app.MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
    view->Grid()->setFocus();
    TypeSetting(*view->Grid(), 8, "55");
    app.Drive().Jobs().WaitIdle();
    EXPECT_EQ(Pane(StatusPane::Message), "站号 001: F07 = 55.00");

    app.State().Settings.OnLineEdit = false;
    AnswerStationDialog("1");
    app.Drive().OnWrite();
    EXPECT_EQ(Pane(StatusPane::Message), "已写入 1 个站");
}

TEST_F(DriveWiringTest, ClosingTheMainWindowClosesTheLink)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo("COM1", {1}));
    EXPECT_TRUE(app.CanCloseMainWindow());
    EXPECT_FALSE(app.State().Connected);
}

} // namespace
