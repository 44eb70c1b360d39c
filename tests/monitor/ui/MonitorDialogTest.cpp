/*
 * Checks the dialog that chooses which stations to monitor, by itself, with no application or line
 * behind it. Each test opens it with a starting station, works its controls and ends it with OK or
 * Cancel. The outcome is then read from the dialog's result and its Choice.
 */
#include "monitor/ui/MonitorDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class MonitorDialogTest : public ::testing::Test
{
protected:
    // Gives null when the number belongs to a control of another type than T.
    template<typename T>
    T *Control(int id) const
    {
        return qobject_cast<T *>(dialog->Control(id));
    }

    void Open(int station)
    {
        MonitorChoice initial;
        initial.Station = station;
        dialog = std::make_unique<CMonitorDialog>(initial);
        // Shown with show() and not exec(), which would block until the dialog closed and leave
        // the test no chance to click.
        dialog->show();
    }

    std::unique_ptr<CMonitorDialog> dialog;
};

TEST_F(MonitorDialogTest, OpensOnTheSingleStation)
{
    Open(7);
    EXPECT_EQ(dialog->windowTitle(), "监控");
    EXPECT_TRUE(Control<QRadioButton>(CMonitorDialog::kSingle)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(CMonitorDialog::kAllDrives)->isChecked());
    auto *stations = Control<QComboBox>(CMonitorDialog::kStationList);
    EXPECT_EQ(stations->count(), 254);
    EXPECT_EQ(stations->currentText(), "7");
    EXPECT_TRUE(stations->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(CMonitorDialog::kListText)->text(), "1-254");
    EXPECT_FALSE(Control<QLineEdit>(CMonitorDialog::kListText)->isEnabled());

    // The list starts at station 1, so index 11 is station 12. Choice then holds it both as
    // Station and as a list of one.
    stations->setCurrentIndex(11);
    QTest::mouseClick(Control<QPushButton>(CMonitorDialog::kOk), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->Choice().AllDrives);
    EXPECT_EQ(dialog->Choice().Station, 12);
    EXPECT_EQ(dialog->Choice().List, std::vector<int>{12});
}

TEST_F(MonitorDialogTest, AllDrivesReadsTheListText)
{
    Open(1);
    QTest::mouseClick(Control<QRadioButton>(CMonitorDialog::kAllDrives), Qt::LeftButton);
    EXPECT_FALSE(Control<QComboBox>(CMonitorDialog::kStationList)->isEnabled());
    auto *text = Control<QLineEdit>(CMonitorDialog::kListText);
    EXPECT_TRUE(text->isEnabled());
    // A range may be typed backwards: 5-3 is read as 3, 4, 5, and 7 follows. ListText keeps the
    // text as typed.
    text->setText("5-3,7");
    QTest::mouseClick(Control<QPushButton>(CMonitorDialog::kOk), Qt::LeftButton);
    EXPECT_TRUE(dialog->Choice().AllDrives);
    EXPECT_EQ(dialog->Choice().ListText, "5-3,7");
    EXPECT_EQ(dialog->Choice().List, (std::vector<int>{3, 4, 5, 7}));
}

TEST_F(MonitorDialogTest, CancelEndsWithoutAChoice)
{
    Open(1);
    QTest::mouseClick(Control<QPushButton>(CMonitorDialog::kCancel), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Only OK fills the list, so an empty one goes with the rejected result.
    EXPECT_TRUE(dialog->Choice().List.empty());
}

} // namespace
