// The help window over a folder of pages of its own: the index in link order, links followed
// by the keyboard, back and forward, and the browser button only where a browser is.
#include "app/ui/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder with four small pages and opens a help window over it. The first
// links form a ring, index to zeta to alpha to index, so FollowFirstLink called repeatedly walks a
// known path.
class HelpWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The index links its pages in an order of its own, not the names' order.
        Page("index.html", "目录",
             R"(<a href="zeta.html">第一章</a> <a href="alpha.html">第二章</a>)");
        // The index names a page by its heading, shorter than its title.
        Page("zeta.html", "文件 - 帮助", R"(<h1>文件</h1><a href="alpha.html#end">看第二章</a>)");
        Page("alpha.html", "操作",
             R"(<p>正文</p><a name="end"></a><a href="index.html">回目录</a>)");
        // No page links this one, so it shows where the index puts pages that the first page
        // leaves out.
        Page("extra.html", "附录", "<p>附录</p>");
    }

    void Page(const char *name, const char *title, const char *body)
    {
        QFile file(Path(name));
        // A failure here only leaves Page, not SetUp, but gtest still skips the test body after
        // it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both values go into one arg call, so a "%1" inside a title or body would not be replaced
        // in turn. The file is closed, and so written out, when it goes out of scope.
        file.write(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                       .arg(QString::fromUtf8(title), QString::fromUtf8(body))
                       .toUtf8());
    }

    QString Path(const char *name) const { return QDir(folder.path()).filePath(name); }

    // Without an argument the opener is an empty function, which the window takes to mean that
    // there is no browser.
    std::unique_ptr<CHelpWindow> Open(CHelpWindow::BrowserOpener opener = {})
    {
        auto window = std::make_unique<CHelpWindow>(folder.path(), std::move(opener));
        window->show();
        // ASSERT_TRUE can't be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Follows the first link of the page shown, as the keyboard does: Tab to it, then Enter.
    static void FollowFirstLink(CHelpWindow &window)
    {
        QTextBrowser *browser = window.Browser();
        browser->setFocus();
        // On a page just loaded no link is selected yet, so one Tab reaches the first.
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
    }

    QTemporaryDir folder;
};

TEST_F(HelpWindowTest, IndexListsThePagesInTheOrderTheFirstPageLinksThem)
{
    const auto window = Open();
    QStringList titles;
    for (int row = 0; row < window->PageIndex()->count(); ++row)
        titles << window->PageIndex()->item(row)->text();
    // zeta is listed by its heading "文件", not by its title "文件 - 帮助"; the pages without a heading
    // are listed by title. The unlinked page comes last.
    EXPECT_EQ(titles, (QStringList{"目录", "文件", "操作", "附录"}));
    EXPECT_EQ(window->CurrentPage(), Path("index.html"));
    EXPECT_EQ(window->PageIndex()->currentRow(), 0);

    QListWidget *index = window->PageIndex();
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(index->viewport(), Qt::LeftButton, {},
                      index->visualItemRect(index->item(3)).center());
    EXPECT_EQ(window->CurrentPage(), Path("extra.html"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains("附录"));
}

// The history grows to index, zeta, alpha; two steps back reach its start, where Back is disabled
// again, and one step forward returns to zeta.
TEST_F(HelpWindowTest, LinksBackAndForward)
{
    const auto window = Open();
    EXPECT_FALSE(window->BackButton()->isEnabled());
    FollowFirstLink(*window);
    ASSERT_EQ(window->CurrentPage(), Path("zeta.html"));
    EXPECT_EQ(window->PageIndex()->currentItem()->text(), "文件") << "the index follows the page";
    FollowFirstLink(*window);
    ASSERT_EQ(window->CurrentPage(), Path("alpha.html"));
    EXPECT_EQ(window->Browser()->source().fragment(), "end");

    QTest::mouseClick(window->BackButton(), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), Path("zeta.html"));
    QTest::mouseClick(window->BackButton(), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), Path("index.html"));
    EXPECT_FALSE(window->BackButton()->isEnabled());
    // A click on a disabled button does nothing, so the next check would fail for a misleading
    // reason.
    ASSERT_TRUE(window->ForwardButton()->isEnabled());
    QTest::mouseClick(window->ForwardButton(), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), Path("zeta.html"));

    QTest::mouseClick(window->HomeButton(), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), Path("index.html"));
}

TEST_F(HelpWindowTest, BrowserButtonOnlyWhereABrowserIsAndItOpensThePageShown)
{
    const auto without = Open();
    // The window itself is shown, so this can be false only because the button is hidden.
    EXPECT_FALSE(without->BrowserButton()->isVisible());

    // Declared before the window whose opener refers to it, so that it outlives that window.
    QStringList opened;
    const auto with = Open([&opened](const QString &path) {
        opened << path;
        return true;
    });
    ASSERT_TRUE(with->BrowserButton()->isVisible());
    FollowFirstLink(*with);
    QTest::mouseClick(with->BrowserButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{Path("zeta.html")});
}

} // namespace
