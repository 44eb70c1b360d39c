// The trend chart in the single monitor: it follows the poll, one sample a tick, and draws only
// when the event loop comes round, never inside the poll; curves switch off, the picture
// pauses while the history goes on, and both are saved.
#include "monitor/ui/MonitorAppFixture.h"

#include "monitor/ui/TrendChartView.h"
#include "monitor/ui/TrendPanelView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;

constexpr MonPanelIds kIds = CMonSingleDialog::kPanelIds;
constexpr auto kTimerPeriod = std::chrono::milliseconds(CMainFrame::kPollPeriodMs);

// Counts the paint events of the widget it is installed on. Returning false passes each event on,
// so the widget still paints itself.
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

// Counts exact matches of red, green and blue. The mask drops the alpha byte, and pixels blended
// at the edge of a line are not counted.
int PixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

class TrendChartTest : public MonitorAppFixture
{
protected:
    // Opens the window on station 1. F01 is set before the window opens, in tenths of a second: 30
    // is the 3 s ramp.
    void Open()
    {
        StartMonitorApp({Drive(1)}, 1);
        line->SetRegister(1, RegisterOf(1), 30); // F01: 3 s to full speed, so the ramp is seen
        single = OpenSingle(1);
        ASSERT_NE(single, nullptr);
        trend = single->Trend();
        ASSERT_NE(trend, nullptr);
    }

    // Types a frequency, sets it and starts the drive; one RunPosted then carries out both
    // requests. The Tick at its start adds a sample to the history, which counts of samples have
    // to include.
    void RunAt(const char *frequency)
    {
        Tick(); // the limits, which the frequency entry is checked against
        QLineEdit *entry = ControlOf<QLineEdit>(single, kIds.frequencyEntry);
        entry->clear();
        QTest::keyClicks(entry, frequency);
        QTest::mouseClick(ControlOf<QPushButton>(single, kIds.frequencySet), Qt::LeftButton);
        QTest::mouseClick(ControlOf<QPushButton>(single, kIds.run), Qt::LeftButton);
        RunPosted();
    }

    // Ticks at the main frame's own pace.
    void TickTimes(int ticks)
    {
        for (int n = 0; n < ticks; ++n) {
            // Real time has to pass between ticks, because the simulated drive ramps by the clock.
            std::this_thread::sleep_for(kTimerPeriod);
            Tick();
        }
    }

    CMonSingleDialog *single = nullptr;
    CTrendPanelView *trend = nullptr;
};

TEST_F(TrendChartTest, FollowsThePollOneSampleATickAndShowsTheRamp)
{
    Open();
    EXPECT_TRUE(trend->History().Empty()) << "the reset values before the first poll are no data";
    RunAt("40");
    TickTimes(8);
    // What the end of each poll cycle does; the sample joins the newest, taken just before.
    PaintCounter counter;
    trend->Chart()->installEventFilter(&counter);
    // This refresh comes right after the last tick, so its sample merges into the newest one and
    // the history does not grow.
    single->RefreshDisplay();
    // Painting inside the refresh would hold up the poll. The paint may come only when RunPosted
    // processes events.
    EXPECT_EQ(counter.paints, 0) << "a refresh only marks the chart for painting";
    RunPosted();
    EXPECT_GE(counter.paints, 1);

    const CTrendHistory &history = trend->History();
    // One sample from the Tick inside RunAt and eight from TickTimes make nine.
    ASSERT_EQ(history.Size(), 1u + 8u);
    // Starts below 0 so that a first sample of 0 passes the comparison.
    int previous = -1;
    for (std::size_t i = 0; i < history.Size(); ++i) {
        const int output
            = history.At(i).raw[static_cast<std::size_t>(TrendSeries::OutputFrequency)];
        EXPECT_GE(output, previous) << "the output ramps up, sample " << i;
        previous = output;
    }
    // Equal neighbours are allowed above, so this rules out an output that stayed at 0 throughout.
    EXPECT_GT(previous, 0);
    // Samples keep the raw register value: 40 Hz is 4000 hundredths.
    EXPECT_EQ(history.Newest().raw[static_cast<std::size_t>(TrendSeries::SetFrequency)], 4000);
}

TEST_F(TrendChartTest, ACurveSwitchedOffIsNotDrawn)
{
    Open();
    RunAt("40");
    TickTimes(4);
    CTrendChartView *chart = trend->Chart();
    // A fixed size, independent of the window's layout, gives the curves room to be drawn.
    chart->resize(chart->sizeHint());
    const QRgb colour = InfoOf(TrendSeries::OutputFrequency).rgb;
    // The colour must be found while the curve is on, or its absence after the switch would prove
    // nothing.
    EXPECT_GT(PixelsOf(chart->grab().toImage(), colour), 0);
    trend->SeriesBox(TrendSeries::OutputFrequency)->setChecked(false);
    EXPECT_FALSE(chart->Shown(TrendSeries::OutputFrequency));
    EXPECT_EQ(PixelsOf(chart->grab().toImage(), colour), 0);
    // Another curve is still drawn, so it was this one that went and not the whole picture.
    EXPECT_GT(PixelsOf(chart->grab().toImage(), InfoOf(TrendSeries::BusVoltage).rgb), 0);
}

TEST_F(TrendChartTest, PausedPictureHoldsStillWhileTheHistoryGoesOn)
{
    Open();
    TickTimes(2);
    trend->PauseButton()->click();
    const auto frozenEnd = trend->Chart()->WindowEnd();
    TickTimes(2);
    EXPECT_EQ(trend->Chart()->WindowEnd(), frozenEnd);
    // Two samples before the pause and two during it: the history takes all four while the
    // window's end stands still.
    EXPECT_EQ(trend->History().Size(), 4u);
    trend->PauseButton()->click();
    EXPECT_FALSE(trend->Chart()->Frozen());
    // Once the pause ends, the picture catches up with the samples taken meanwhile.
    EXPECT_GT(trend->Chart()->WindowEnd(), frozenEnd);
}

TEST_F(TrendChartTest, SavesTheHistoryAsCsvAndTheChartAsPng)
{
    Open();
    TickTimes(3);
    // The answers are used in the order given: the first save gets the CSV path, the second the
    // PNG path.
    shell.AnswerFile(Path("trend.csv"));
    shell.AnswerFile(Path("trend.png"));
    trend->SaveCsvButton()->click();
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    const QString asked = shell.fileRequests[0].proposedName;
    EXPECT_TRUE(asked.startsWith("趋势-") && asked.endsWith(".csv")) << asked.toStdString();
    QFile csv(Path("trend.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // The file opens with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Chinese headings.
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF时间,秒,设置频率 (Hz)"));
    // Every line ends with a line feed, so the split yields an empty fifth piece after the last
    // sample.
    EXPECT_EQ(lines.size(), 1 + 3 + 1) << "a heading, three samples and the last line end";

    // Through a link to the picture the link names; the link stays.
    QFile old(Path("chart.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older picture");
    old.close();
    // The link's target is a relative name, resolved from the folder the link is in. A save that
    // replaced the link itself would leave chart.png with its old text.
    ASSERT_TRUE(QFile::link(QStringLiteral("chart.png"), Path("trend.png")));
    trend->SavePngButton()->click();
    ASSERT_EQ(shell.fileRequests.size(), 2u);
    EXPECT_TRUE(shell.fileRequests[1].proposedName.endsWith(".png"));
    EXPECT_TRUE(QFileInfo(Path("trend.png")).isSymLink());
    const QImage picture(Path("chart.png"));
    // The old text would not load as an image, so a matching size proves that the target was
    // rewritten.
    EXPECT_EQ(picture.size(), trend->Chart()->size());
    EXPECT_TRUE(prompts.MessageTexts().empty());

    shell.AnswerFile(Path("no/such/folder/trend.csv"));
    trend->SaveCsvButton()->click();
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message is left open.
    EXPECT_EQ(prompts.MessageTexts()[0].rfind("趋势不能保存!", 0), 0u);
}

TEST_F(TrendChartTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
    // Tested before Open, so a skipped run starts no application.
    if (folder.isEmpty())
        GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the picture";
    Open();
    trend->SpanList()->setCurrentIndex(0); // one minute
    RunAt("40");
    TickTimes(20);
    // The second run at 20 Hz makes the output fall again, so the picture has a ramp in both
    // directions.
    RunAt("20");
    TickTimes(20);
    RunPosted();
    const QString path = QDir(folder).filePath("screenshot-trend.png");
    EXPECT_TRUE(single->grab().save(path)) << path.toStdString();
}

} // namespace
