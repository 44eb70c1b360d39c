/*
 * Drives the main window through the running application and checks its menus, tool bar,
 * shortcuts, command rules, poll timer and what a close does. A test starts the application from
 * the fixture, changes its state or its handlers, and reads the outcome back from the window's
 * actions, the recorded prompts or the settings text. The flags in State are plain data: the
 * actions follow them on StateChanged, on UpdateCommandUI or when a menu is about to open, so a
 * test calls one of these before it looks at an action. Menus are compared whole, flattened to
 * string lists by the helpers at the top.
 */
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/ChildFrame.h"
#include "params/TextIds.h"
#include "params/TextTable.h"
#include "ui/LineJobs.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace CommandId;

// A menu as the user sees it: visible entries only, "-" for a separator, a sub-menu as its
// title followed by its entries in brackets.
QStringList Entries(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        // Tested before the separator, so a hidden separator leaves no "-" behind. The recursive
        // call for a sub-menu applies the same rule to the entries inside it.
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            entries << "-";
        else if (action->menu())
            entries << action->text() + "[" + Entries(action->menu()).join("|") + "]";
        else
            entries << action->text();
    }
    return entries;
}

// Hidden titles are listed too, unlike in Entries: a menu that should be gone must be off the bar,
// not merely invisible, for the counts to hold.
QStringList Titles(const QMenuBar *bar)
{
    QStringList titles;
    for (const QAction *action : bar->actions())
        titles << action->text();
    return titles;
}

// The title has to match to the letter, mnemonic and brackets included. With no match the result
// is null, which Entries cannot take.
QMenu *Popup(const CMainFrame &frame, const QString &title)
{
    for (const QAction *action : frame.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// In the bracket form of Entries. Both menu tests use it, since the comparisons are offered with
// and without a document.
const QString kCompare = "比较(&M)[变频器与默认值(&I)...|文件与文件(&F)...|多文件与默认值(&D)...]";

class MainFrameTest : public AppFixture
{
protected:
    // The answer is queued before the command runs, because OnFileNew asks for the model while it
    // is running. A failed ASSERT leaves only this helper; the test that called it goes on.
    void OpenNewDocument()
    {
        shell.AnswerModel(ModelChoice{0, false});
        app->OnFileNew();
        ASSERT_NE(app->Document(), nullptr);
    }
};

TEST_F(MainFrameTest, MenuWithoutDocument)
{
    StartApp();
    const CMainFrame &frame = *app->MainFrame();
    EXPECT_EQ(Titles(frame.menuBar()),
              QStringList({"文件(&F)", "操作(&O)", "查看(&V)", "帮助(&H)"}));
    EXPECT_EQ(Entries(Popup(frame, "文件(&F)")),
              QStringList({"新建(&N)...\tCtrl+N", "打开(&O)...\tCtrl+O", "-", kCompare, "-",
                           "最近文档", "-", "退出(&X)"}));
    EXPECT_EQ(Entries(Popup(frame, "操作(&O)")),
              QStringList({"连接(&L)...", "-", "读(&R)...\tCtrl+R", "-", "监控(&M)...",
                           "整线(&N)...", "修改记录(&H)...", "-", "在线编辑(&E)", "共享本线(&S)"}));
    EXPECT_EQ(Entries(Popup(frame, "查看(&V)")),
              QStringList({"工具栏(&T)", "状态栏(&S)", "通讯记录(&C)"}));
    EXPECT_EQ(Entries(Popup(frame, "帮助(&H)")),
              QStringList({"帮助主题(&C)\tF1", "-", "关于 QX725 Varotune(&A)..."}));
    // With no file opened or saved yet, the first recent-file command has nothing to open and must
    // not be enabled.
    EXPECT_FALSE(frame.Action(RecentFirst)->isEnabled());
}

// A document brings the edit menu in at the second place and adds the close, save, print and write
// entries; closing it takes the bar back to four titles.
TEST_F(MainFrameTest, MenuWithDocument)
{
    StartApp();
    OpenNewDocument();
    const CMainFrame &frame = *app->MainFrame();
    EXPECT_EQ(Titles(frame.menuBar()),
              QStringList({"文件(&F)", "编辑(&E)", "操作(&O)", "查看(&V)", "帮助(&H)"}));
    EXPECT_EQ(
        Entries(Popup(frame, "文件(&F)")),
        QStringList({"新建(&N)...\tCtrl+N", "打开(&O)...\tCtrl+O", "关闭(&C)", "-", kCompare, "-",
                     "保存(&S)\tCtrl+S", "另存为(&A)...", "-", "打印标题与设置(&T)...",
                     "打印预览(&V)", "打印(&P)...\tCtrl+P", "-", "最近文档", "-", "退出(&X)"}));
    EXPECT_EQ(Entries(Popup(frame, "编辑(&E)")),
              QStringList({"站标题(&T)...", "-", "查找(&F)...\tCtrl+F", "定位(&G)...\tCtrl+G", "-",
                           "自定参数(&D)..."}));
    EXPECT_EQ(Entries(Popup(frame, "操作(&O)")),
              QStringList({"连接(&L)...", "-", "读(&R)...\tCtrl+R", "写(&W)...\tCtrl+W", "-",
                           "监控(&M)...", "整线(&N)...", "修改记录(&H)...", "-", "在线编辑(&E)",
                           "共享本线(&S)"}));

    app->OnFileClose();
    EXPECT_EQ(Titles(frame.menuBar()).size(), 4);
}

TEST_F(MainFrameTest, RecentFilesReplaceThePlaceholder)
{
    StartApp();
    OpenNewDocument();
    // The ampersand in the name is deliberate: Qt reads a single one in a menu text as a mnemonic,
    // so this path has to appear in the menu with "&&". The new document has no file name yet,
    // which is why a plain save needs an answer queued here.
    shell.AnswerFile(Path("a&b.qx7"));
    app->OnFileSave();
    shell.AnswerFile(Path("second.qx7"));
    app->OnFileSaveAs();

    const QStringList entries = Entries(Popup(*app->MainFrame(), "文件(&F)"));
    // The newest file comes first, so `first` is the one saved last. canonicalFilePath gives an
    // empty string for a file that does not exist, so the comparison also needs both files to be
    // on the disk.
    const QString first = QFileInfo(Path("second.qx7")).canonicalFilePath();
    const QString second = QFileInfo(Path("a&b.qx7")).canonicalFilePath();
    // Counting from 0 in the list of MenuWithDocument, where the whole comparison sub-menu is one
    // entry, the placeholder stands at 13; the two recent files must take its place at 13 and 14.
    ASSERT_EQ(entries.mid(13, 2),
              QStringList({"&1 " + first, "&2 " + QString(second).replace("&", "&&")}));
    EXPECT_FALSE(entries.contains("最近文档"));
    EXPECT_TRUE(app->MainFrame()->Action(RecentFirst + 1)->isEnabled());
}

TEST_F(MainFrameTest, ToolBarInOrderWithPicturesAndTips)
{
    StartApp();
    const QToolBar *bar = app->MainFrame()->ToolBar();
    QStringList ids;
    for (const QAction *action : bar->actions()) {
        // An action's object name is its command id written as a number, which is what the `name`
        // helper below builds for the expected order.
        ids << (action->isSeparator() ? "-" : action->objectName());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << action->objectName().data();
            // Tips are shown as they are, without mnemonic handling, so an ampersand carried over
            // from the menu text would be seen by the user.
            EXPECT_FALSE(action->toolTip().contains('&'));
        }
    }
    auto name = [](int id) {
        return QString::number(id);
    };
    EXPECT_EQ(ids, QStringList({name(FileNew), name(FileOpen), name(FileSave), "-", name(FilePrint),
                                name(FilePrintPreview), "-", name(Connect), name(Monitor),
                                name(Read), name(Write), "-", name(HelpTopics)}));
    EXPECT_EQ(bar->windowTitle(), "工具栏");
    EXPECT_EQ(bar->iconSize(), QSize(16, 16));
    EXPECT_EQ(app->MainFrame()->Action(FileNew)->toolTip(), "新建 (Ctrl+N)");
    // Held back, a drive command says under its tip what to do first.
    EXPECT_EQ(app->MainFrame()->Action(Read)->toolTip(),
              "读 (Ctrl+R)\n尚未连接变频器: 请先连接 (操作 > 连接)");
    EXPECT_EQ(app->MainFrame()->Action(Read)->statusTip(),
              "尚未连接变频器: 请先连接 (操作 > 连接)");
    // Once connected, the reason must go from both the tip and the status tip, leaving only the
    // name and the key.
    app->State().Connected = true;
    app->MainFrame()->UpdateCommandUI();
    EXPECT_EQ(app->MainFrame()->Action(Read)->toolTip(), "读 (Ctrl+R)");
    EXPECT_EQ(app->MainFrame()->Action(Read)->statusTip(), "");
}

// The lists are compared in order, so where a command has two sequences the first one counts as
// well: Qt treats it as the primary shortcut, the one a menu shows.
TEST_F(MainFrameTest, AcceleratorTable)
{
    StartApp();
    const std::vector<std::pair<int, QStringList>> table = {
        {FileNew, {"Ctrl+N"}},
        {FileOpen, {"Ctrl+O"}},
        {FileSave, {"Ctrl+S"}},
        {FilePrint, {"Ctrl+P"}},
        {Find, {"Ctrl+F"}},
        {GoTo, {"Ctrl+G"}},
        {Read, {"Ctrl+R"}},
        {Write, {"Ctrl+W"}},
        {HelpTopics, {"F1"}},
        {NextPane, {"F6"}},
        {PrevPane, {"Shift+F6"}},
        {EditCopy, {"Ctrl+C", "Ctrl+Ins"}},
        {EditCut, {"Ctrl+X", "Shift+Del"}},
        {EditPaste, {"Ctrl+V", "Shift+Ins"}},
        {EditUndo, {"Ctrl+Z", "Alt+Backspace"}},
    };
    for (const auto &[id, keys] : table) {
        QStringList shortcuts;
        // PortableText keeps the key names the same whatever the language of the machine, so they
        // can be matched against the table.
        for (const QKeySequence &key : app->MainFrame()->Action(id)->shortcuts())
            shortcuts << key.toString(QKeySequence::PortableText);
        EXPECT_EQ(shortcuts, keys) << id;
    }
}

TEST_F(MainFrameTest, NoTwoEnabledActionsShareAKey)
{
    StartApp();
    OpenNewDocument();
    // Disabled actions are skipped below, so the state must enable as many commands as it can.
    // Without a connection Read and Write would drop out and a clash on their keys would go
    // unseen.
    app->State().Connected = true;
    app->StateChanged();
    // Every action of the main window and of the document window inside it, the window
    // menu's included: a key with two enabled owners runs neither.
    QMap<QString, QString> owners;
    for (const QAction *action : app->MainFrame()->findChildren<QAction *>()) {
        if (!action->isEnabled())
            continue;
        for (const QKeySequence &key : action->shortcuts()) {
            const QString name = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(owners.contains(name))
                << name.toStdString() << ": " << owners.value(name).toStdString() << " and "
                << action->text().toStdString();
            owners.insert(name, action->text());
        }
    }
    // Shows that the search really reached both windows: Ctrl+W belongs to the write command and
    // Ctrl+F4 to the document window. An empty list of owners would pass the loop above without a
    // word.
    EXPECT_TRUE(owners.contains("Ctrl+W"));
    EXPECT_TRUE(owners.contains("Ctrl+F4"));
}

TEST_F(MainFrameTest, CtrlWWritesAndCtrlF4ClosesTheDocumentWindow)
{
    StartApp();
    OpenNewDocument();
    CMainFrame &frame = *app->MainFrame();
    int writes = 0;
    // A counter stands in for the real command, so nothing goes to a drive. The state is refreshed
    // after the handler is set and the connection claimed, as both decide whether the command is
    // enabled.
    frame.SetHandler(Write, [&] { ++writes; });
    app->State().Connected = true;
    app->StateChanged();
    // Qt matches shortcuts only in the active window and starts from the widget with the focus, so
    // both are set before a key is sent.
    frame.activateWindow();
    QWidget *view = app->DocumentWindow()->widget();
    view->setFocus();

    QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(writes, 1);
    // Ctrl+W is also a usual close key in Qt, so a write alone is not enough: the document window
    // must have survived it.
    ASSERT_NE(app->DocumentWindow(), nullptr);

    QTest::keyClick(app->DocumentWindow()->widget(), Qt::Key_F4, Qt::ControlModifier);
    // Lets a close that finishes from the event loop have its turn before the pointers are looked
    // at.
    QCoreApplication::processEvents();
    EXPECT_EQ(app->DocumentWindow(), nullptr);
    EXPECT_EQ(app->Document(), nullptr);
    EXPECT_EQ(writes, 1);
}

TEST_F(MainFrameTest, RulesAreAppliedWhenTheStateChangesAndWhenAMenuOpens)
{
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    // As the read command will give itself once it exists.
    frame.SetHandler(Read, [] {});
    QAction *read = frame.Action(Read);
    EXPECT_FALSE(read->isEnabled());

    app->State().Connected = true;
    app->StateChanged();
    EXPECT_TRUE(read->isEnabled());

    app->State().OperationActive = true;
    // No StateChanged here: the signal of the opening menu has to be enough to apply the rules
    // again, so that the user does not see a stale entry.
    emit Popup(frame, "操作(&O)")->aboutToShow();
    EXPECT_FALSE(read->isEnabled());

    frame.SetHandler(Connect, nullptr);
    app->StateChanged();
    EXPECT_FALSE(frame.Action(Connect)->isEnabled()) << "a command without a handler ran";
}

TEST_F(MainFrameTest, DisabledCommandDoesNotRunFromItsKey)
{
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    int reads = 0;
    frame.SetHandler(Read, [&] { ++reads; });
    app->State().Connected = true;
    app->StateChanged();
    // A sequence set the flag without a refresh: the command must test its rule again.
    app->State().OperationActive = true;
    // The action itself is still enabled, since nothing refreshed it, so Qt lets the trigger
    // through. The count stays 0 only if the command checks its rule before it calls the handler.
    frame.Action(Read)->trigger();
    EXPECT_EQ(reads, 0);
    app->State().OperationActive = false;
    app->StateChanged();
    // The refused trigger is not made up for later: after the flag is cleared, one trigger gives
    // exactly one read.
    frame.Action(Read)->trigger();
    EXPECT_EQ(reads, 1);
}

TEST_F(MainFrameTest, CaptionIsTheProgramTitleEvenWithAMaximisedDocument)
{
    StartApp();
    OpenNewDocument();
    // By default Qt adds the title of a maximised sub-window to the main window's caption, so the
    // test means something only in this state.
    ASSERT_TRUE(app->DocumentWindow()->isMaximized());
    QCoreApplication::processEvents();
    EXPECT_EQ(app->MainFrame()->windowTitle().toStdString(), Text(TextId::MainWindowTitle));
    EXPECT_EQ(app->DocumentWindow()->windowTitle(), "无标题");
}

TEST_F(MainFrameTest, PollTimerTicksEvery400Milliseconds)
{
    StartApp();
    // The timer runs from the start of the program, so only the time between two ticks says
    // how often it fires; a coarse Qt timer may fire a few per cent early.
    std::vector<qint64> tickTimes;
    QElapsedTimer clock;
    clock.start();
    app->MainFrame()->PollHook = [&] {
        tickTimes.push_back(clock.elapsed());
    };
    // The 10 second limit makes a timer that never fires fail at the ASSERT below instead of
    // looping for ever.
    while (tickTimes.size() < 3 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(tickTimes.size(), 3u);
    // A coarse timer may be 5 per cent early, which makes 380 ms out of 400; 350 leaves some room
    // below that. There is no upper limit, because a loaded machine can stretch the gap.
    EXPECT_GE(tickTimes[2] - tickTimes[1], 350);
}

// A transfer that runs or waits on the line (a scan, the monitor's probe, the line window's
// work) keeps the main window open and holds connect and write back, saying why; its end gives
// them back.
TEST_F(MainFrameTest, ATransferOnTheLineHoldsTheCloseAndTheCommandsBack)
{
    StartApp();
    OpenNewDocument();
    app->State().Connected = true;
    CLineJobs &jobs = app->Drive().Jobs();
    // Written by the test and read by the jobs on the line's thread, hence atomic. The jobs hold a
    // reference to it, so they must have ended before this test returns.
    std::atomic<bool> release = false;
    const auto hold = [&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    jobs.Submit(hold);
    jobs.Submit(hold, {}, CLineJobs::Kind::Transfer); // waits behind the first
    EXPECT_TRUE(jobs.TransferBusy()) << "a transfer that waits counts already";
    CMainFrame &frame = *app->MainFrame();
    // EXPECT and not ASSERT from here to the release: leaving early would skip it, and the jobs
    // would go on spinning on a flag that is gone.
    for (int id : {Connect, Write}) {
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
        EXPECT_EQ(frame.Action(id)->statusTip(), "通讯进行中: 请等待当前操作结束, 或将其取消");
    }
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    // The close must be refused before it does anything else: no settings written and no question
    // asked.
    EXPECT_TRUE(SettingsContent().isEmpty());
    EXPECT_TRUE(prompts.Entries().empty());

    // Must come before WaitIdle, which would otherwise wait for jobs that cannot end.
    release = true;
    jobs.WaitIdle();
    EXPECT_FALSE(jobs.TransferBusy());
    EXPECT_TRUE(frame.Action(Connect)->isEnabled());
    EXPECT_TRUE(frame.Action(Write)->isEnabled());
    // The connection was only claimed by the flag, so it is taken back before the fixture tears
    // the application down.
    app->State().Connected = false;
}

TEST_F(MainFrameTest, CloseCancelledInTheSavePromptWritesNothing)
{
    StartApp();
    OpenNewDocument();
    // Gives the close something to ask about. The question has to come before the settings are
    // written, or a cancel would leave a settings file behind.
    app->Document()->SetModifiedFlag();
    prompts.Answer(PromptButton::Cancel);
    EXPECT_FALSE(app->MainFrame()->close());
    EXPECT_NE(app->Document(), nullptr);
    EXPECT_TRUE(SettingsContent().isEmpty());
}

TEST_F(MainFrameTest, CloseWritesTheSettingsWithTheirDefaults)
{
    StartApp();
    EXPECT_TRUE(app->MainFrame()->close());
    // Compared as one string, so the order of the sections and keys and the CR LF line ends are
    // checked along with the values.
    EXPECT_EQ(SettingsContent(),
              "[QX725]\r\nVersion=v1.2.060623\r\n[System]\r\nComPort=1\r\nBaudRate=38400\r\n"
              "DataLengthBits=8\r\nParityBit=0\r\nStopBits=0\r\nPrint Title=1\r\n"
              "Print FxxFlag=1\r\nPrint CxxFlag=1\r\nOnLineEdit=0\r\nFreq50HzFlag=0\r\n"
              "[Definite Parameter]\r\n0\r\n");
    // An accepted close stops the polling as well, so no tick reaches a window that is going away.
    EXPECT_FALSE(app->MainFrame()->PollTimerRunning());
}

TEST_F(MainFrameTest, SettingsThatCannotBeWrittenKeepTheWindowOpen)
{
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Set before StartApp, so that the application finds the folder whenever it first looks for
    // it.
    blocker.close();
    // A folder inside a plain file can never be made, whoever runs the test.
    qputenv("QX725_CONFIG_DIR", QFile::encodeName(Path("blocker/config")));
    StartApp();
    OpenNewDocument();

    EXPECT_FALSE(app->MainFrame()->close());
    EXPECT_TRUE(app->MainFrame()->isVisible());
    // The document must outlive the failed write: the window stays open, and the user would
    // otherwise lose what was in it. The one message has to name the folder, so that the cause can
    // be found.
    EXPECT_NE(app->Document(), nullptr);
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_NE(prompts.MessageTexts()[0].find("blocker/config"), std::string::npos);
}

// Records the keys that reach it, as the cell editor of the grid will take them.
class KeyRecorder : public QWidget
{
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QList<QKeyCombination> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // A modifier pressed on its own arrives as a key event too, ahead of the key it goes with.
        // Left in, Ctrl+C would be recorded as two entries.
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            keys << event->keyCombination();
    }
};

TEST_F(MainFrameTest, EditingKeysReachTheFocusedWidgetWhileTheirCommandsHaveNoHandler)
{
    StartApp();
    CMainFrame &frame = *app->MainFrame();
    auto *editor = new KeyRecorder;
    // The MDI area takes ownership of the sub-window and with it the editor, so the test does not
    // delete it.
    frame.MdiArea()->addSubWindow(editor)->show();
    frame.activateWindow();
    editor->setFocus();
    int news = 0;
    frame.SetHandler(FileNew, [&] { ++news; });

    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(news, 1) << "the window's keys do not work here, so the rest proves nothing";
    // Ctrl+C and Shift+Ins are shortcuts of the main window's copy and paste. With no handler
    // these commands must stay disabled, or they would swallow the keys before the editor got
    // them.
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor->keys, QList<QKeyCombination>({Qt::ControlModifier | Qt::Key_C,
                                                    Qt::ShiftModifier | Qt::Key_Insert}));
}

TEST_F(MainFrameTest, ExitClosesTheMainWindow)
{
    StartApp();
    app->MainFrame()->Action(AppExit)->trigger();
    EXPECT_FALSE(app->MainFrame()->isVisible());
    // The settings are there, so the exit command went through the same close as the window's own
    // button and did not just hide the window.
    EXPECT_FALSE(SettingsContent().isEmpty());
}

} // namespace
