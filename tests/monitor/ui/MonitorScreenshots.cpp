// Pictures of the two monitor windows for the documentation, made only on request: with
// QX725_SCREENSHOT_DIR set, the windows watch running simulated drives and are drawn offscreen
// into PNG files there.

#include "monitor/ui/MonitorAppFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

using namespace std::chrono_literals;

class MonitorScreenshots : public MonitorAppFixture
{
protected:
    // Skipping here keeps the test bodies from running at all. The base SetUp comes first because
    // TearDown runs for a skipped test too.
    void SetUp() override
    {
        MonitorAppFixture::SetUp();
        m_folder = qEnvironmentVariable("QX725_SCREENSHOT_DIR");
        if (m_folder.isEmpty())
            GTEST_SKIP() << "set QX725_SCREENSHOT_DIR to make the pictures";
    }

    // Gives the windows titles to show. The index is the station number less one, so index 6 names
    // station 7.
    void OpenTitledDocument()
    {
        shell.AnswerModel(ModelChoice{0, true});
        app->OnFileNew();
        CKestrinDoc &doc = *app->Document();
        doc.StationTitles[0] = "输送带 1";
        doc.StationTitles[1] = "Pump 2";
        doc.StationTitles[6] = "风机 7";
    }

    // Works for both window types, and finishes each request before the next click is made.
    template<typename Window>
    void Click(Window *window, int id)
    {
        QTest::mouseClick(ControlOf<QPushButton>(window, id), Qt::LeftButton);
        RunPosted();
    }

    void Save(QWidget *window, const QString &name)
    {
        // Lets pending events run first, so the picture shows the latest state.
        RunPosted();
        const QString path = QDir(m_folder).filePath(name);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }

    QString m_folder;
};

TEST_F(MonitorScreenshots, SingleMonitor)
{
    constexpr MonPanelIds kSingle = CMonSingleDialog::kPanelIds;
    StartMonitorApp({Drive(1, 3)}, 1);
    OpenTitledDocument();
    CMonSingleDialog *single = OpenSingle(1);
    ASSERT_NE(single, nullptr);
    // Raises F07 to 60.00 Hz, and the Tick brings it to the window, so that the 35 Hz typed next
    // is checked against that limit.
    line->SetRegister(1, RegisterOf(7), 6000);
    Tick();
    QTest::keyClicks(ControlOf<QLineEdit>(single, kSingle.frequencyEntry), "35");
    Click(single, kSingle.frequencySet);
    Click(single, kSingle.run);
    Click(single, kSingle.terminals[0]);                                      // S1
    Click(single, kSingle.terminals[5]);                                      // RY1
    ControlOf<QComboBox>(single, kSingle.functionNumber)->setCurrentIndex(1); // F01
    TickFor(1500ms);
    Save(single, "screenshot-monitor-single.png");
}

TEST_F(MonitorScreenshots, MultiMonitor)
{
    StartMonitorApp({Drive(1, 3), Drive(2, 1), Drive(7, 5)}, 1);
    OpenTitledDocument();
    // The list names six stations, 1, 2, 3, 4, 5 and 7, of which only 1, 2 and 7 have a drive.
    // Panels count from 0 in list order, so panel 3 is station 4.
    CMonMultiDialog *multi = OpenMulti("1-5,7");
    ASSERT_NE(multi, nullptr);
    Click(multi, CMonMultiDialog::PanelIds(0).run);
    Click(multi, CMonMultiDialog::PanelIds(1).run);
    Click(multi, CMonMultiDialog::PanelIds(1).reverse);
    Click(multi, CMonMultiDialog::PanelIds(1).terminals[1]); // S2
    Click(multi, CMonMultiDialog::PanelIds(3).terminals[4]); // station 4 is off line: nothing
    line->SetRegister(5, 0x00F0, 0);
    TickFor(1200ms);
    // Set only after the running time, so that the picture catches station 1 tripped while station
    // 2 runs on. The Tick is needed to poll the fault.
    line->SetRegister(1, 0x00F0, 2); // station 1 trips
    Tick();
    Save(multi, "screenshot-monitor-multi.png");
}

} // namespace
