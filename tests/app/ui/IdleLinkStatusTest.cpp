// An idle network link whose server goes away shows as lost in the status bar within a few
// seconds, with no command run, and the link is down.
#include "app/ui/AppFixture.h"

#include "app/StatusPanes.h"
#include "app/ui/DriveCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class IdleLinkStatusTest : public AppFixture
{};

TEST_F(IdleLinkStatusTest, AServerThatStopsShowsAsLostWithinSeconds)
{
    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    config.tcpPort = 0;
    SimulatedLine line(config);
    ASSERT_TRUE(line.Start());
    CKestrinApp &app = StartApp();
    ASSERT_TRUE(app.Drive().ConnectTo(line.SlavePath(), {1}));
    app.StateChanged();
    const QString address = QString::fromStdString(line.SlavePath());
    EXPECT_NE(app.MainFrame()->PaneText(StatusPane::Station), "未连接");
    QTest::qWait(1500); // an idle link that is there stays up
    ASSERT_TRUE(app.State().Connected);

    line.Stop();
    QElapsedTimer waited;
    waited.start();
    while (app.State().Connected && waited.elapsed() < 8000)
        QTest::qWait(50);
    // The link went down in the check's job; its message and the panes come as that job ends.
    app.Drive().Jobs().WaitIdle();
    EXPECT_FALSE(app.State().Connected);
    EXPECT_LT(waited.elapsed(), 3000) << "one check a second";
    EXPECT_FALSE(PortOpen());
    EXPECT_EQ(app.MainFrame()->PaneText(StatusPane::Station), "未连接");
    EXPECT_EQ(app.MainFrame()->PaneText(StatusPane::Message), "连接已中断: " + address);
    const auto boxes = prompts.MessageTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(line.SlavePath()), std::string::npos) << boxes[0];
}

} // namespace
