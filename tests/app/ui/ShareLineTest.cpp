// 操作 > 共享本线 with real widgets: pymodbus's TCP client reads the connected line through it
// while the program runs, the status bar counts the clients, and the sharing ends with the link.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/ShareCommands.h"
#include "comm/job/LinkSequence.h"
#include "sim/SimulatedLine.h"
#include "support/LoopbackListener.h"
#include "ui/LineJobs.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Helpers for tests that reach the shared line over real loopback sockets, as a client outside the
// program would.
class ShareLineTest : public AppFixture
{
protected:
    // Listens for a moment to learn a port number, then closes the socket again so that the
    // sharing can bind that port itself.
    static int FreePort()
    {
        int port = 0;
        const int s = ListenOnLoopback(1, &port);
        if (s >= 0)
            ::close(s);
        return port;
    }
    // Returns a connected socket that the caller has to close. The system completes the connection
    // for a listening port by itself, so this blocking call does not need the program to accept
    // first.
    static int Connect(int port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        return fd;
    }
};

TEST_F(ShareLineTest, APollerReadsThroughTheSwitchUntilTheLinkGoes)
{
    SimLineConfig config;
    config.drives = {SimDriveConfig{}};
    SimulatedLine line(config);
    ASSERT_TRUE(line.Start());
    CKestrinApp &app = StartApp();
    QAction *share = app.MainFrame()->Action(CommandId::ShareLine);
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->isEnabled()); // nothing to share before the link
    ASSERT_TRUE(app.Drive().ConnectTo(line.SlavePath(), {1}));
    app.StateChanged();
    const int port = FreePort();
    // Set before the action is triggered, because the sharing takes its port from the settings at
    // that point.
    app.State().Settings.SharePort = port;
    ASSERT_TRUE(share->isEnabled());
    share->trigger();
    ASSERT_TRUE(app.Share()->Sharing());
    EXPECT_TRUE(share->isChecked());
    EXPECT_EQ(app.Share()->Port(), port);

    // Stays open to the end of the test: it is the one client the pane counts, and later it shows
    // that the sharing closed its connections.
    const int watcher = Connect(port);
    QLabel *pane = app.Share()->Pane();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text() == "共享: 1 个客户端"; }, 5000))
        << pane->text().toStdString();
    EXPECT_FALSE(pane->isHidden());

    QProcess poller;
    poller.start("/usr/bin/python3", {QString(QX_TEST_DATA_DIR) + "/pymodbus_client.py",
                                      QString::number(port), "read", "1", "0", "10", "5"});
    // Waits with this thread's events running, so the program stays live during the poll. A script
    // that could not be started also counts as not running; the comparison of its output then
    // fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return poller.state() == QProcess::NotRunning; }, 30000));
    std::string values;
    for (std::uint16_t reg = 0; reg < 10; ++reg)
        values += (reg ? " " : "") + std::to_string(line.Register(1, reg));
    // The script should print the ten registers of station 1 on one line, separated by blanks,
    // once for each of five cycles, and then "done".
    std::string expected;
    for (int cycle = 0; cycle < 5; ++cycle)
        expected += values + "\n";
    EXPECT_EQ(poller.readAllStandardOutput().toStdString(), expected + "done\n")
        << poller.readAllStandardError().toStdString();

    // The link is dropped by a job on the line's own thread and nobody tells the sharing, which
    // has to notice and end by itself.
    app.Drive().Jobs().RunCommand([&] { app.Drive().Link().Disconnect(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.Share()->Sharing(); }, 5000));
    char byte = 0;
    // A result of 0 means the other end closed the connection in an orderly way; an error would
    // give -1.
    EXPECT_EQ(::recv(watcher, &byte, 1, 0), 0); // closed with the sharing
    ::close(watcher);
    // Brings the action up to date now, so that its check mark is not read from before the sharing
    // ended.
    app.MainFrame()->UpdateCommandUI();
    EXPECT_FALSE(share->isChecked());
    EXPECT_TRUE(pane->isHidden());
}

} // namespace
