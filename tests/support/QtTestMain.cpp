// The main of the desktop program's tests: a QApplication on the offscreen platform, so the
// tests run without a display and no window ever appears on a developer's screen.
#include "support/JournalFolder.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(qx725);
    // Tests close main windows one after another; none of that may end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new JournalFolder); // gtest owns and deletes it
    return RUN_ALL_TESTS();
}
