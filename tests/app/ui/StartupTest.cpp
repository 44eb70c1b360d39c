/*
 * Checks the order in which the program starts and the state it ends up in. A document named on
 * the command line is opened first, then comes the splash, and the settings are read after it. The
 * fixture's shell runs a hook at the splash, where WatchSplash copies the state of that moment;
 * comparing the copy with the state after the start shows which side of the splash a step fell on.
 * The hook must be set before the program is started.
 */
#include "app/ui/AppFixture.h"

#include "app/ui/ChildFrame.h"
#include "params/TextIds.h"
#include "params/TextTable.h"

#include <sys/stat.h>

namespace {

// What start-up had done by the time the splash was up.
struct SplashMoment
{
    bool documentOpen = false;
    bool frameShown = false;
    int baudRate = 0;
};

class StartupTest : public AppFixture
{
protected:
    SplashMoment atSplash;

    void WatchSplash()
    {
        // The hook looks at app when the splash comes, not when it is set, so WatchSplash can be
        // called before the program has been made.
        shell.duringSplash = [this] {
            atSplash.documentOpen = app->Document() != nullptr;
            atSplash.frameShown = app->MainFrame() && app->MainFrame()->isVisible();
            atSplash.baudRate = app->State().Settings.BaudRate;
        };
    }
};

TEST_F(StartupTest, WithoutArgumentShowsNoDocumentAndReadsSettingsAfterTheSplash)
{
    WriteSettings(9600, true);
    WatchSplash();
    CKestrinApp &started = StartApp();

    EXPECT_EQ(shell.splashCount, 1);
    EXPECT_TRUE(atSplash.frameShown);
    EXPECT_FALSE(atSplash.documentOpen);
    // The file says 9600 and the default is 38400, so 38400 at the splash means the file had not
    // been read by then.
    EXPECT_EQ(atSplash.baudRate, 38400) << "settings were read before the splash";
    EXPECT_EQ(started.State().Settings.BaudRate, 9600);
    EXPECT_TRUE(started.State().Settings.Freq50HzFlag);
    EXPECT_EQ(started.Document(), nullptr);
    EXPECT_TRUE(started.MainFrame()->isMaximized());
    EXPECT_TRUE(prompts.Entries().empty());
}

// A FIFO would hang the start and a link to /dev/zero would fill the memory: what is no regular
// file is no settings file, said once.
TEST_F(StartupTest, ASettingsPathThatIsNoRegularFileGivesTheDefaultsAndOneWarning)
{
    QDir().mkpath(Path("config"));
    // The FIFO takes the place of the settings file itself, which is why its folder has to be made
    // first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600), 0);
    CKestrinApp &started = StartApp();
    EXPECT_EQ(started.State().Settings.BaudRate, 38400);
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    // A result of 0 from rfind with start 0 means that the text begins with this sentence; the
    // path and the kind of file may follow it.
    EXPECT_EQ(texts[0].rfind("设置文件不能读取, 使用默认设置!", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(SettingsFile().toStdString()), std::string::npos);
    EXPECT_NE(texts[0].find("a FIFO"), std::string::npos);
}

TEST_F(StartupTest, WithAParameterFileOpensItBeforeTheSplashAndTheSettings)
{
    // The document is written with 50 Hz on and the settings with it off, so the flag at the end
    // tells which of the two was applied last.
    const QString file = WriteDocumentFile("station 3.qx7", 5, true);
    WriteSettings(9600, false);
    WatchSplash();
    // The file's name has a blank: the words of the command line together are one name.
    CKestrinApp &started = StartApp(QStringList{Path("station"), "3.qx7"});

    EXPECT_TRUE(atSplash.documentOpen);
    EXPECT_EQ(atSplash.baudRate, 38400);
    ASSERT_NE(started.Document(), nullptr);
    EXPECT_EQ(started.Document()->Model, 5);
    EXPECT_EQ(started.Document()->Values[7], 4321);
    EXPECT_EQ(started.Document()->GetTitle(), "station 3.qx7");
    ASSERT_NE(started.DocumentWindow(), nullptr);
    EXPECT_TRUE(started.DocumentWindow()->isMaximized());
    // The settings read afterwards win over the file's frequency.
    EXPECT_FALSE(started.State().Settings.Freq50HzFlag);
    EXPECT_EQ(started.State().CurrentModel, 5);
    EXPECT_EQ(started.RecentFiles().Paths(), QStringList{QFileInfo(file).canonicalFilePath()});
}

TEST_F(StartupTest, RelativeNameIsTakenFromTheWorkingFolder)
{
    WriteDocumentFile("here.qx7", 2, false);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    CKestrinApp &started = StartApp(QStringList{"here.qx7"});
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // keep the process in the temporary folder.
    QDir::setCurrent(before);

    ASSERT_NE(started.Document(), nullptr);
    EXPECT_EQ(started.Document()->Model, 2);
}

TEST_F(StartupTest, FileThatCannotBeOpenedEndsStartUpWithItsMessage)
{
    WatchSplash();
    // Made without being started, since here the result of Start itself is tested and has to be
    // false.
    CKestrinApp &made = MakeApp();

    EXPECT_FALSE(made.Start(QStringList{Path("missing.qx7")}));
    // The file is opened before the splash, so a failure there ends the start with no splash
    // shown.
    EXPECT_EQ(shell.splashCount, 0);
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(prompts.MessageTexts()[0], Text(TextId::CannotOpenFile));
    EXPECT_EQ(made.Document(), nullptr);
}

TEST_F(StartupTest, MainWindowIsTheFrameOfResource128WithTheStatusPanes)
{
    CKestrinApp &started = StartApp();
    CMainFrame &frame = *started.MainFrame();

    EXPECT_EQ(frame.windowTitle().toStdString(), Text(TextId::MainWindowTitle));
    EXPECT_TRUE(frame.PollTimerRunning());
    EXPECT_EQ(frame.PaneText(0).toStdString(), Text(TextId::Ready));
}

} // namespace
