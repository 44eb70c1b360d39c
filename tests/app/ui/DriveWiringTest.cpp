// The drive commands as the program wires them: the link on the one port the application owns,
// and a setting typed into the document window's own grid going to the drive.
#include "app/ui/AppFixture.h"

#include "app/ui/ChildFrame.h"
#include "app/ui/DriveCommands.h"
#include "comm/LinkSequence.h"
#include "sim/SimulatedLine.h"
#include "view/ui/GridCtrl.h"
#include "view/ui/KestrinView.h"

#include <QApplication>
#include <QTest>

namespace {

class DriveWiringTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(line.Start());
        qputenv("QX725_COM1", QByteArray::fromStdString(line.SlavePath()));
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        qunsetenv("QX725_COM1");
    }

    // Clicks the row of a parameter, types into its setting and presses Enter.
    void TypeSetting(CGridCtrl &grid, int row, const QString &text)
    {
        grid.scrollTo(grid.model()->index(row - 1, 0));
        const QPoint centre = grid.visualRect(grid.model()->index(row - 1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        for (const QChar character : text)
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the commit reaches the view queued
    }

    SimulatedLine line{SimLineConfig{{SimDriveConfig{1, 0, true, {}}}, {}, true, 0}};
};

TEST_F(DriveWiringTest, OnlineSettingTypedIntoTheGridIsWrittenToTheDrive)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().Link().Connect("COM1", {1}));
    ASSERT_TRUE(app.State().Connected);
    app.State().Settings.OnLineEdit = true;
    app.NewDocument();
    CKestrinView *view = app.DocumentWindow()->View();
    ASSERT_TRUE(view);
    view->activateWindow();
    view->Grid()->setFocus();

    TypeSetting(*view->Grid(), 8, "55"); // F07 at 55.00 Hz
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

TEST_F(DriveWiringTest, ClosingTheMainWindowClosesTheLink)
{
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().Link().Connect("COM1", {1}));
    EXPECT_TRUE(app.CanCloseMainWindow());
    EXPECT_FALSE(app.State().Connected);
}

} // namespace
