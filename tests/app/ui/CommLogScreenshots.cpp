// The picture of the communication log for the README, made only on request: with
// QX725_SCREENSHOT_DIR set, a short session on a simulated line is drawn offscreen.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/CommLogWindow.h"
#include "app/ui/DriveCommands.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

namespace {

TEST_F(AppFixture, CommLogScreenshot)
{
    const QString folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the picture";
    SimDriveConfig pump{1, 0, true, {}};
    SimDriveConfig fan{2, 3, true, {{FaultKind::ExceptionOn, 0x0070}}};
    SimDriveConfig noisy{4, 0, true, {{FaultKind::BadLrc}}};
    SimulatedLine line{SimLineConfig{{pump, fan, noisy}, {}, true, 0}};
    StartAsCom1(line);
    StartApp();
    auto *window = app->MainFrame()->findChild<CCommLogWindow *>();
    ASSERT_TRUE(window);
    app->MainFrame()->UpdateCommandUI();
    app->MainFrame()->Action(CommandId::ViewCommLog)->trigger();

    CDriveProtocol &protocol = app->Drive().Protocol();
    ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1}));
    // The traffic on the line's thread, as the program's own commands make it.
    app->Drive().Jobs().RunCommand([&protocol] {
        std::uint16_t value = 0;
        for (int id : {7, 8, 101})
            protocol.ReadParameter(1, id, &value);
        protocol.WriteParameterValue(1, 112, 50);
        std::uint16_t outputs[9] = {};
        protocol.ReadRegisters(1, 0x00F2, 9, outputs);
        protocol.WriteParameterValue(2, 112, 50); // refused by that drive
        protocol.ReadParameter(4, 7, &value);     // replies with a bad LRC
        protocol.ReadParameter(3, 7, &value);     // nobody there
    });

    window->setFloating(true);
    window->resize(980, 560);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3LL * CCommLogWindow::kRepaintMs)
        QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath("screenshot-comm-log.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

} // namespace
