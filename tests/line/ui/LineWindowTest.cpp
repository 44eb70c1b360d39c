/*
 * Works CLineWindow through its public commands and its widgets' signals, against simulated drives
 * and with scripted prompts. SetUp starts the line, links to it and then builds the window, whose
 * hooks record what it asks to have compared. A command such as Backup or Restore returns when its
 * job has ended but lets events run meanwhile, so tests read the table, the result and the drives
 * right after the call, and use timers to act during it. A second fixture runs the line over TCP
 * so that its server can be stopped midway.
 */
#include "line/ui/LineWindow.h"
#include "support/TempFolder.h"

#include "comm/SimLineFixture.h"
#include "journal/ChangeNotes.h"
#include "journal/JournalPlace.h"
#include "line/LineFolder.h"
#include "line/StopAfterRequests.h"
#include "support/JournalWrites.h"
#include "support/ScriptedShell.h"
#include "ui/LineJobs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

// The line window on the pty: search, backup, verify with its colours and the compare on a
// double click, restore after one question, cancel.

namespace {

namespace fs = std::filesystem;

constexpr int kF07 = 7;

class LineWindowTest : public SimLineFixture
{
protected:
    void SetUp() override
    {
        m_parent = m_temp.Path();
        m_folder = m_parent + "/line";
        // Station 2 has model 0, station 6 model 3 and station 9 model 7; they fill rows 0, 1 and
        // 2 of the table in that order.
        StartLine({Drive(2, 0), Drive(6, 3), Drive(9, 7)});
        Link(2);
        // The line's own word on whether a transfer holds the other commands back, each time
        // it changes (the link's jobs before end as plain ones).
        QObject::connect(&m_jobs, &CLineJobs::BusyChanged, [this] {
            const bool busy = m_jobs.TransferBusy();
            // Records changes only, taking an empty list as not busy. Signals that find busy,
            // busy, idle leave {true, false}, and one that finds the line idle at the start leaves
            // nothing.
            if (busy != (busySeen.empty() ? false : busySeen.back()))
                busySeen.push_back(busy);
        });
        LineWindowHooks hooks;
        // Records the request instead of opening a compare, so a test can tell which station and
        // folder were asked for.
        hooks.OpenCompare = [this](const StationOutcome &station, const std::string &folder) {
            compared.push_back(station.station);
            comparedFolder = folder;
        };
        // Only station 6 has a title here; it is expected in column 3 of its row and in the files
        // of the backup.
        hooks.StationTitles = [] {
            return std::map<int, std::string>{{6, "3号风机"}};
        };
        m_window
            = std::make_unique<CLineWindow>(m_jobs, m_protocol, m_state, m_prompts, m_shell, hooks);
        m_window->SetStations(QStringLiteral("1-10"));
        m_window->SetFolder(QString::fromStdString(m_parent + "/line"));
    }

    // A cell without an item reads as empty text, so a missing one fails a comparison instead of
    // crashing the test.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = m_window->Table()->item(row, column);
        return item ? item->text() : QString();
    }
    // Column 4 holds the state. The item is not checked for null, so a test asserts the number of
    // rows before it calls this.
    QColor Colour(int row) const { return m_window->Table()->item(row, 4)->background().color(); }
    QString Status() const
    {
        // The status line is the only label below the table.
        const QList<QLabel *> labels = m_window->findChildren<QLabel *>();
        return labels.isEmpty() ? QString() : labels.back()->text();
    }
    // Gives the whole text, so that comparing it before and after shows whether a failed backup
    // touched the manifest.
    std::string Manifest() const
    {
        std::ifstream file(m_folder + "/line.json");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    ScriptedShell m_shell;
    // The window's work runs on the line's thread, as in the program.
    CLineJobs m_jobs;
    // Declared below the shell and the jobs it is built with, so it is destroyed before them.
    std::unique_ptr<CLineWindow> m_window;
    TempFolder m_temp{"qx725-linewin"};
    std::string m_parent;
    std::string m_folder;
    std::vector<int> compared;
    std::string comparedFolder;
    std::vector<bool> busySeen;
};

TEST_F(LineWindowTest, SearchListsTheDrivesAndHoldsTheOtherCommandsBack)
{
    m_window->Search();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("002"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("QX7-M04"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("1.2"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("在线"));
    // The line is held once for the whole search and not let go between stations, where another
    // command could slip in.
    EXPECT_EQ(busySeen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_state.OperationActive);
}

TEST_F(LineWindowTest, BackupVerifyColoursTheStatesAndADoubleClickOpensTheCompare)
{
    m_window->Backup();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(1, 4), QStringLiteral("已备份"));
    // Compared with the window's own colour for the state, so the test does not depend on the
    // shade chosen.
    EXPECT_EQ(Colour(1), CLineWindow::StateColour(StationState::Saved));
    ASSERT_TRUE(fs::exists(m_parent + "/line/S006.qx7"));
    EXPECT_EQ(Cell(1, 3), QStringLiteral("3号风机")) << "the open document's station title";
    LineFolder folder;
    std::string error;
    ASSERT_TRUE(ReadLineFolder(m_parent + "/line", folder, &error)) << error;
    // Titles are counted from zero, so station 6 is at index 5.
    EXPECT_EQ(folder.files.at(6).StationTitles[5], "3号风机");

    m_line->SetRegister(6, RegisterOf(kF07), 1234);
    // Register 0 holds the model. Station 9 was backed up as model 7 and now reports 1, while
    // station 6 keeps its model and differs in one value.
    m_line->SetRegister(9, 0x0000, 1);
    m_window->Verify();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 4), QStringLiteral("相同"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("1 个参数不同"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("机型不同"));
    EXPECT_EQ(Colour(0), CLineWindow::StateColour(StationState::Same));
    EXPECT_EQ(Colour(1), CLineWindow::StateColour(StationState::Differs));
    EXPECT_EQ(Colour(2), CLineWindow::StateColour(StationState::ModelDiffers));
    // The checks above would also pass if all states shared one colour; these two rule that out
    // for neighbouring rows.
    EXPECT_NE(Colour(0), Colour(1));
    EXPECT_NE(Colour(1), Colour(2));

    // Emitting the signal stands in for the mouse, so the test needs no cell positions on the
    // screen.
    emit m_window->Table()->cellDoubleClicked(0, 0);
    EXPECT_TRUE(compared.empty()) << "a station that is the same has nothing to compare";
    emit m_window->Table()->cellDoubleClicked(1, 0);
    EXPECT_EQ(compared, std::vector<int>{6});
    EXPECT_EQ(comparedFolder, m_parent + "/line");
    ASSERT_EQ(m_window->Result().stations[1].differences.size(), 1u);
    EXPECT_EQ(m_window->Result().stations[1].driveValues[kF07], 1234);
}

// The state of a differing station tells, when the pointer rests on it, each parameter with
// the last write of it on record (the test program's own journal).
TEST_F(LineWindowTest, AStateTipNamesTheLastWriteOfEachDifference)
{
    m_window->Backup();
    m_line->SetRegister(6, RegisterOf(kF07), 1234);
    // The row carries the port under the name the line was opened with; under another name the
    // write would not be matched to this station.
    const JournalRow row = WriteRow(m_line->SlavePath(), 6, "F07", JournalTimeNow(), "张三");
    ASSERT_EQ(RecordWrite(JournalPath(), row, "confirmed"), "");
    m_window->Verify();
    ASSERT_EQ(Cell(1, 4), QStringLiteral("1 个参数不同"));
    const QString tip = m_window->Table()->item(1, 4)->toolTip();
    const QStringList lines = tip.split(QLatin1Char('\n'));
    // One line for the state and one for each difference, so a single difference makes two.
    ASSERT_EQ(lines.size(), 2) << tip.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("1 个参数不同"));
    // The raw value 1234 is shown with two decimals as 12.34. The file's value is left open here.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("F07 变频器=12.34 文件="))) << tip.toStdString();
    EXPECT_TRUE(lines[1].endsWith(QString::fromStdString(
        "  最近写入: " + ChangeNotes::LocalTime(row.time) + " 张三 (qx725ctl)")))
        << tip.toStdString();
    // A station without differences has just its state as the tip.
    EXPECT_EQ(m_window->Table()->item(0, 4)->toolTip(), QStringLiteral("相同"));
}

TEST_F(LineWindowTest, RestoreAsksOnceNamingTheStationsAndTheFolder)
{
    m_window->Backup();
    const std::uint16_t saved = m_line->Register(6, RegisterOf(kF07));
    // Makes the drive differ from the folder, so that both a refused and a completed restore can
    // be told from its register.
    m_line->SetRegister(6, RegisterOf(kF07), saved + 5);
    // Drops what the backup may have shown, so that the count of messages starts at zero.
    m_prompts.Clear();
    // Answers are queued beforehand, because the question comes up inside the call to Restore.
    m_prompts.Answer(PromptButton::No);
    m_window->Restore();
    ASSERT_EQ(m_prompts.MessageTexts().size(), 1u);
    const std::string question = m_prompts.MessageTexts()[0];
    EXPECT_NE(question.find(" 3 个站"), std::string::npos) << question;
    EXPECT_NE(question.find(m_parent + "/line"), std::string::npos) << question;
    // After No the drive keeps its changed value, so nothing was written ahead of the answer.
    EXPECT_EQ(m_line->Register(6, RegisterOf(kF07)), saved + 5);

    m_prompts.Answer(PromptButton::Yes);
    m_window->Restore();
    // The texts add up over both restores: one question from the first and one from this one, with
    // no message at the end.
    EXPECT_EQ(m_prompts.MessageTexts().size(), 2u) << "one question, nothing more";
    EXPECT_EQ(Cell(1, 4), QStringLiteral("已恢复"));
    EXPECT_EQ(m_line->Register(6, RegisterOf(kF07)), saved);
}

// Cancel while a drive is being restored: that drive is written to its end, the others are not
// begun. A drive half restored would hold a set of values nobody chose.
TEST_F(LineWindowTest, CancelDuringARestoreFinishesTheDriveBeingWritten)
{
    m_window->Backup();
    const std::uint16_t saved = m_line->Register(2, RegisterOf(kF07));
    m_line->SetRegister(2, RegisterOf(kF07), saved + 5);
    // Leaves just the restore's own requests for the timer to search through.
    m_line->ClearRequests();
    m_prompts.Answer(PromptButton::Yes);
    QTimer press;
    // Looks once a millisecond for the first parameter write. Station 2 is restored first, so the
    // cancel comes while that drive is being written. Stopping the timer makes sure Cancel is
    // pressed once.
    QObject::connect(&press, &QTimer::timeout, m_window.get(), [this, &press] {
        for (const SimRequest &request : m_line->Requests()) {
            if (request.function == kWriteParamFunction) {
                m_window->Cancel();
                press.stop();
                return;
            }
        }
    });
    // Has to be started before Restore, which returns only when the work is over.
    press.start(1);
    m_window->Restore();

    EXPECT_TRUE(m_window->Result().cancelled);
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 4), QStringLiteral("已恢复"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("未处理: 已取消"));
    EXPECT_EQ(m_line->Register(2, RegisterOf(kF07)), saved) << "written to its end";
    // The drives not begun are not even asked for their model.
    EXPECT_TRUE(RequestsTo(6).empty());
    EXPECT_TRUE(RequestsTo(9).empty());
}

TEST_F(LineWindowTest, CancelledBackupLeavesNoFolder)
{
    // A zero timer fires when events are next handled, which is while Backup waits for its job, so
    // the cancel meets work already begun.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->Cancel(); });
    m_window->Backup();
    EXPECT_TRUE(m_window->Result().cancelled);
    // An empty parent shows that no temporary folder is left either.
    EXPECT_TRUE(fs::is_empty(m_parent));
    EXPECT_FALSE(m_window->Working());
    // A cancelled job has to let go of the line, or other commands would stay held back.
    EXPECT_FALSE(m_jobs.TransferBusy());
}

} // namespace

namespace {

// The line as a raw serial server offers it on the loopback, so that the test can take the
// server away.
class LineWindowNetworkTest : public LineWindowTest
{
protected:
    // The flag must be set before the base SetUp, which starts the line and so settles how it is
    // served.
    void SetUp() override
    {
        m_lineOverTcp = true;
        LineWindowTest::SetUp();
    }
    void KillAfter(std::size_t requests) { m_killer.Start(*m_line, requests); }

    // Its destructor joins the thread, which holds a reference to the line. As a member of the
    // derived class it goes before the line does.
    StopAfterRequests m_killer;
};

TEST_F(LineWindowNetworkTest, AServerLostMidWaySaysNotDoneAndLeavesTheFolder)
{
    // This first backup gives both the manifest that must survive and the folder that the verify
    // case needs.
    m_window->Backup();
    ASSERT_EQ(m_window->Table()->rowCount(), 3);
    const std::string manifest = Manifest();
    // The search of ten stations takes thirteen requests, a drive's read about a dozen.
    const struct
    {
        const char *what;
        // A pointer to member lets both commands go through the same steps and checks.
        void (CLineWindow::*work)();
        // Sixteen is the thirteen requests of the search and three more, so the first drive is
        // being read. Forty is past three reads of about a dozen each, some 36, so the search for
        // further stations is under way.
        std::size_t requests;
    } cases[] = {{"backup, reading the first drive", &CLineWindow::Backup, 16},
                 {"verify, searching the rest", &CLineWindow::Verify, 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The link to the line of the pass before has to be closed before a new line is opened.
        if (m_protocol.IsOpen())
            m_protocol.Close();
        // Each pass needs a new line, because the one before was stopped. Its address is read
        // afterwards for the same reason.
        StartLine({Drive(2, 0), Drive(6, 3), Drive(9, 7)});
        Link(2);
        const std::string address = m_line->SlavePath();
        m_prompts.Clear();
        KillAfter(c.requests);
        (m_window.get()->*c.work)();
        // Waits for the thread that stops the line, so that it cannot still be using this line
        // when the next pass replaces it.
        m_killer.Join();
        EXPECT_FALSE(m_window->Result().Finished());
        EXPECT_TRUE(Status().startsWith(QStringLiteral("未完成: 与串口服务器的连接已中断: ")))
            << Status().toStdString();
        EXPECT_TRUE(Status().contains(QString::fromStdString(address))) << Status().toStdString();
        ASSERT_EQ(m_prompts.MessageTexts().size(), 1u) << "the user is told, once";
        EXPECT_NE(m_prompts.MessageTexts()[0].find(address), std::string::npos);
        // The text is the same as before the loop: neither the broken backup nor the verify
        // changed the manifest.
        EXPECT_EQ(Manifest(), manifest);
        EXPECT_FALSE(m_window->Working());
        // Losing the server must also end the hold on the line, not only a job that finishes.
        EXPECT_FALSE(m_jobs.TransferBusy());
    }
}

TEST_F(LineWindowNetworkTest, WorkWithoutALinkOrOnADeadOneIsRefusedAtOnce)
{
    // The simulated line still works here; the state alone has to stop the command before anything
    // is sent.
    m_state.Connected = false;
    m_window->Verify();
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NotConnected});
    EXPECT_TRUE(m_line->Requests().empty());
    EXPECT_FALSE(m_window->Working());

    // The server went while the line was idle: the first request finds out, and the job ends.
    m_state.Connected = true;
    m_line->Stop();
    m_prompts.Clear();
    const auto start = std::chrono::steady_clock::now();
    m_window->Backup();
    // A lost server ends the whole job at once; waiting for an answer from station after station
    // could take far longer.
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("未完成: "))) << Status().toStdString();
    EXPECT_EQ(m_prompts.MessageTexts().size(), 1u);
    EXPECT_FALSE(fs::exists(m_folder));

    m_prompts.Clear();
    m_window->Search();
    // The failed backup has left its mark on the link, so this search gets the fixed dialog for no
    // connection and not another message about a lost server.
    EXPECT_EQ(m_prompts.FixedDialogs(), std::vector<int>{FixedDialogId::NotConnected})
        << "a link known to be gone starts nothing";
}

// A folder that holds a backup is listed as soon as the window opens, and again when another
// folder is typed in: stations, models, titles and when they were backed up.
TEST_F(LineWindowTest, TheFolderShowsItsBackupWhenTheWindowOpens)
{
    m_window->Backup();
    ASSERT_TRUE(fs::exists(m_folder + "/line.json"));
    // Without further options this copies the files directly inside the folder, which is enough
    // because a backup has no subfolders.
    fs::copy(m_folder, m_parent + "/other");
    fs::remove(m_parent + "/other/S009.qx7");
    {
        LineFolder other;
        std::string error;
        ASSERT_TRUE(ReadLineFolder(m_folder, other, &error)) << error;
        // The last entry is station 9. Moving it to the failed list matches the file removed
        // above, as if that drive had not answered during the backup.
        other.manifest.stations.pop_back();
        other.manifest.failed.push_back({9, "超时!!"});
        std::ofstream(m_parent + "/other/line.json") << FormatManifest(other.manifest);
    }

    // Left empty on purpose for this check: with no hook to supply titles, the one shown below has
    // to come from the folder.
    LineWindowHooks hooks;
    CLineWindow window(m_jobs, m_protocol, m_state, m_prompts, m_shell, hooks);
    window.SetFolder(QString::fromStdString(m_folder));
    // Drops the backup's requests, so that the empty list below speaks for the opening of the
    // window.
    m_line->ClearRequests();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableWidget *table = window.Table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_TRUE(m_line->Requests().empty()) << "nothing asked of the line";
    // Does not check for a missing item, so the number of rows has to be asserted before it is
    // used.
    const auto cell = [table](int row, int column) {
        return table->item(row, column)->text();
    };
    EXPECT_EQ(cell(0, 0), QStringLiteral("002"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("QX7-M04"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("1.2"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("3号风机"));
    EXPECT_TRUE(cell(0, 4).startsWith(QStringLiteral("已备份 20"))) << cell(0, 4).toStdString();
    // The time changes with every run, so just its beginning and its length are compared; the date
    // in the sample text plays no part.
    EXPECT_EQ(cell(0, 4).size(), QStringLiteral("已备份 2026-12-31 09:45:00").size());

    // Another folder typed into the box and Enter.
    QLineEdit *edit = nullptr;
    // The folder box is recognised by its text, so it has to be found before anything else is
    // typed into it.
    for (QLineEdit *candidate : window.findChildren<QLineEdit *>()) {
        if (candidate->text() == QString::fromStdString(m_folder))
            edit = candidate;
    }
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With everything selected, the typed path replaces the old one instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(m_parent + "/other"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(cell(1, 0), QStringLiteral("006"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("009"));
    // Station 9 has no file but still gets a row, taken from the manifest's failed list together
    // with its reason.
    EXPECT_TRUE(cell(2, 4).startsWith(QStringLiteral("备份失败 "))) << cell(2, 4).toStdString();
    EXPECT_TRUE(cell(2, 4).endsWith(QStringLiteral(": 超时!!")));
    EXPECT_EQ(table->item(2, 4)->background().color(),
              CLineWindow::StateColour(StationState::Failed));

    // The picture to look at, where the screenshots go.
    if (const QString shots = qEnvironmentVariable("QX725_SCREENSHOT_DIR"); !shots.isEmpty()) {
        EXPECT_TRUE(window.grab().save(shots + QStringLiteral("/line-window-folder.png")));
    }

    // A folder with no line in it: an empty table.
    edit->selectAll();
    // The parent contains two line folders but is not one itself, so this also shows that
    // subfolders are not listed.
    QTest::keyClicks(edit, QString::fromStdString(m_parent));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(table->rowCount(), 0);
}

} // namespace
