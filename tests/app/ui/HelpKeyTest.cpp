// F1 in every window of the program opens the help at that window's own page, and every page
// the help links, and every page a window names, is there.
#include "app/ui/AppFixture.h"

#include "app/ui/AboutDialog.h"
#include "app/ui/ChildFrame.h"
#include "app/ui/CommLogWindow.h"
#include "app/ui/DriveCommands.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/ModelTypeDialog.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/SplashWindow.h"
#include "comm/job/LinkChoice.h"
#include "comm/job/ReadSequence.h"
#include "comm/job/WriteSequence.h"
#include "comm/ui/LinkDialog.h"
#include "comm/ui/ReadParaDialog.h"
#include "comm/ui/WriteParaDialog.h"
#include "compare/CompareChoices.h"
#include "compare/ui/FileWithDefDialog.h"
#include "compare/ui/FileWithFileDialog.h"
#include "compare/ui/SelStationDialog.h"
#include "journal/ui/HistoryWindow.h"
#include "line/ui/LineWindow.h"
#include "monitor/MonitorChoice.h"
#include "monitor/MonitorPanel.h"
#include "monitor/MonitorTable.h"
#include "monitor/ui/MonMultiDialog.h"
#include "monitor/ui/MonSingleDialog.h"
#include "monitor/ui/MonitorDialog.h"
#include "ui/QueuedRecorder.h"
#include "view/PrintChoice.h"
#include "view/ui/AddRemoveDialog.h"
#include "view/ui/DefParaDialog.h"
#include "view/ui/FindGotoDialog.h"
#include "view/ui/KestrinView.h"
#include "view/ui/PrintCommands.h"
#include "view/ui/PrintPreviewWindow.h"
#include "view/ui/PrintSetDialog.h"
#include "view/ui/PrintTitleDialog.h"
#include "view/ui/StationTitleDialog.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {

// Climbs two levels from the test data directory that the build gives in QX_TEST_DATA_DIR, so with
// "/p/tests/data" the result is "/p/resources/help". The macro has to be a plain string literal,
// because it is joined to the rest of the path at compile time.
QString HelpFolder()
{
    return QDir::cleanPath(QStringLiteral(QX_TEST_DATA_DIR "/../../resources/help"));
}

// A page that can't be opened gives an empty text, the same as a page with nothing in it.
// TopicExists builds on that and counts both as not there.
QString PageText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether a topic ("line.html#restore") names a page of the help and, if it has one, an anchor
// on that page.
bool TopicExists(const QString &topic)
{
    // "line.html#restore" gives the page "line.html" and the anchor "restore"; a topic without "#"
    // gives an empty anchor, and then the page alone is enough.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString anchor = topic.section(QLatin1Char('#'), 1);
    const QString text = PageText(QDir(HelpFolder()).filePath(page));
    if (text.isEmpty())
        return false;
    // The anchor counts only when written as id="restore", with double quotes and the same case;
    // an old-style name="restore" is not found.
    return anchor.isEmpty() || text.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

// Checks both directions: each link found has to lead somewhere, and each page in the folder has
// to be the target of some link. The second check needs the list that the first loop gathers, so
// it can run only after all pages are read.
TEST(HelpPages, EveryLinkOfEveryPageLeadsToAPageAndAnchorThatAreThere)
{
    // Only href values in double quotes are seen; capture 1 is the address without the quotes.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    const QStringList pages = QDir(HelpFolder()).entryList({QStringLiteral("*.html")});
    // With a wrong or empty folder both loops would run over nothing and the test would pass, so
    // it stops here instead.
    ASSERT_GE(pages.size(), 10) << HelpFolder().toStdString();
    // The start page is entered by hand, since it needs no link to be reached.
    QStringList linked{QStringLiteral("index.html")};
    for (const QString &page : pages) {
        auto matches = link.globalMatch(PageText(QDir(HelpFolder()).filePath(page)));
        while (matches.hasNext()) {
            QString target = matches.next().captured(1);
            // The style sheet is linked with href too, but it is not a page with topics.
            if (target.endsWith(QLatin1String(".css")))
                continue;
            // A link within the page names no file: "#find" on edit.html becomes "edit.html#find"
            // before it is looked up.
            if (target.startsWith(QLatin1Char('#')))
                target.prepend(page);
            EXPECT_TRUE(TopicExists(target))
                << page.toStdString() << " links " << target.toStdString();
            // The anchor is cut off, so a link to "view.html#about" counts as a link to view.html.
            linked << target.section(QLatin1Char('#'), 0, 0);
        }
    }
    for (const QString &page : pages)
        EXPECT_TRUE(linked.contains(page)) << page.toStdString() << " is linked by no page";
}

// One window of the program, made as its command makes it, and the topic its F1 opens.
struct WindowCase
{
    const char *name;
    // Either makes a new window with the frame as its parent or hands out one that the application
    // already has. The test loop tells the two apart when it decides what to delete.
    std::function<QWidget *(CKestrinApp &app, QWidget *frame)> make;
    // Compared as a whole with the help's current topic, so the anchor has to be given here
    // wherever F1 goes to a heading.
    QString topic;
};

class HelpKeyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        helpDirectory = HelpFolder();
        StartApp();
        shell.AnswerModel(ModelChoice{0, true});
        app->OnFileNew();
        // The custom parameters case dereferences the document. A fatal failure in SetUp keeps the
        // test body from running without one.
        ASSERT_NE(app->Document(), nullptr);
    }

    void TearDown() override
    {
        m_monitorTable.reset();
        AppFixture::TearDown();
    }

    // Each call replaces m_monitorTable and destroys the table of the call before, so no window
    // made with an earlier context may still be in use. The test keeps to this by deleting the
    // single monitor window before it makes the multi monitor one.
    MonitorPanelContext MonitorContext(CKestrinApp &made)
    {
        m_monitorTable = std::make_unique<MonitorTable>();
        return {*m_monitorTable, made.State(), prompts, [](MonitorRequestKind, int) {},
                [](int) -> std::optional<std::string> {
                    return std::nullopt;
                }};
    }

    // Presses F1 where the keyboard is in the window and gives the topic the help shows.
    QString PressF1(QWidget *window)
    {
        window->show();
        window->activateWindow();
        // The main window itself, where no document has the keyboard; else where the focus is.
        QWidget *focus = window == app->MainFrame() || window->focusWidget() == nullptr
                             ? window
                             : window->focusWidget();
        // The event is sent straight to this widget, whether or not the system gave it the focus.
        // If the widget leaves the key unhandled, Qt offers it to its parents, up to the window.
        QTest::keyClick(focus, Qt::Key_F1);
        CHelpWindow *help = app->HelpWindow();
        // A modal window blocks the application's shared help window, so its help is looked for
        // among its own direct children.
        if (window->isModal())
            help = window->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
        // A hidden help window counts as none. Otherwise the topic left from an earlier case could
        // pass for the answer to this key press.
        return help != nullptr && help->isVisible() ? help->CurrentTopic() : QString();
    }

    // Kept in the fixture because the context is made inside a case's lambda, while the window
    // goes on after that lambda has returned.
    std::unique_ptr<MonitorTable> m_monitorTable;
};

TEST_F(HelpKeyTest, F1InEachWindowOpensItsOwnPage)
{
    // Cases that need the fixture's prompts, shell or monitor table capture this; the others
    // manage with the two arguments.
    const WindowCase cases[] = {
        {"main window", [](CKestrinApp &a, QWidget *) { return a.MainFrame(); }, "index.html"},
        {"document window", [](CKestrinApp &a, QWidget *) { return a.DocumentWindow()->View(); },
         "document.html"},
        {"about", [](CKestrinApp &, QWidget *f) { return new CAboutDialog(f); }, "view.html#about"},
        {"model", [](CKestrinApp &, QWidget *f) { return new CModelTypeDialog(0, true, f); },
         "file.html#new"},
        {"progress", [](CKestrinApp &, QWidget *f) { return new CProgressWindow(f, true); },
         "readwrite.html#progress"},
        {"splash", [](CKestrinApp &, QWidget *) { return new CSplashWindow; }, "index.html"},
        {"communication log",
         [this](CKestrinApp &a, QWidget *f) {
             return new CCommLogWindow(a.Drive().Recorder(), prompts, shell, f);
         },
         "commlog.html"},
        {"link",
         [](CKestrinApp &a, QWidget *f) {
             return new CLinkDialog(LinkChoice::From(a.State()), false, f);
         },
         "connect.html"},
        {"read",
         [](CKestrinApp &, QWidget *f) { return new CReadParaDialog(ReadChoice{}, false, f); },
         "readwrite.html#read"},
        {"write", [](CKestrinApp &, QWidget *f) { return new CWriteParaDialog(WriteChoice{}, f); },
         "readwrite.html#write"},
        {"file with file",
         [this](CKestrinApp &, QWidget *f) { return new CFileWithFileDialog(shell, prompts, f); },
         "compare.html#files"},
        {"files with defaults",
         [this](CKestrinApp &, QWidget *f) {
             return new CFileWithDefDialog(DefaultsChoice{}, shell, prompts, f);
         },
         "compare.html#defaults"},
        {"drive with defaults",
         [](CKestrinApp &, QWidget *f) { return new CSelStationDialog(DriveCompareChoice{}, f); },
         "compare.html#drive"},
        {"line",
         [this](CKestrinApp &a, QWidget *f) {
             return new CLineWindow(a.Drive().Jobs(), a.Drive().Protocol(), a.State(), prompts,
                                    shell, {}, f);
         },
         "line.html"},
        {"history", [](CKestrinApp &, QWidget *f) { return new CHistoryWindow({}, f); },
         "history.html"},
        {"monitor choice",
         [](CKestrinApp &, QWidget *f) { return new CMonitorDialog(MonitorChoice{}, f); },
         "monitor.html#choose"},
        {"single monitor",
         [this](CKestrinApp &a, QWidget *f) {
             return new CMonSingleDialog(1, MonitorContext(a), shell, f);
         },
         "monitor.html#single"},
        {"multi monitor",
         [this](CKestrinApp &a, QWidget *f) {
             return new CMonMultiDialog(0, MonitorContext(a), f);
         },
         "monitor.html#multi"},
        {"custom list", [](CKestrinApp &, QWidget *f) { return new CAddRemoveDialog({}, f); },
         "edit.html#custom"},
        {"custom parameters",
         [this](CKestrinApp &a, QWidget *f) {
             return new CDefParaDialog(*a.Document(), a.State(), prompts, shell, f);
         },
         "edit.html#custom"},
        {"find", [](CKestrinApp &, QWidget *f) { return new CFindGotoDialog(f); },
         "edit.html#find"},
        {"station titles",
         [](CKestrinApp &, QWidget *f) { return new CStationTitleDialog(StationTitleTexts{}, f); },
         "edit.html#titles"},
        {"print settings",
         [this](CKestrinApp &, QWidget *f) {
             return new CPrintSetDialog(PrintChoice{}, prompts, f);
         },
         "print.html#settings"},
        {"print title",
         [this](CKestrinApp &, QWidget *f) {
             return new CPrintTitleDialog(PrintTitleTexts{}, PrintChoice{}, prompts, f);
         },
         "print.html#title"},
        {"print preview",
         [](CKestrinApp &a, QWidget *) -> QWidget * {
             // The command itself makes the preview, so the window is fetched afterwards and stays
             // with the application; the loop must not delete it.
             a.Print()->OnFilePrintPreview();
             return a.Print()->PreviewWindow();
         },
         "print.html#preview"},
    };
    for (const WindowCase &c : cases) {
        SCOPED_TRACE(c.name);
        // F1 could give the expected topic even if the folder had no such page or anchor, so that
        // is checked apart from the key press.
        EXPECT_TRUE(TopicExists(c.topic)) << c.topic.toStdString();
        QWidget *window = c.make(*app, app->MainFrame());
        // A null window can't be used below, so this ends the whole test, with the remaining cases
        // not run.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(PressF1(window), c.topic);
        // The page is shown at the window's own heading, not at the top of its page.
        if (c.topic.contains(QLatin1Char('#'))) {
            // The topic alone doesn't show where the browser went: for "view.html#about" its
            // address has to end in the fragment "about".
            EXPECT_EQ(app->HelpWindow()->Browser()->source().fragment(), c.topic.section('#', 1));
        }
        // Closed so that the next case sees a visible help window only if its own F1 opened one.
        app->HelpWindow()->close();
        // Spared are the main window, the document view that lies inside it, and the preview. The
        // rest were made with new for one case; the splash window has no parent at all that would
        // delete it later.
        if (window != app->MainFrame() && window->window() != app->MainFrame()
            && window != app->Print()->PreviewWindow()) {
            delete window;
        }
    }
}

TEST_F(HelpKeyTest, F1InTheHelpWindowShowsHowToUseTheHelp)
{
    QTest::keyClick(app->MainFrame(), Qt::Key_F1);
    CHelpWindow *help = app->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentTopic(), "index.html");
    // The key now goes to the browser inside the help window, so the help has to answer F1 itself
    // and move from the index to its own topic.
    QTest::keyClick(help->Browser(), Qt::Key_F1);
    EXPECT_EQ(help->CurrentTopic(), "view.html#help");
    EXPECT_EQ(app->HelpWindow(), help) << "the one help window, not a second";
}

TEST_F(HelpKeyTest, AModalDialogGetsAHelpWindowOfItsOwnThatItDoesNotBlock)
{
    // Lives on the stack although it has a parent: it is destroyed at the end of the test, before
    // TearDown, and takes its help window with it.
    CFindGotoDialog dialog(app->MainFrame());
    // Has to come before show(), as Qt does not apply a change of modality to a window already
    // visible.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    auto *help = dialog.findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentTopic(), "edit.html#find");
    // Null is right here because this test never presses F1 in the main window, which would have
    // made the shared one.
    EXPECT_EQ(app->HelpWindow(), nullptr) << "the main window's help stays as it was";
    // A window of the modal dialog's own is one that its modality leaves free for input.
    EXPECT_EQ(help->parentWidget(), &dialog);
    // A child widget without a window of its own would be drawn inside the dialog, so having the
    // dialog as parent is not enough.
    EXPECT_TRUE(help->isWindow());
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(dialog.findChildren<CHelpWindow *>().size(), 1) << "F1 again: the same window";
}

} // namespace
