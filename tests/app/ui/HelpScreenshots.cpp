// Pictures of the help window at each window's page, made only on request: with
// QX725_SCREENSHOT_DIR set, every page is drawn offscreen, to be looked at for cut or unclear text.
#include "app/ui/HelpWindow.h"

#include <QDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(HelpWindow, PagesScreenshot)
{
    const QString folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
    const QString help = QDir::cleanPath(QStringLiteral(QX_TEST_DATA_DIR "/../../resources/help"));
    CHelpWindow window(help, {});
    window.resize(900, 1100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QString &page : QDir(help).entryList({QStringLiteral("*.html")})) {
        window.ShowTopic(page);
        // Tall enough for the whole page, so that nothing of it is left unseen.
        const int height = static_cast<int>(window.Browser()->document()->size().height());
        window.resize(900, std::min(height + 120, 4000));
        QTest::qWait(50);
        const QString path
            = QDir(folder).filePath(QStringLiteral("help-%1.png").arg(page.section('.', 0, 0)));
        EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
    }
}

} // namespace
