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
        dialog->show();
    }

    std::unique_ptr<CMonitorDialog> dialog;
};

TEST_F(MonitorDialogTest, OpensOnTheSingleStation)
{
    Open(7);
    EXPECT_EQ(dialog->windowTitle(), "监控");
    EXPECT_TRUE(Control<QRadioButton>(1038)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(1039)->isChecked());
    auto *stations = Control<QComboBox>(1016);
    EXPECT_EQ(stations->count(), 254);
    EXPECT_EQ(stations->currentText(), "7");
    EXPECT_TRUE(stations->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(1010)->text(), "1-254");
    EXPECT_FALSE(Control<QLineEdit>(1010)->isEnabled());

    stations->setCurrentIndex(11);
    QTest::mouseClick(Control<QPushButton>(1), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->Choice().AllDrives);
    EXPECT_EQ(dialog->Choice().Station, 12);
    EXPECT_EQ(dialog->Choice().List, std::vector<int>{12});
}

TEST_F(MonitorDialogTest, AllDrivesReadsTheListText)
{
    Open(1);
    QTest::mouseClick(Control<QRadioButton>(1039), Qt::LeftButton);
    EXPECT_FALSE(Control<QComboBox>(1016)->isEnabled());
    auto *text = Control<QLineEdit>(1010);
    EXPECT_TRUE(text->isEnabled());
    text->setText("5-3,7");
    QTest::mouseClick(Control<QPushButton>(1), Qt::LeftButton);
    EXPECT_TRUE(dialog->Choice().AllDrives);
    EXPECT_EQ(dialog->Choice().ListText, "5-3,7");
    EXPECT_EQ(dialog->Choice().List, (std::vector<int>{3, 4, 5, 7}));
}

TEST_F(MonitorDialogTest, CancelEndsWithoutAChoice)
{
    Open(1);
    QTest::mouseClick(Control<QPushButton>(2), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->Choice().List.empty());
}

} // namespace
