#include "app/ui/SplashWindow.h"
#include "app/ui/WindowExposure.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

namespace {

TEST(SplashWindow, WholeSecondRuleKeepsItUpBetweenOneAndTwoSeconds)
{
    const std::pair<long long, int> cases[] = {{1'700'000'000'000, 2000},
                                               {1'700'000'000'001, 1999},
                                               {1'700'000'000'500, 1500},
                                               {1'700'000'000'999, 1001}};
    for (const auto &[now, wait] : cases)
        EXPECT_EQ(CSplashWindow::WholeSecondsWait(now), wait) << now;
}

// Until the window system has put the splash on the screen, only events without user input
// are let through; from then on nothing is served until it is gone.
TEST(SplashWindow, ServesNoEventOnceItIsOnTheScreen)
{
    CSplashWindow splash;
    splash.show();
    WaitUntilExposed(&splash);
    ASSERT_TRUE(splash.windowHandle()->isExposed());

    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    QElapsedTimer shown;
    shown.start();
    splash.Run(150);

    EXPECT_GE(shown.elapsed(), 150);
    EXPECT_FALSE(served);
    EXPECT_FALSE(splash.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(served);
}

} // namespace
