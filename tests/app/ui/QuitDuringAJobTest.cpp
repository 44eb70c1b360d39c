// Closing the program while the line works: the job is cancelled, the window closes at once or
// right after the box the job has up is answered, and nothing waits forever.
#include "app/ui/AppFixture.h"

#include "app/ui/DriveCommands.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

class QuitDuringAJobTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
        CKestrinApp &started = StartApp();
        started.MainFrame()->show();
        ASSERT_TRUE(started.Drive().ConnectTo("COM1", {1}));
        shell.driveDialog = [](QDialog &dialog) {
            dialog.accept();
            return static_cast<int>(QDialog::Accepted);
        };
    }

    // Station 1 answers the link, then falls silent: a read waits 3 x 400 ms for its first
    // request and then says so in a box.
    SimulatedLine line{
        SimLineConfig{{SimDriveConfig{1, 0, true, {{FaultKind::SilentAfter, 3}}}}, {}, true, 0}};
};

TEST_F(QuitDuringAJobTest, WhileTheLineWaitsOnASilentDrive)
{
    QTimer::singleShot(200, app->MainFrame(), [this] { app->MainFrame()->close(); });
    const std::size_t before = line.Requests().size();
    app->Drive().OnRead();
    // The first attempt alone went out (the next was due 400 ms after it): cancelled, not
    // waited out.
    EXPECT_EQ(line.Requests().size() - before, 1u);
    EXPECT_FALSE(app->MainFrame()->isVisible());
    EXPECT_FALSE(app->Drive().Jobs().Busy());
    EXPECT_FALSE(app->State().Connected) << "the port is closed on the way out";
}

TEST_F(QuitDuringAJobTest, WhileTheJobsBoxIsUp)
{
    int boxes = 0;
    prompts.duringBox = prompts.duringDialog = [&] {
        if (boxes++ == 0)
            app->MainFrame()->close(); // the window manager's close, say
    };
    app->Drive().OnRead();
    QElapsedTimer closing;
    closing.start();
    while (app->MainFrame()->isVisible() && closing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(app->MainFrame()->isVisible()) << "closed once the box was answered";
    EXPECT_FALSE(app->Drive().Jobs().Busy());
    EXPECT_EQ(boxes, 1) << "no box after the close";
}

} // namespace
