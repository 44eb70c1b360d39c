/*
 * Runs the read and write dialogs without a drive: each test fills a choice, builds a dialog,
 * works its widgets and reads Choice() and result(). Both dialogs share the rule that at least one
 * parameter group stays selected, so one template helper checks it for either type. The read
 * dialog picks a single station from a list, while the write dialog parses a station text when it
 * is accepted.
 */
#include "comm/ui/ReadParaDialog.h"
#include "comm/ui/WriteParaDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// T must match the widget's real class, since qobject_cast returns null otherwise and most callers
// use the pointer unchecked.
template<typename T, typename Dialog>
T *Get(const Dialog &dialog, int id)
{
    return qobject_cast<T *>(dialog.Control(id));
}

// Unchecking the groups in turn: one always stays checked, in the boxes and in the choice.
template<typename Dialog>
void CheckGroupRule(Dialog &dialog)
{
    auto *f = Get<QCheckBox>(dialog, Dialog::kGroupF);
    auto *c = Get<QCheckBox>(dialog, Dialog::kGroupC);
    // The steps below only make sense from both groups on. ASSERT leaves just this helper, so the
    // calling test goes on after a failure.
    ASSERT_TRUE(f->isChecked() && c->isChecked());
    f->click();
    EXPECT_FALSE(f->isChecked());
    EXPECT_TRUE(c->isChecked());
    c->click(); // switching C off as well switches F back on
    EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(f->isChecked());
    EXPECT_TRUE(dialog.Choice().Groups.F);
    EXPECT_FALSE(dialog.Choice().Groups.C);
    // Now F is the only group on, so this checks the rule in the other direction: C comes back.
    f->click();
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(dialog.Choice().Groups.F);
    EXPECT_TRUE(dialog.Choice().Groups.C);
}

TEST(ReadParaDialog, OffersEveryStationAndKeepsOneGroup)
{
    ReadChoice initial;
    initial.Station = 7;
    CReadParaDialog dialog(initial, false);
    EXPECT_EQ(dialog.windowTitle(), "读");
    auto *stations = Get<QComboBox>(dialog, CReadParaDialog::kStationList);
    ASSERT_EQ(stations->count(), 254);
    EXPECT_EQ(stations->itemText(253), "254");
    // Station n sits at index n - 1: station 7 is index 6, and index 199 below is station 200.
    EXPECT_EQ(stations->currentIndex(), 6);
    stations->setCurrentIndex(199);
    EXPECT_EQ(dialog.Choice().Station, 200);
    CheckGroupRule(dialog);
    Get<QPushButton>(dialog, CReadParaDialog::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ReadParaDialog, WithAMonitorOpenOnlyTheCurrentStationAndBothGroups)
{
    ReadChoice initial;
    initial.Station = 4;
    CReadParaDialog dialog(initial, true);
    for (int id :
         {CReadParaDialog::kStationList, CReadParaDialog::kGroupF, CReadParaDialog::kGroupC})
        EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
    // The disabled list still yields the station that was passed in.
    EXPECT_EQ(dialog.Choice().Station, 4);
    EXPECT_TRUE(dialog.Choice().Groups.F && dialog.Choice().Groups.C);
    EXPECT_TRUE(dialog.Control(CReadParaDialog::kOk)->isEnabled());
}

TEST(WriteParaDialog, ParsesTheStationsOnOk)
{
    WriteChoice initial;
    initial.Stations.InitialStation = 12;
    CWriteParaDialog dialog(initial);
    EXPECT_EQ(dialog.windowTitle(), "写");
    auto *text = Get<QLineEdit>(dialog, CWriteParaDialog::kStationText);
    EXPECT_EQ(text->text(), "12");
    EXPECT_TRUE(Get<QRadioButton>(dialog, CWriteParaDialog::kSingle)->isChecked());
    // Blanks are accepted, and the reversed range 9-7 comes out ascending as 7, 8, 9.
    text->setText("3, 9-7");
    Get<QPushButton>(dialog, CWriteParaDialog::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().Stations.Stations, (std::vector<int>{3, 7, 8, 9}));

    CWriteParaDialog all(initial);
    Get<QRadioButton>(all, CWriteParaDialog::kAllDrives)->click();
    EXPECT_FALSE(all.Control(CWriteParaDialog::kStationText)->isEnabled());
    // Calling accept() directly has to fill the station list just as the OK button does.
    all.accept();
    EXPECT_EQ(all.Choice().Stations.Stations.size(), 254u);

    CWriteParaDialog cancelled(initial);
    Get<QPushButton>(cancelled, CWriteParaDialog::kCancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST(WriteParaDialog, KeepsOneGroup)
{
    CWriteParaDialog dialog(WriteChoice{});
    CheckGroupRule(dialog);
}

// Off unless the write was asked for it; Alt+D switches it, and the choice follows.
TEST(WriteParaDialog, OnlyDifferencesFollowsItsBoxAndItsKey)
{
    CWriteParaDialog dialog(WriteChoice{});
    auto *box = Get<QCheckBox>(dialog, CWriteParaDialog::kOnlyDifferences);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "只写不同的参数(&D)");
    EXPECT_FALSE(box->isChecked());
    dialog.show();
    dialog.activateWindow();
    // The shortcut only reaches the box in an active window, so the test stops here if activation
    // fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    // Qt answers a button's mnemonic with an animated click that toggles the box a moment later,
    // so the choice is polled rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Choice().OnlyDifferences; }, 5000));
    EXPECT_TRUE(box->isChecked());
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.Choice().OnlyDifferences; }, 5000));

    WriteChoice asked;
    asked.OnlyDifferences = true;
    CWriteParaDialog shown(asked);
    EXPECT_TRUE(Get<QCheckBox>(shown, CWriteParaDialog::kOnlyDifferences)->isChecked());
}

} // namespace
