// The communication log window as the program docks it: opened from the 查看 menu, recording
// from the start of the program, live while a drive sequence blocks the thread, pause, clear and
// CSV.
#include "app/ui/AppFixture.h"

#include "app/CommandIds.h"
#include "app/ui/CommLogModel.h"
#include "app/ui/CommLogWindow.h"
#include "app/ui/DriveCommands.h"
#include "comm/job/DriveReader.h"
#include "comm/job/LinkSequence.h"
#include "comm/protocol/DriveProtocol.h"
#include "sim/SimulatedLine.h"
#include "ui/LineJobs.h"
#include "ui/QueuedRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

constexpr int kF07 = 7;

// Counts the paintings of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class CommLogWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartAsCom1(line);
        StartApp();
        ASSERT_TRUE(app->Drive().ConnectTo("COM1", {1, 2}));
        window = app->MainFrame()->findChild<CCommLogWindow *>();
        ASSERT_TRUE(window);
    }

    QAction *Command() const { return app->MainFrame()->Action(CommandId::ViewCommLog); }
    CDriveProtocol &Protocol() const { return app->Drive().Protocol(); }
    // Drive traffic runs on the line's thread, as the program's own commands run it.
    void OnLine(const std::function<void()> &work) const { app->Drive().Jobs().RunCommand(work); }
    int ReadF07()
    {
        int result = 0;
        std::uint16_t value = 0;
        OnLine([&] { result = Protocol().ReadParameter(1, kF07, &value); });
        return result;
    }

    void Open()
    {
        app->MainFrame()->UpdateCommandUI();
        Command()->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isVisible());
    }

    std::string Cell(int row, int column) const
    {
        return window->Model()->index(row, column).data().toString().toStdString();
    }

    SimLineConfig Config()
    {
        SimDriveConfig second{2, 0, true, {}};
        second.faults = {{FaultKind::ExceptionOn, 0x0070}};
        return SimLineConfig{{SimDriveConfig{1, 0, true, {}}, second}, {}, true, 0};
    }

    SimulatedLine line{Config()};
    CCommLogWindow *window = nullptr;
};

TEST_F(CommLogWindowTest, RecordsFromTheStartShownOrNot)
{
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app->Drive().Recorder().Target(), &window->Log());
    const std::size_t ofTheConnect = window->Log().Entries().size();
    EXPECT_GT(ofTheConnect, 0u) << "the connect before the window ever opened";
    ASSERT_EQ(ReadF07(), ReplyOk);
    app->MainFrame()->UpdateCommandUI();
    EXPECT_TRUE(Command()->isEnabled());
    EXPECT_FALSE(Command()->isChecked());

    Open();
    app->MainFrame()->UpdateCommandUI();
    EXPECT_TRUE(Command()->isChecked());
    const int row = int(ofTheConnect);
    ASSERT_EQ(window->Model()->rowCount(), row + 2) << "shown as it stands when opened";
    EXPECT_EQ(Cell(row, 1), "发送");
    // Read with F08 beside it: the connect's last read was of one register.
    EXPECT_EQ(Cell(row, 4), ":010300080002F2");
    EXPECT_EQ(Cell(row + 1, 5), "读 F07 频率上限 (Hz) = 50.00, F08 频率下限 (Hz) = 0.00");

    // Closed by its own title bar: the check mark goes, the recording goes on.
    window->close();
    app->MainFrame()->UpdateCommandUI();
    EXPECT_FALSE(Command()->isChecked());
    ASSERT_EQ(ReadF07(), ReplyOk);
    EXPECT_EQ(window->Log().Entries().size(), ofTheConnect + 4);
}

TEST_F(CommLogWindowTest, OpensAtMostAThirdOfTheWindowHigh)
{
    app->MainFrame()->resize(1000, 900);
    app->MainFrame()->show();
    QCoreApplication::processEvents();
    Open();
    QCoreApplication::processEvents();
    EXPECT_LE(window->height(), app->MainFrame()->height() / 3 + 1);
    EXPECT_GT(window->height(), 0);
}

TEST_F(CommLogWindowTest, ShowsTheFramesWhileAReadRunsAtMostEveryTenthOfASecond)
{
    Open();
    window->Log().Clear(); // the connect's frames are there already; these count from here
    PaintCounter counter;
    window->Table()->viewport()->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    app->State().Settings.BlockReads = false; // the long read of one register a request
    bool read = false;
    OnLine([&] {
        CDriveReader reader(Protocol(), app->Drive().LinePrompts(), app->Drive().LineState());
        ValueArray values{};
        read = reader.ReadDriveParameters(1, true, true, values);
    });
    ASSERT_TRUE(read);
    const qint64 elapsed = timer.elapsed();
    // Painted as the frames came, but not a painting for each of the 226 frames: a showing
    // every kRepaintMs at most, each of them painted once or twice (the new rows, then the
    // scroll to the last).
    EXPECT_GE(counter.paints, 3) << elapsed << " ms";
    EXPECT_LE(counter.paints, 2 * (elapsed / CCommLogWindow::kRepaintMs) + 3) << elapsed << " ms";

    // Once the thread is free again the last frames show too.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3LL * CCommLogWindow::kRepaintMs)
        QCoreApplication::processEvents();
    const int rows = window->Model()->rowCount();
    EXPECT_EQ(rows, int(window->Log().Entries().size()));
    EXPECT_EQ(rows, 2 * 113);
    EXPECT_EQ(Cell(rows - 1, 5).rfind("读 C55 ", 0), 0u) << Cell(rows - 1, 5);
}

TEST_F(CommLogWindowTest, CountersPauseAndClear)
{
    Open();
    window->Log().Clear(); // the connect's frames are there already; these count from here
    OnLine([&] { Protocol().WriteParameterValue(2, 112, 60); }); // C12 is refused by station 2
    ReadF07();
    window->ShowNow();
    QTableWidget *counters = window->Counters();
    ASSERT_EQ(counters->rowCount(), 3);
    auto row = [counters](int r) {
        QStringList cells;
        for (int c = 0; c < counters->columnCount(); ++c)
            cells << counters->item(r, c)->text();
        return cells;
    };
    EXPECT_EQ(row(0), QStringList({"1", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(row(1), QStringList({"2", "1", "0", "0", "0", "1"}));
    EXPECT_EQ(row(2), QStringList({"合计", "2", "0", "0", "0", "1"}));
    EXPECT_EQ(Cell(1, 5), "异常 52: 地址错误!");

    window->PauseButton()->click();
    ReadF07();
    window->ShowNow();
    EXPECT_EQ(window->Model()->rowCount(), 4) << "paused, the list holds still";
    EXPECT_EQ(row(0)[1], "2") << "the counters go on";
    window->PauseButton()->click();
    EXPECT_FALSE(window->Log().Paused());

    window->ClearButton()->click();
    EXPECT_EQ(window->Model()->rowCount(), 0);
    EXPECT_EQ(counters->rowCount(), 1);
}

TEST_F(CommLogWindowTest, SavesTheListAsCsv)
{
    Open();
    ReadF07();
    const QString path = Path("log.csv");
    shell.AnswerFile(path);
    window->SaveButton()->click();
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    const QString suggested = shell.fileRequests[0].proposedName;
    EXPECT_TRUE(suggested.startsWith("通讯记录-") && suggested.endsWith(".csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("\xEF\xBB\xBF时间 (ms),方向,站号,功能,原始帧,含义\r\n"));
    EXPECT_TRUE(content.contains("读 F07 频率上限 (Hz) = 50.00, F08 频率下限 (Hz) = 0.00"));
    EXPECT_TRUE(prompts.MessageTexts().empty());

    shell.AnswerFile(Path("no/such/folder/log.csv"));
    window->SaveButton()->click();
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(prompts.MessageTexts()[0].rfind("通讯记录不能保存!", 0), 0u);
}

} // namespace
